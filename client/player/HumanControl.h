#pragma once

class PlayerObject;

// The control sets of the human form (form -1): the own player's, which turns the input into motions and
// velocities, and the other players', which follow the pose the server reports. Every routine works on
// the player of the running TCB, in layer 0 of its routine tables.

// Puts both installers into the form switch's table.
void RegisterHumanControlSets();

// The own player.
void InstallHumanControlOwn(PlayerObject* player);
// Control slots: 0 the status dispatcher, 2 the action slots, 3 the turn step, 4 the move step; the direct
// steps stand in for the ordinary ones for one frame.
void HumanOwnStatusDispatch();
void RunHumanActionSlots();
void HumanOwnTurnStep();
void HumanOwnDirectTurnStep();
void HumanOwnMoveStep();
void HumanOwnDirectMoveStep();
// 1 when it started a gesture.
int HumanOwnStartGesture();
// Action slot 0.
void HumanOwnGesture();
// Action slot 2: the waits of a boarding, a rescue and a transport.
void HumanOwnRideWait();
void HumanOwnRescueWait();
void HumanOwnTransportWait();
// Action slot 2 on the ground (and the standing and edge-turn states in space too).
void HumanOwnIdle();
void HumanOwnSteerTurn();
void HumanOwnEdgeTurn();
void HumanOwnWalk();
void HumanOwnRunningTurn();
void HumanOwnGroundBrake();
void HumanOwnJumpCrouch();
void HumanOwnJumpTakeOff();
void HumanOwnJumpRise();
void HumanOwnFallStart();
void HumanOwnFall();
void HumanOwnLand();
// Action slot 2 in space.
void HumanOwnSpaceSteer();
void HumanOwnSpaceDash();
void HumanOwnDashTurn();
void HumanOwnSpaceDrift();
void HumanOwnSpaceBrake();
// The checks of the states: 1 when they installed another state, which ends the caller's frame.
int HumanOwnCheckBrake();
int HumanOwnCheckEdgeTurn();
int HumanOwnCheckMove();
int HumanOwnCheckJump();
int HumanOwnCheckRunningTurn();
int HumanOwnCheckSpaceDash();
int HumanOwnCheckDashTurn();

// The other players.
void InstallHumanControlOther(PlayerObject* player);
void HumanOtherStatusDispatch();
void HumanOtherFollowStep();
void HumanOtherTurnStep();
void HumanOtherMotionTurnStep();
void HumanOtherMoveStep();
void HumanOtherMotionMoveStep();
int HumanOtherStartGesture();
int HumanOtherCheckDash();
void HumanOtherGesture();
void HumanOtherIdle();
void HumanOtherWalk();
void HumanOtherTurnWait();
void HumanOtherRunningTurnWait();
void HumanOtherSpaceMove();
void HumanOtherSpaceTurnWait();
void HumanOtherRideWait();
void HumanOtherRescueWait();
void HumanOtherTransportWait();
