#include "client/session/WorldView.h"

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/ShellPort.h"
#include "client/core/WindowsPort.h"
#include "client/render/ViewState.h"
#include "client/session/ClientSession.h"
#include "client/session/PlayerPresence.h"
#include "client/world/terrain/TerrainTask.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::int32_t kAlliance = 246;
constexpr std::int32_t kSystemMessage = 0;

}  // namespace

void StartWorldView() {
    ClientSession& session = *GetClientSession();
    ApplyOwnPlayerRecord(session.PlayerRecord());
    if (session.reservedServerPort != 0 || ShellPort::Get().IsMovieSceneRunning()) return;
    GameState& state = *GetGameState();
    // The music starts again from the place.
    GetViewState(state).bgmPlayer->StopCurrent();
    GetViewState(state).bgmAreas->enabled = 1;
    GetViewState(state).bgmAreas->last = GetViewState(state).bgmAreas->playing = BgmAreaMap::kNoMusic;
    // The earth sky and the ground's explosions and hits on the ground, the space ones in space.
    const std::int32_t field = state.IsGroundArea() ? 0 : 1;
    if (state.IsGroundArea()) ResumeTerrainTask();
    if (state.screenSpacePair) state.screenSpacePair->Select(field);
    GetViewState(state).effectManager.SetFieldMode(field);
    // The overview maps of the kind of area the player is in, and the global map.
    if (state.IsGroundArea())
        WindowsPort::Get().CreateSetWindowAreaMapEarthInfoTcb();
    else
        WindowsPort::Get().CreateGetAreaMapInfoWaitTcb();
    WindowsPort::Get().CreateGetGlobalMapInfoWaitTcb();
    // The radar has its picture since the game's windows were made.
    if (CQnTask* tasks = QN::g_pGlobal->pTask) tasks->ResumeTask(state.tasks[GameState::SlotRend3DRadar], 0);
    if (session.HasAccountAttribute1()) ShellPort::Get().CreateRefreshDebugWindowTcb();
    WindowsPort::Get().RefreshWindow(window_id::kCharacter);
    WindowsPort::Get().RefreshWindow(window_id::kSkill);
    WindowsPort::Get().ShowWindow(window_id::kMainMenu);
    WindowsPort::Get().ShowWindow(kAlliance);
    WindowsPort::Get().SetTradeOwnName(session.kqc_Freedom::PlayerName());
    WindowsPort::Get().ActivateWindow(kSystemMessage);
    WindowsPort::Get().EnableWindowInput();
}
