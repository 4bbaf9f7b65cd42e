/*
 * Builds the help reader on the first show, shows the first topic, and from then on answers each
 * topic button by looking up a page under the button's caption. The text field is bound on attach;
 * without it no page is shown.
 */
#include "client/itemwindows/HelpWindow.h"

#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiEditBox.h"

namespace {

constexpr char16_t kHelpFolder[] = u"./resource/DATA/DAT_0005/";
constexpr char16_t kHelpIndex[] = u"helpInit.hbd";

}  // namespace

void HelpWindow::LoadHelp() {
    // reader_ doubles as the already-loaded mark, since Refresh comes here on every show.
    if (reader_) return;
    reader_ = std::make_unique<HelpTextReader>(tagQN_STRING(kHelpFolder), tagQN_STRING(kHelpIndex));
    if (auto* first = BindIfPresent<CUiCheckButton>(kFirstTopic)) first->SetCheck(true, false);
    ShowTopic(kFirstTopic);
}

void HelpWindow::OnAttached() { text_ = Bind<CUiEditBox>(kTextField); }

void HelpWindow::ShowTopic(std::uint32_t topicButton) {
    if (!text_) return;
    text_->Clear();
    const CUiControl* button = FindChild(topicButton);
    HelpTextReader::Entry entry;
    // A failed lookup leaves the field as cleared above, not with the previous page.
    if (button && reader_ && reader_->Find(entry, tagQN_STRING(button->GetText())))
        text_->SetText(entry.text.str());
    text_->SetCaretPos(0);
}

void HelpWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kShown) Refresh();
    if (code == ui_notify::kCommand && senderId >= kFirstTopic && senderId <= kLastTopic) ShowTopic(senderId);
    GameWindow::OnNotify(senderId, code, argument);
}

void HelpWindow::OnCancel() {
    ShowEx(false, true, true);
    CUiManager::GetInstance().ActivateWindow(nullptr);
}
