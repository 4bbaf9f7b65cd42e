#pragma once

#include <cstdint>

#include "client/model/objdata/ControlInput.h"
#include "client/player/HumanFormSteps.h"
#include "client/player/PlayerObject.h"

// What the own flying machine's routines share besides the running player, the frame time, the area and
// the input (those of the human form): the motion slot 0 of the machine model, the two action slots of
// layer 1 and the approach of a speed to a value. Without a machine model slot 0 reads as playing no
// motion (-1) and the motion calls do nothing.
namespace flyer {

using humanform::FrameTime;
using humanform::Held;
using humanform::InGroundArea;
using humanform::Self;
using humanform::Steering;

constexpr int kLayer = PlayerObject::kMachineLayer;

// The actions the flying machine reads.
constexpr std::uint32_t Roll_Left = ControlInput::Roll_Left, Roll_Right = ControlInput::Roll_Right;
constexpr std::uint32_t Move_Front = ControlInput::Move_Front, Move_Back = ControlInput::Move_Back;
constexpr std::uint32_t Move_Up = ControlInput::Move_Up, Move_Down = ControlInput::Move_Down;
constexpr std::uint32_t Jump = ControlInput::Jump, Accel = ControlInput::Accel;
constexpr std::uint32_t Lock_On = ControlInput::Lock_On, Fire = ControlInput::Fire;
constexpr std::uint32_t Mouse_Steer = ControlInput::Mouse_Steer;

// The machine model's motions the own and the other players' sets share: standing, taxiing, the lift-offs
// (plain and, for machines with flag value 2, the alternative), the approaches and touch-downs, and the
// boarding and get-off.
constexpr std::int32_t kStand = 82, kTaxi = 84, kTaxiBack = 94;
constexpr std::int32_t kHoverStart = 106, kHover = 107, kHoverExit = 108;
constexpr std::int32_t kHoverEnter = 111, kDescend = 112, kSettle = 113;
constexpr std::int32_t kLiftOff = 116, kLiftOffClimb = 117, kLiftOffEnd = 118;
constexpr std::int32_t kApproach = 120, kApproachLow = 121, kTouchDown = 122;
constexpr std::int32_t kBoard = 163, kGetOff = 161, kGetOffDone = 162;

std::int32_t Playing(const PlayerObject& player);
// Slot 0 cross-fades into the motion from its start.
void Play(PlayerObject& player, std::int32_t motion);
// The same, when slot 0 does not play it already.
void PlayIfOther(PlayerObject& player, std::int32_t motion);
void StopSlotFour(PlayerObject& player);
// Slot 0 taxis in the motion at the playback speed of the ground speed; a reference speed of 0 leaves the
// speed alone. Between the two taxi motions the clock keeps running.
void TaxiMotion(PlayerObject& player, std::int32_t motion, float speed, float reference);

// Action slot 2 (the movement state) or 0 (the weapon) takes the state, value 0.
void Install(PlayerObject& player, PlayerRoutine state);
void InstallWeapon(PlayerObject& player, PlayerRoutine state);
std::int32_t StateValue(const PlayerObject& player);
void SetStateValue(PlayerObject& player, std::int32_t value);

// value moved toward target by rate x dt, never past it.
void Approach(float& value, float target, float rate);
// The steering vector's x (the vertical cursor offset) reads 0 for the routines after this one.
void DropPitchInput();
void ClearUnlatchedInput();
// The rotation blended toward its pure heading by min(t, 1).
void Level(PlayerObject& player, float t);
// The turn scale of the frame: the model's turn rate x the load's speed factor.
float TurnScale(const PlayerObject& player);

// Where the autopilot flies to, seen from the machine: the distance and its direction, across the ground
// alone when asked (zero when the destination is reached or lies straight below).
struct AutoPilotLeg {
    double distance = 0.0;
    tagQN_3DVECTOR direction;
};
AutoPilotLeg LegToDestination(const PlayerObject& player, bool horizontal);

}  // namespace flyer
