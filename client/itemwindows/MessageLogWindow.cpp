/*
 * Fills the log windows' edit box with lines collected from the message log. ReloadMessages
 * gathers the kinds the subclass names in ShownKinds, and SetText replaces the field's content and
 * places the caret.
 */
#include "client/itemwindows/MessageLogWindow.h"

#include "client/core/WindowsPort.h"
#include "client/gamewindow/MessageLog.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiEditBox.h"

namespace {

constexpr std::uint32_t kCentredLogKind = 0x4000;
// The caret position that stands for the text's end.
constexpr std::uint32_t kTextEnd = 0xFFFFFFFF;

}  // namespace

void MessageLogWindow::OnAttached() { textField_ = Bind<CUiEditBox>(kTextField); }

void MessageLogWindow::ReloadMessages() {
    SetText(GetMessageLog().CollectLines(ShownKinds(), kShownLines, u'\n'));
}

void MessageLogWindow::SetText(const std::u16string& text) {
    text_ = text;
    // The text is kept even while no field is bound.
    if (!textField_) return;
    // Read before the field is emptied, since replacing the text can move the caret.
    const std::uint32_t caret = textField_->GetCaretPos();
    textField_->Clear();
    textField_->SetText(text);
    // A text of 120 characters puts the caret at 119; an empty one needs the 0, as size() - 1
    // would wrap around.
    if (CUiManager::GetInstance().GetTopWindow() != this)
        textField_->SetCaretPos(text.empty() ? 0 : static_cast<std::uint32_t>(text.size() - 1));
    else
        textField_->SetCaretPos(textField_->HasFocus() ? caret : kTextEnd);
}

void TalkWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kShown) ReloadMessages();
    MessageLogWindow::OnNotify(senderId, code, argument);
}

std::uint32_t TalkWindow::ShownKinds() const { return journal_kind::kTalk; }

void CenteredLogWindow::OnAttached() {
    MessageLogWindow::OnAttached();
    if (TextField()) TextField()->Clear();
}

void CenteredLogWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    // The qualified call runs CUiWindow's own Show, passing over any override.
    if (code == ui_notify::kCommand && senderId == kCloseButton) CUiWindow::Show(false);
    if (code == ui_notify::kShown) ReloadMessages();
    MessageLogWindow::OnNotify(senderId, code, argument);
}

std::uint32_t CenteredLogWindow::ShownKinds() const { return kCentredLogKind; }
