/*
 * Keeps a bit mask of message kinds, changed by the filter buttons, and rebuilds the journal text
 * from the shared message log whenever the mask or the log changes through it. Lines are stored
 * whatever the mask, so a kind switched on later can bring back its earlier lines.
 */
#include "client/itemwindows/JournalWindow.h"

#include "client/gamewindow/MessageLog.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiEditBox.h"

namespace {

constexpr std::uint32_t kTextEnd = 0xFFFFFFFF;

}  // namespace

void JournalWindow::OnAttached() {
    MessageLogWindow::OnAttached();
    for (std::size_t i = 0; i < kFilterGroups.size(); ++i)
        filters_[i] = Bind<CUiCheckButton>(kFilterGroups[i].button);
    // Applied to the initial mask whatever the button's state, so a second attach gives the same mask.
    kindMask_ = kInitialMask;
    ApplyFilter(0);
}

void JournalWindow::ApplyFilter(std::size_t group) {
    // From the initial 0x400, group 0 gives 0x4701 either way: 0x400 | 0x4701 or 0x400 ^ 0x4301.
    // Unchecked after that, the flip leaves 0x400. A second flip would set the bits again, so a
    // group is applied once per click.
    const CUiCheckButton* button = filters_[group];
    if (button && button->GetCheck())
        kindMask_ |= kFilterGroups[group].checkedOr;
    else
        kindMask_ ^= kFilterGroups[group].uncheckedXor;
}

void JournalWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        for (std::size_t group = 0; group < kFilterGroups.size(); ++group)
            if (kFilterGroups[group].button == senderId) ApplyFilter(group);
        ReloadMessages();
        if (TextField()) TextField()->SetCaretPos(kTextEnd);
    }
    if (code == ui_notify::kShown) ReloadMessages();
    MessageLogWindow::OnNotify(senderId, code, argument);
}

void JournalWindow::AddMessage(const std::u16string& line, std::uint32_t kind) {
    GetMessageLog().AddLine(line, kind);
    ReloadMessages();
}

void JournalWindow::Reset() {
    for (CUiCheckButton* button : filters_)
        if (button) button->SetCheck(true, false);
    if (TextField()) TextField()->Clear();
    kindMask_ = kAllKinds;
    ReloadMessages();
}
