#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

class PlayerObject;

// Another player's Battle Frame (machine kind 1) in layer 1 of the player's routine tables: it follows the
// poses the server reports and shows them with motions. Every routine works on the player of the running
// TCB. Action slot 2 holds the movement state, action slot 0 the upper body's, action slot 1 the shield; a
// check (BfOtherCheck*) answers 1 when it installed its state, which ends its caller's frame.

void InstallBfControlOther(PlayerObject* player);

// Control slots: the status (0), the follow set-up that runs the action slots (2), the rotation (3) and the
// position (4) toward the server pose, and their one-frame variants that let the playing motion carry the
// machine.
void BfOtherStatusRoutine();
void BfOtherFollowSetup();
void BfOtherRotateStep();
void BfOtherRotateByMotion();
void BfOtherRotateBlendMotion();
void BfOtherMoveStep();
void BfOtherMoveByMotion();
void BfOtherMoveBlendMotion();

// Action slot 2: standing, turning and walking.
void BfOtherMoveDispatch();
void BfOtherTurnState();
void BfOtherGroundWalkState();
void BfOtherResumeMove();

// Action slot 2: leaving the ground, boosting, sliding and moving in space, with their checks.
int BfOtherCheckJump(int mode);
int BfOtherCheckBoost();
int BfOtherCheckSlide();
void BfOtherJumpState();
void BfOtherGroundBoostState();
void BfOtherSlideState();
void BfOtherSpaceMoveState();
void BfOtherSpaceTurnWait();

// Action slot 2: the status reactions and sequences.
int BfOtherCheckEvade();
void BfOtherHitReaction();
void BfOtherHitWait();
void BfOtherEvadeState();
void BfOtherDestroyState();
void BfOtherBoardState();
void BfOtherGetOffState();

// Action slot 0: the arms, the shot, the hand weapon's swings and the gestures (the shield check is
// BfOtherCheckShield of BfControl.h).
void BfOtherArmsIdle();
void BfOtherAttackState();
void BfOtherHandAttackState();
void BfOtherGestureAction();
int BfOtherCheckGesture();

// What the other Battle Frame's routines share.
namespace bfother {

// The newest server position seen from the machine; flat drops the height.
tagQN_3DVECTOR ToServer(const PlayerObject& player, bool flat);
// The heading still to turn: the forward axis turned by rotationDelta, flat and normalised. cosine is its
// forward component, side its +x component.
struct Heading {
    float cosine, side;
};
Heading RemainingHeading(const PlayerObject& player);
// Control slots 3 and 4 take the one-frame routines that let the motion carry the machine.
void CarryByMotion(PlayerObject& player);
// Slot 4 (and with blend slot 3) takes a one-frame blend of the motion with the following.
void MoveBlendThisFrame(PlayerObject& player);
void RotateAndMoveBlendThisFrame(PlayerObject& player);
void MoveByMotionThisFrame(PlayerObject& player);
// Action slot 2 takes the state with the value.
void Enter(PlayerObject& player, void (*state)(), std::int32_t value);
// The standing motion of the area: the whole body follows the upper body's action, or stands (aiming
// while aimWeight is in (0, 1]).
void StandWithUpperBody(PlayerObject& player, std::int32_t idle);

}  // namespace bfother
