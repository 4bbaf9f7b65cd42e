/*
 * Switches the game state's battle flag on a Battle_Mode press and starts or ends the battle music
 * to match.
 */
#include "client/player/BattleMusic.h"

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/model/objdata/ControlInput.h"
#include "client/player/PlayerObject.h"

void BattleMusicToggle() {
    const ControlInput* input = FindControlInput();
    if (!input || input->GetActionState(ControlInput::Battle_Mode) == 0) return;
    if (RunningPlayer()->installedForm == PlayerObject::kHumanForm) return;
    GameState& state = *GetGameState();
    state.SetFlags(kBattleModeFlag, state.TestFlags(kBattleModeFlag) ? 0 : 1);
    // Read again after the switch, so the music follows the new value: a flag that was 0 is now
    // set and starts the track.
    if (state.TestFlags(kBattleModeFlag))
        WorldViewPort::Get().StartBattleMusic(state, state.IsGroundArea() ? u"BTgd01" : u"BTsp01");
    else
        WorldViewPort::Get().EndBattleMusic(state);
}
