/*
 * Sets up the logon scene in one call: it creates the tasks, starts the login server poll and puts
 * the session fields of the GameState into their logon state.
 */
#include "client/app/SceneStarts.h"

#include "client/app/MapWindowTcbs.h"
#include "client/app/OptionApply.h"
#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/gamewindow/GameWindow.h"
#include "client/logon/LogonTask.h"
#include "client/render/RenderChains.h"
#include "client/render/sound/BgmAreaMap.h"
#include "client/session/InfoPolls.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kRendWinOrder = 0x5000000;

}  // namespace

void StartLogonScene() {
    GameState* state = GetGameState();
    CQnTask& tasks = *QN::g_pGlobal->pTask;
    state->GameSessionPhase = 2;
    tasks.SuspendTask(state->tasks[GameState::SlotCamera], 0);
    // The new tasks are kept in the state's slots. A filled SlotLogon is also how the stop request
    // tells the logon from a running game, as the session phase is non-zero in both.
    state->tasks[GameState::SlotRendWin] = CreateRendWinTask(u"RendWin", kRendWinOrder);
    state->tasks[GameState::SlotLogon] = CreateLogonTask();
    // The authorisation panel shows the login server's state that this poll brings.
    StartLogonInfoPolling();
    CreateLoginBackgroundTcb();
    CreateWatchBgmPackTcb();
    // The logon also follows a finished game scene, so the own player and the login flag are reset
    // here.
    state->SetOwnPlayer(nullptr);
    state->gameLoginFlag = 0;
    ApplyOptionVolumes(*GetOptionSettings());
    GameWindowRegistry::GetInstance().SetHighlightColour(0xFFFFFFFF);
}
