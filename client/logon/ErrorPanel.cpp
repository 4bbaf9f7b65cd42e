/*
 * Shows an error message until the user presses back or Enter, then leads to the panel where work
 * can go on. The caller that reports the error leaves a request code in the scene, and TakeStep
 * maps that code to a panel. Create binds the message control, which SetText, Reset and Refresh
 * then use.
 */
#include "client/logon/ErrorPanel.h"

#include "client/gamewindow/WindowLayout.h"
#include "client/logon/CharacterSelectPanel.h"
#include "client/logon/LogonKeys.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/LogonScene.h"
#include "client/logon/PanelSlide.h"
#include "client/logon/StartPointPanel.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiManager.h"

namespace {

constexpr char16_t kSheetFile[] = u"./resource/DATA/DAT_0003/SPRITE_ERROR.SBD";
constexpr std::uint32_t kMessage = 200;

}  // namespace

void ErrorPanel::Create() {
    BuildWindowLayout(*this, kId);
    // Called here directly because SetFocus below needs message_ already bound.
    OnAttached();
    SetPosition(kPanelOffLeft, PanelOpenY());
    CUiManager::GetInstance().SetFocus(message_);
}

void ErrorPanel::OnAttached() { message_ = Bind<CUiControl>(kMessage); }

void ErrorPanel::Reset() {
    back_.SetUp(LogonButtonName::Back);
    // Create parks the window off the left edge; each Reset moves it to the right edge of the
    // screen, where it starts out of view.
    SetPosition(LogonScreenWidth(), PanelOpenY());
    sheet_.Load(kSheetFile);
    CUiManager::GetInstance().DisableInput();
    CUiManager::GetInstance().SetFocus(message_);
}

void ErrorPanel::Refresh() { CUiManager::GetInstance().SetFocus(message_); }

void ErrorPanel::SetText(std::u16string_view text) {
    // Before Create has bound the control there is nowhere to put the text, and it is dropped.
    if (message_) message_->SetText(text);
}

void ErrorPanel::ActiveStep() {
    if (back_.IsPressed()) {
        Close();
    } else if (IsEnterPressedWithoutAlt()) {
        // Enter does not go through the button, so its Click state is set by hand to match a mouse
        // press.
        back_.SetState(LoginButton::Click);
        Close();
    }
}

// True means the code was dealt with, even when the panel it names is not found; false leaves an
// unknown code to the caller.
bool ErrorPanel::TakeStep(std::int32_t pending) {
    switch (pending) {
        case logon_code::kAuthorisation:
            // Back to the authorisation: the login server's connection goes, a new login opens it again.
            GetClientSession()->CloseServer(kqc_Freedom::kLoginServer);
            // No panel is opened in this case; only the direction is set to backwards, the value
            // the other panels use for back.
            Scene().SetDirection(0);
            return true;
        case logon_code::kSelection:
            if (auto* selection = FindLogonPanel<CharacterSelectPanel>(logon_window::kSelection))
                selection->OpenBack();
            return true;
        case logon_code::kCreation:
            if (auto* creation = FindLogonPanel<SequencePanel>(logon_window::kCreation)) creation->OpenBack();
            return true;
        case logon_code::kStartPoint:
            // An error posted while the creation confirmation waited: the choice of the start point again.
            if (auto* start = FindLogonPanel<StartPointPanel>(StartPointPanel::kId)) start->OpenBack();
            return true;
        default:
            return false;
    }
}
