#include "client/session/WorldView.h"

#include "client/app/MovieScene.h"
#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/GameWindowIds.h"
#include "client/itemwindows/TradeWindow.h"
#include "client/render/ViewState.h"
#include "client/session/ClientSession.h"
#include "client/session/PlayerPresence.h"

namespace {

constexpr std::int32_t kMainMenu = 249;
constexpr std::int32_t kAlliance = 246;

void ShowWindow(std::int32_t id) {
    if (GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(id)) window->Show();
}

}  // namespace

void StartWorldView() {
    ClientSession& session = *GetClientSession();
    ApplyOwnPlayerRecord(session.PlayerRecord());
    if (session.reservedServerPort != 0 || IsMovieSceneRunning()) return;
    GameState& state = *GetGameState();
    // The music starts again from the place.
    GetViewState(state).bgmPlayer->StopCurrent();
    GetViewState(state).bgmAreas->enabled = 1;
    GetViewState(state).bgmAreas->last = GetViewState(state).bgmAreas->playing = BgmAreaMap::kNoMusic;
    // The earth sky and the ground's explosions and hits on the ground, the space ones in space.
    const std::int32_t field = state.IsGroundArea() ? 0 : 1;
    if (state.screenSpacePair) state.screenSpacePair->Select(field);
    GetViewState(state).effectManager.SetFieldMode(field);
    RefreshWindow(window_id::kCharacter);
    RefreshWindow(window_id::kSkill);
    ShowWindow(kMainMenu);
    ShowWindow(kAlliance);
    if (auto* trade = GameWindowRegistry::GetInstance().Get<TradeWindow>(window_id::kTrade))
        trade->SetOwnName(session.kqc_Freedom::PlayerName());
}
