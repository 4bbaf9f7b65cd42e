#pragma once

#include "qn/math/QnMath.h"

class PlayerObject;

// How the own machines move and turn.

// Control slot 4 of the own machines: the machine moves by the motion's root translation and its
// localVelocity, both turned into world axes by its rotation.
void OwnMachineApplyMotion();
// Control slot 4 for one frame: by localVelocity alone; the ordinary step goes back into the slot.
void OwnMachineApplyVelocity();

// A machine tipped on the ground brought back upright in world axes, by the share min(t, 1) of the full
// correction.
void LevelUpright(PlayerObject& player, float t);
// The frame's turn: rotationDelta (the motion's root turn, or the identity) followed by the rotation of
// the Euler angles, applied in the machine's own axes; rotationDelta is then the identity again.
void TurnByDelta(PlayerObject& player, const tagQN_3DVECTOR& angles);
