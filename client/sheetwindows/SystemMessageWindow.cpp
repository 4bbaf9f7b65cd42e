/*
 * Puts a session-ending error across the screen and leaves the game when it is accepted. The text
 * is set before the window is shown; from then on each frame notification calls Refresh, which
 * fits the window to the back buffer, and DrawBody lays the two sheets beneath it. The accept
 * button runs Leave, which hands control back to the logon scene where there is one.
 */
#include "client/sheetwindows/SystemMessageWindow.h"

#include "client/core/GameState.h"
#include "client/gamewindow/LeaveGame.h"
#include "client/logon/LogonScene.h"
#include "client/ui/UiManager.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::int32_t kSessionLeaving = 3;
constexpr std::int32_t kSystemError = 5;

constexpr std::uint32_t kTextId = 200;
constexpr std::uint32_t kAcceptId = 201;

constexpr char16_t kDarkeningSheet[] = u"./resource/DATA/dat_0003/SPRITE_DARKENMASK.SBD";
constexpr char16_t kFrameSheet[] = u"./resource/DATA/dat_0003/SPRITE_SYSTEMMESSAGE.SBD";
// The sheets are drawn for a screen of 800 x 600, round its middle.
constexpr int kSheetWidth = 800, kSheetHeight = 600;

int ScreenWidth() { return static_cast<int>(QN::g_pGlobal->backBufferWidth); }
int ScreenHeight() { return static_cast<int>(QN::g_pGlobal->backBufferHeight); }

}  // namespace

void SystemMessageWindow::OnAttached() {
    textControl_ = Bind<CUiControl>(kTextId);
    acceptButton_ = Bind<CUiControl>(kAcceptId);
    darkening_.Load(kDarkeningSheet);
    frame_.Load(kFrameSheet);
}

void SystemMessageWindow::SetMessage(const std::u16string& message) {
    // Without both controls the member text stays unchanged too, so it does not claim a message
    // that was not shown.
    if (!IsBound()) return;
    text = message;
    textControl_->SetText(message);
}

void SystemMessageWindow::Leave() {
    Hide();
    LeaveGameCleanup();
    GameState* state = GetGameState();
    state->GameSessionPhase = kSessionLeaving;
    if (LogonScene* logon = GetLogonScene()) {
        // The request and direction are set before the task resumes, so its next run finds them.
        // The task was suspended when the box was put up.
        logon->SetRequest(kSystemError);
        logon->SetDirection(0);
        QN::g_pGlobal->pTask->ResumeTask(state->tasks[GameState::SlotLogon], 0);
    }
}

void SystemMessageWindow::Refresh() {
    std::int16_t width = 0, height = 0;
    GetSize(width, height);
    // On a screen 1024 wide, a window of 800 gains 224 and a control at x 300 moves to 412. The
    // next frame gains 0 and returns early; without that test the loop would run on each frame for
    // nothing.
    const int gained = ScreenWidth() - width;
    SetSize(static_cast<std::int16_t>(ScreenWidth()), height);
    SetPosition(0, static_cast<std::int16_t>(ScreenHeight() / 2 - height / 2));
    if (gained == 0) return;
    for (CUiControl* child = Children().Front(); child; child = Children().Next(child)) {
        std::int16_t x = 0, y = 0;
        child->GetPosition(x, y);
        child->SetPosition(static_cast<std::int16_t>(x + gained / 2), y);
    }
}

void SystemMessageWindow::DrawBody() {
    // A 1024 x 768 screen puts the sheets at 112, 84. A screen smaller than the sheets gives
    // negative places, which cut them evenly on both sides.
    const auto x = static_cast<std::int16_t>(ScreenWidth() / 2 - kSheetWidth / 2);
    const auto y = static_cast<std::int16_t>(ScreenHeight() / 2 - kSheetHeight / 2);
    darkening_.Draw(x, y);
    frame_.Draw(x, y);
    GameWindow::DrawBody();
}

void SystemMessageWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    // The scene behind may have switched the input off (the logon's connecting panel does); the box's OK
    // is the only way on.
    if (code == ui_notify::kShown) CUiManager::GetInstance().EnableInput();
    if (code == ui_notify::kCommand && senderId == kAcceptId) Leave();
    if (code == ui_notify::kFrame) Refresh();
    GameWindow::OnNotify(senderId, code, argument);
}
