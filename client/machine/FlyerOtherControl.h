#pragma once

class PlayerObject;

// Another player's flying machine (IDLink kind 4): never steered here, it glides toward the poses the
// server reports, picks the flight, approach, touch-down, taxi and lift-off motions that fit, and shows
// what its status bits tell (attacks, hits, destruction, boarding, get-off). Every routine works on the
// player of the running TCB.

// The installer of the form switch's table.
void InstallFlyerControlOther(PlayerObject* player);

// Action slot 2: flying and standing.
void FlyerOtherFlightFollow();
void FlyerOtherGroundFollow();
// Control slot 4: the vertical step of one frame on the ground, and the empty routine it hands back to.
void FlyerOtherVerticalStep();
void FlyerOtherSlot4Idle();

// Control slot 0.
void FlyerOtherStatusDispatch();
// Action slot 0: the attack.
void FlyerOtherAttackStart();
void FlyerOtherAttack();
void FlyerOtherAttackEnd();
// Action slot 2: the sequences the dispatcher starts.
void FlyerOtherDeath();
void FlyerOtherBoarding();
void FlyerOtherGetOff();
