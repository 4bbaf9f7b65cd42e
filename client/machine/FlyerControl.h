#pragma once

#include <cstdint>

class PlayerObject;

// The own player's flying machine (IDLink kind 4): a layer-1 control set whose action slot 2 holds the
// movement state and slot 0 the weapon state. Every routine works on the player of the running TCB. A
// machine of template kind 3 is a shuttle: it gets the shuttle's scripted states instead of the flight
// states.

// Puts the own and the other players' installers into the form switch's table.
void RegisterFlyerControlSets();
void InstallFlyerControlOwn(PlayerObject* player);

// Control slots: 0 the status dispatcher, 2 the frame step, 4 the flight step (the landed move while a
// ground state runs in a ground area).
void FlyerOwnStatusDispatch();
void FlyerOwnFrameStep();
void FlyerOwnFlightStep();
void FlyerOwnLandedMove();

// Action slot 2: cruising.
void FlyerOwnGroundCruise();
void FlyerOwnSpaceCruise();
void FlyerOwnSpaceAutoCruise();
void FlyerOwnSpaceAutoArrive();
// Action slot 2: the autopilot over a ground area.
void FlyerAutoCruiseStart();
void FlyerAutoCruiseClimb();
void FlyerAutoCruiseFly();
void FlyerAutoCruiseLand();
// Action slot 2: on the ground, lifting off, hovering and flying low.
void FlyerOwnLandedIdle();
void FlyerOwnTaxi();
void FlyerOwnLiftOff();
void FlyerOwnLiftOffClimb();
void FlyerOwnLowFlight();
void FlyerOwnTouchDown();
void FlyerOwnTouchDownWait();
void FlyerOwnHoverStart();
void FlyerOwnHover();
void FlyerOwnHoverFromFlight();
void FlyerOwnDescendFromFlight();
void FlyerOwnDescend();
void FlyerOwnSettleWait();
void FlyerOwnHoverExit();
void FlyerOwnHoverExitWait();
// Action slot 2: the sequences the dispatcher starts.
void FlyerOwnDeath();
void FlyerOwnBoarding();
void FlyerOwnArrival();
void FlyerOwnGetOff();

// Action slot 0: the weapon.
void FlyerWeaponIdle();
void FlyerWeaponRaise();
void FlyerWeaponAim();
void FlyerWeaponLower();

// True for a machine of template kind 3 (the shuttles 400019 and 400020).
bool IsShuttle(const PlayerObject& player);
