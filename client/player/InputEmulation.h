#pragma once

class PlayerObject;

// The own player's gesture actions raise KQP_STATUS_GESTURE with the gesture's number. The gesture
// actions come with the control input; until then none is active.
void CheckGestureInput(PlayerObject* player);
// The own player's control slot 1 of the human layer, installed for every form: aboard a machine it hands
// the slot to the battle-mode toggle, which comes with the battle music.
void SelectBattleModeRoutine();
