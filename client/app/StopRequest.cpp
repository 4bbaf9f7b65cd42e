#include "client/app/StopRequest.h"

#include <cstdint>

#include "chrCommon/chrClock.h"
#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/itemwindows/LogoutWindow.h"
#include "client/session/ComTask.h"
#include "client/sheetwindows/SysErrMsgBox.h"
#include "client/sheetwindows/SystemMessageWindow.h"
#include "platform/window/AppWindow.h"

namespace {

constexpr std::int32_t kNoSession = 0, kSessionLeaving = 3;
constexpr std::uintptr_t kStopTimer = 0x5709;
constexpr std::uint32_t kCheckMs = 100;
// Longer than the logout's own steps take against servers that answer, well short of a service stop's
// patience. The servers' part ends a little sooner, leaving the teardown its frames.
constexpr std::uint32_t kLongestLogoutMs = 20000;
constexpr float kServersLogoutSeconds = 18.0f;

bool stopping = false;
std::uint32_t stopDeadline = 0;

// In a game session and out of the logon, which starts again once the game scene is over.
bool InTheGame(const GameState* state) {
    return state && state->GameSessionPhase != kNoSession && !state->tasks[GameState::SlotLogon];
}

void End(platform::AppWindow& window) {
    window.KillTimer(kStopTimer);
    stopping = false;
    window.Destroy();
}

void CheckSessionOver(platform::AppWindow* window, std::uint32_t, std::uintptr_t, std::uint32_t) {
    const bool late = static_cast<std::int32_t>(devUZI::chrGetClock().NowMs() - stopDeadline) >= 0;
    if (!InTheGame(GetGameState()) || late) End(*window);
}

// Leaves the session as the window in front would: the system message's button, else the logout.
void LeaveSession(GameState& state) {
    if (state.GameSessionPhase == kSessionLeaving) return;
    GameWindowRegistry& windows = GameWindowRegistry::GetInstance();
    if (sys_err_msg_box::IsShown()) {
        if (auto* box = windows.Find<SystemMessageWindow>(SystemMessageWindow::kId)) return box->Leave();
    }
    if (auto* logout = windows.Find<LogoutWindow>(LogoutWindow::kId)) return logout->OnLogout();
    state.GameSessionPhase = kSessionLeaving;
}

}  // namespace

void OnStopRequest(platform::AppWindow& window) {
    GameState* state = GetGameState();
    if (stopping || !InTheGame(state)) return End(window);
    stopping = true;
    stopDeadline = devUZI::chrGetClock().NowMs() + kLongestLogoutMs;
    BoundLogout(kServersLogoutSeconds);
    LeaveSession(*state);
    window.SetTimer(kStopTimer, kCheckMs, CheckSessionOver);
}
