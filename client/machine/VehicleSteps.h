#pragma once

#include <cstdint>

#include "client/player/HumanFormSteps.h"
#include "client/player/PlayerObject.h"

// What the ground vehicle's routines of both sides share beside the running player, the frame time, the
// area and the input of the human form's steps: the motion numbers, the motion calls on the machine model
// (without one they do nothing and a slot plays no motion), the states in action slots 2 and 0 of layer 1,
// and the status rows both dispatchers have.
namespace vehicle {

using humanform::Consume;
using humanform::FrameTime;
using humanform::Held;
using humanform::InGroundArea;
using humanform::Self;
using humanform::Steering;

constexpr int kLayer = PlayerObject::kMachineLayer;
// Slot 4 carries the weapon layer's motions.
constexpr std::uint32_t kWeaponSlot = 4;

// Slot 0: standing, driving, braking, the edge turns and the spins.
constexpr std::int32_t kGroundStand = 82, kSpaceStand = 0, kForward = 84, kReverse = 94, kHardBrake = 96;
constexpr std::int32_t kEdgeRight = 88, kEdgeLeft = 89, kEdgeAbout = 90, kSpinRight = 91, kSpinLeft = 92;
// Slot 0: the sequences.
constexpr std::int32_t kDigStart = 133, kDigLoop = 134, kDigEnd = 136, kDigRest = 132;
constexpr std::int32_t kBoardGround = 163, kBoardSpace = 6, kGetOffGround = 161, kGetOffSpace = 4;
// Slot 4: the weapon.
constexpr std::int32_t kRaise = 133, kFire = 135, kLower = 136, kLowered = 132;

std::int32_t Playing(const PlayerObject& player, std::uint32_t slot = 0);
// The slot plays the motion from the start time, looping when loop is 1.
void Play(PlayerObject& player, std::int32_t motion, std::uint32_t slot = 0, std::int32_t loop = 1,
          float time = 0.0f);
// Slot 0 plays the motion unless it plays it already.
void PlayIfOther(PlayerObject& player, std::int32_t motion);
void StopSlotFour(PlayerObject& player);
// The playback speed of slot 0 this frame.
void SetSpeed(PlayerObject& player, float speed);
// The standing motion of the area.
void PlayStand(PlayerObject& player);
// A drive motion on slot 0 (its clock carried over from the other one) at the playback speed
// rate / reference; a reference speed of 0 leaves the speed alone.
void PlayDriveMotion(PlayerObject& player, std::int32_t motion, float rate, float reference);

// Action slot 2 (the movement or sequence state) or 0 (the weapon) takes the state, value 0.
void Install(PlayerObject& player, PlayerRoutine state);
void InstallWeapon(PlayerObject& player, PlayerRoutine state);
std::int32_t StateValue(const PlayerObject& player);
void SetStateValue(PlayerObject& player, std::int32_t value);

// The installers' common part: the standing motion of the area and the model's motion entries 7, 8, 9 and
// 13 as slots 1 to 4.
void StartVehicleMotions(PlayerObject& player);
// The model's reference speeds of the forward and the reverse drive motion, and its turn factor.
float ForwardReference(const PlayerObject& player);
float BackwardReference(const PlayerObject& player);
float TurnFactor(const PlayerObject& player);

// Both sides look for the shooter of a hit among the other players only (MachineStatusRows.h).
constexpr int kShooters = 1;

// The sequences both sides run, with the differences of the side: the own vehicle's pilot waits (input
// cleared, the control state held) and its excavation stops the vehicle; another player's vehicle follows
// its motions' root while boarding and getting off, its get-off ends by itself and its destruction takes
// the chain explosion along.
struct VehicleSide {
    bool own;
    PlayerRoutine stand;
    PlayerRoutine weaponIdle;
    PlayerRoutine excavate;
};
void RunDeath(const VehicleSide& side);
void RunBoarding(const VehicleSide& side);
void RunGetOff(const VehicleSide& side);
void RunExcavation(const VehicleSide& side);
// 1 when the cache reports the player excavating and the excavation was started, else 0.
int CheckExcavation(const VehicleSide& side);

}  // namespace vehicle
