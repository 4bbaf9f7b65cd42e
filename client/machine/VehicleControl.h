#pragma once

class PlayerObject;

// The ground vehicle (IDLink kind 3) of the own player and of other players: layer-1 control sets whose
// action slot 2 holds the movement or sequence state and slot 0 the weapon state. Every routine works on
// the player of the running TCB. The own vehicle is driven by the input actions (a pilot's or an
// autopilot's); another player's follows the poses the server reports.

// Puts both installers into the form switch's table.
void RegisterVehicleControlSets();
void InstallVehicleControlOwn(PlayerObject* player);
void InstallVehicleControlOther(PlayerObject* player);

// The own vehicle. Control slots: 0 the status dispatcher, 2 RunMachineActionSlots, 3 the turn (the drive
// turn and the skipped turn for one frame), 4 OwnMachineApplyMotion (OwnMachineApplyVelocity for one
// frame).
void VehicleOwnStatusDispatch();
void VehicleOwnTurnAndLevel();
void VehicleOwnDriveTurn();
void VehicleOwnSkipTurnOnce();
// Action slot 2: standing, turning, driving and braking; each check answers 1 when it installed a state.
void VehicleOwnStand();
void VehicleOwnSpinTurn();
void VehicleOwnEdgeTurn();
void VehicleOwnDrive();
void VehicleOwnBrake();
int VehicleOwnTryEdgeTurn();
int VehicleOwnTryDrive();
// Action slot 2: the sequences the dispatcher starts.
void VehicleOwnDeath();
void VehicleOwnBoarding();
void VehicleOwnGetOff();
void VehicleOwnExcavate();
int VehicleOwnExcavationCheck();
// Action slot 0: the weapon.
void VehicleWeaponIdle();
void VehicleWeaponRaise();
void VehicleWeaponAim();
void VehicleWeaponLower();

// Another player's vehicle. Control slots: 0 the status dispatcher, 2 the follow step, 3 the turn toward
// the server rotation (the root turns for one frame), 4 the move toward the server position (the root
// moves for one frame).
void VehicleOtherStatusDispatch();
void VehicleOtherFollow();
void VehicleOtherTurn();
void VehicleOtherTurnRootOnce();
void VehicleOtherTurnRootBlendOnce();
void VehicleOtherMove();
void VehicleOtherMoveRootOnce();
void VehicleOtherMoveRootFollowOnce();
// Action slot 2.
void VehicleOtherStand();
void VehicleOtherEdgeTurn();
void VehicleOtherDrive();
void VehicleOtherDeath();
void VehicleOtherBoarding();
void VehicleOtherGetOff();
void VehicleOtherExcavate();
int VehicleOtherExcavationCheck();
// Action slot 0: the attack the server reported.
void VehicleOtherAttackStart();
void VehicleOtherAttack();
void VehicleOtherAttackEnd();
