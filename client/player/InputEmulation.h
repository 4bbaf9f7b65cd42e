#pragma once

class PlayerObject;
struct tagQN_3DVECTOR;

// An autopilot steers by writing the actions a pilot's mouse would: Move_Front and Accel, and for a turn
// of more than a degree toward direction (from axis, both in the machine's frame) the steer actions, the
// steering vector's x (pitch) and z (yaw; a quarter turn is full deflection) and, beyond a quarter turn or
// nearly behind, the edge actions. Nothing is cleared. Nothing happens without an own player.
void EmulateSteeringInput(const tagQN_3DVECTOR& axis, const tagQN_3DVECTOR& direction);
// The own player's first active gesture action (Gesture_1 to Gesture_10) raises KQP_STATUS_GESTURE with
// the gesture's number 0 to 9.
void CheckGestureInput(PlayerObject* player);
// The own player's control slot 1 of the human layer, installed for every form: before the game is
// entered it holds the input back; then aboard a machine it hands the slot to the battle-music toggle, in
// human form to nothing.
void SelectBattleModeRoutine();
