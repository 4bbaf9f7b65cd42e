/*
 * Runs the chat bar: it fits the bar to the screen, takes a typed line and passes it to the
 * alliance or the local chat sender. The layout and the input method indicators are brought up to
 * date every frame. A confirmed line is stripped, remembered and sent, whereas an empty one gives
 * up the front window. That empty case and the Enter handler share a guard flag, so that one key
 * press does not close the bar and open it again.
 */
#include "client/sheetwindows/ChatInputWindow.h"

#include <vector>

#include "client/comms/ChatSend.h"
#include "client/comms/ChatText.h"
#include "client/core/TextSplit.h"
#include "client/sheetwindows/TypedLine.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiEditBox.h"
#include "qn/QnGlobal.h"

namespace {

constexpr std::uintptr_t kControlKey = 0x11;
// The Windows key code of a letter equals its capital character.
constexpr std::uintptr_t kQKey = 'Q';

bool IsAllianceCommand(const std::u16string& line) {
    if (!StartsWithSlash(line)) return false;
    std::vector<std::u16string> words;
    SplitWideText(line, words, u' ');
    // The whole first word must match, in lower case: "/alliance hello" does, "/alliances hello"
    // does not.
    return !words.empty() && words.front() == u"/alliance";
}

}  // namespace

void ChatInputWindow::Create() {
    GameWindow::Create();
    Layout();
}

void ChatInputWindow::OnAttached() {
    input_ = Bind<CUiEditBox>(kInputLine);
    imeOpen_ = Bind<CUiControl>(kImeOpenIndicator);
    imeClosed_ = Bind<CUiControl>(kImeClosedIndicator);
    alliance_ = Bind<CUiCheckButton>(kAllianceSwitch);
}

int ChatInputWindow::MsgProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == kResizedMessage) Layout();
    return GameWindow::MsgProc(message, wParam, lParam);
}

void ChatInputWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kConfirmed && senderId == kInputLine) {
        SubmitLine();
        // The confirmed line is used up here and does not reach the base class.
        return;
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void ChatInputWindow::Layout() {
    const auto screenWidth = static_cast<std::int16_t>(QN::g_pGlobal->screenWidth);
    SetSize(screenWidth, GetRect().height);
    // The open indicator's width is taken off whichever indicator is visible: a screen of 1280 and
    // an indicator of 40 leave 1240 for the input line.
    if (input_ && imeOpen_)
        input_->SetSize(static_cast<std::int16_t>(screenWidth - imeOpen_->GetRect().width),
                        input_->GetRect().height);
}

void ChatInputWindow::OnFrame() {
    Layout();
    // Placed anew each frame to follow the screen height: 720 high with a bar of 24 puts the top
    // at 696.
    SetPosition(0, static_cast<std::int16_t>(QN::g_pGlobal->screenHeight - GetRect().height));
    const bool imeIsOpen = CUiManager::GetInstance().IsImeOpen();
    if (imeOpen_) imeOpen_->SetVisible(imeIsOpen);
    if (imeClosed_) imeClosed_->SetVisible(!imeIsOpen);
    // The recall needs the focus in the input line and replaces what is typed there, in each frame
    // while both keys are held.
    if (input_ && input_->HasFocus() && UiKeyIsDown(kControlKey) && UiKeyIsDown(kQKey))
        SetInputText(lastLine_);
}

void ChatInputWindow::Reset() {
    if (input_) input_->Clear();
}

void ChatInputWindow::SubmitLine() {
    if (!input_) return;
    const std::u16string typed = input_->GetText();
    if (typed.empty()) {
        CUiManager::GetInstance().ActivateWindow(nullptr);
        // The same Enter press also comes to OnEnterPressed, which would bring the bar back to the
        // front without this flag.
        enterGuard_ = true;
        return;
    }
    // Kept in stripped form before sending, so that the recall brings back the text as it was
    // sent.
    lastLine_ = StripChatText(typed);
    // Either the switch or the command picks the alliance; a command line is passed on whole, its
    // first word included.
    if ((alliance_ && alliance_->GetCheck()) || IsAllianceCommand(lastLine_))
        SendAllianceChatMessage(lastLine_, true, true, chat_channel::kAlliance);
    else
        SendChatMessage(lastLine_, true, true, chat_channel::kChat);
    input_->Clear();
}

void ChatInputWindow::FocusInput() {
    if (input_) CUiManager::GetInstance().SetFocus(input_);
}

void ChatInputWindow::SetInputText(const std::u16string& text) {
    if (!input_) return;
    input_->SetText(text);
    // The caret goes behind the last character, so that typing continues the text.
    input_->SetCaretPos(static_cast<std::uint32_t>(text.size()));
}

void ChatInputWindow::OnEnterPressed() {
    if (enterGuard_) {
        enterGuard_ = false;
        return;
    }
    // While a window is in front, Enter does not pull the bar over it.
    if (CUiManager::GetInstance().GetTopWindow()) return;
    GameWindowRegistry::GetInstance().ActivateWindow(this);
    FocusInput();
}
