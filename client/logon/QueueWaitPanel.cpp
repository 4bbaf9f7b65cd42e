/*
 * Runs the wait between the character selection and the connection to the game server. Each Update
 * call either takes a press of back or copies the Com task's queue count into the label; when one
 * of them ends the wait, it posts a request code and a direction and switches the buttons. Take
 * then acts on the pending code: it opens the panel that follows and, for the connecting code,
 * also starts the connection.
 */
#include "client/logon/QueueWaitPanel.h"

#include <string>

#include "client/logon/CharacterSelectPanel.h"
#include "client/logon/ConnectingPanel.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/LogonScene.h"
#include "client/session/ComTask.h"
#include "client/ui/files/UiLayoutRegistry.h"

namespace {

constexpr char16_t kSheetFile[] = u"./resource/DATA/DAT_0003/SPRITE_LOGON_WAIT.SBD";
constexpr std::uint32_t kPositionLabel = 200;

// Widening one char at a time is enough, since std::to_string gives nothing but ASCII digits and a
// minus sign.
std::u16string Decimal(std::int32_t value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

}  // namespace

void QueueWaitPanel::Create() { CUiLayoutRegistry::GetInstance().BuildWindow(*this, kId); }

void QueueWaitPanel::OnAttached() {
    back_.SetUp(LogonButtonName::Back);
    backTwin_.SetUp(LogonButtonName::Back, true);
    position_ = Bind<CUiControl>(kPositionLabel);
    if (position_) position_->SetText(u"");
    PlaceOffRight();
    LoadSpriteSheet(kSheetFile);
}

bool QueueWaitPanel::Update() {
    LoginPanel::Update();
    // Back is tested before the count, so a press wins even in the frame where the queue reaches
    // 0.
    if (back_.IsPressed()) {
        Scene().SetRequest(logon_code::kSelection);
        Scene().SetDirection(0);
        SetComStateIdleClearFlag();
    } else {
        const ComTaskData* data = GetComTaskData();
        // Without Com task data the position counts as 0, which ends the wait just as reaching the
        // front does.
        const std::int32_t position = data ? data->queueCount : 0;
        if (position_) position_->SetText(Decimal(position));
        if (position > 0) return false;
        Scene().SetRequest(logon_code::kConnecting);
        Scene().SetDirection(1);
    }
    back_.SetState(LoginButton::FrameOut);
    backTwin_.SetState(LoginButton::FrameIn);
    return true;
}

bool QueueWaitPanel::Take() {
    switch (Scene().GetRequest()) {
        case logon_code::kSelection:
            if (auto* selection = FindLogonPanel<CharacterSelectPanel>(CharacterSelectPanel::kId))
                selection->OpenBack();
            Scene().TakeRequest();
            break;
        case logon_code::kConnecting:
            Scene().SetRequest(logon_code::kConnecting);
            Scene().TakeRequest();
            if (auto* connecting = FindLogonPanel<ConnectingPanel>(ConnectingPanel::kId))
                connecting->OpenForward();
            SetComStateConnectGameServer();
            break;
        default:
            // An unknown code stays pending and the panel stays busy, since ClearBusy is skipped.
            return false;
    }
    ClearBusy();
    return true;
}

void QueueWaitPanel::FrameInButtons() {
    back_.SetState(LoginButton::FrameIn);
    backTwin_.SetState(LoginButton::FrameOut);
}

void QueueWaitPanel::SlideInForward() {
    FrameInButtons();
    LoginPanel::SlideInForward();
}

void QueueWaitPanel::SlideInBack() {
    FrameInButtons();
    LoginPanel::SlideInBack();
}
