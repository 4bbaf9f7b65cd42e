#pragma once

class PlayerObject;

// The own player's Battle Frame set (machine kind 1) in layer 1 of the player's routine tables. Every
// routine works on the player of the running TCB. Action slot 2 holds the body state, action slot 0 the
// weapon state; a check (BfOwnTry*) answers 1 when it installed another state, which ends its caller's
// frame.

// Puts the Battle Frame installers into the form switch's table.
void RegisterBfControlSets();
void InstallBfControlOwn(PlayerObject* player);

// Control slots.
void BfOwnStatusControl();
void BfOwnActionSlotControl();
void BfOwnAttitudeControl();
// Control slot 3 for one frame: the walking turn, and the turn left to the attack.
void BfOwnSteerTurnStep();
void BfOwnRestoreAttitudeControl();

// Action slot 0: the weapon layer.
void BfOwnWeaponIdle();
void BfOwnWeaponAim();
void BfOwnHandAttack();
void BfOwnGesture();
// Action slot 1 of both Battle Frame sets: the shield.
void BfShieldMotion();
// The other player's set raises the shield unless a swing or a gesture plays: 1 when it installed it.
int BfOtherCheckShield();

// The status starters: 1 when they installed the gesture (action slot 0) or the evade (action slot 2).
int TryStartBfGesture();
int TryStartBfEvade();

// Action slot 2: the status reactions and sequences.
void BfOwnDeath();
void BfOwnRideComplete();
void BfOwnGetOff();
void BfOwnEvade();
void BfOwnHitReaction();
void BfOwnHitAirborne();
void BfOwnHitGround();
void BfOwnHitRecover();

// Action slot 2: standing and its checks.
void BfOwnStand();
void BfOwnReturnToStand();
void BfOwnEdgeMove();
void BfOwnStance();
int BfOwnTryCoast();
int BfOwnTryJumpOrFall(int noJump);
int BfOwnTryEdgeMove();
int BfOwnTryStance();
int BfOwnTryDash();
int BfOwnTryWalk();

// Walking.
void BfOwnWalk();
void BfOwnWalkStep();
void BfOwnSideStep();
void BfOwnGlideStep();
void BfOwnWalkBrake();
int BfOwnTryOverspeedCoast();
int BfOwnTryWalkEdgeMove();

// Turning in place, sliding and the ground dash.
void BfOwnGroundSteer();
void BfOwnGroundCoast();
void BfOwnGroundDash();

// Outside ground areas.
void BfOwnSpaceMove();
void BfOwnSpaceMoveEnd();
void BfOwnSpaceEdgeMove();
void BfOwnSpaceSteer();
void BfOwnSpaceCoast();
int BfOwnTrySpaceEdgeMove();

// Jumping, falling and landing.
void BfOwnJumpStart();
void BfOwnJumpRise();
void BfOwnAirborne();
void BfOwnAirBrake();
void BfOwnFall();
void BfOwnLand();
