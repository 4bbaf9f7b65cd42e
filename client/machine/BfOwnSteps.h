#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "client/machine/BfMotions.h"
#include "client/player/HumanFormSteps.h"
#include "client/player/PlayerObject.h"
#include "qn/math/QnMath.h"

class ModelObject;

// What the own Battle Frame's routines share beside the player, area and input of the human form's steps:
// the motion calls on the machine model (without one they do nothing and a slot plays no motion), the body
// state in action slot 2 of layer 1, and the velocity rules.
namespace bfown {

using humanform::AnyHeld;
using humanform::Consume;
using humanform::FrameTime;
using humanform::Held;
using humanform::InGroundArea;
using humanform::InSpaceArea;
using humanform::Self;
using humanform::Steering;

std::int32_t Playing(const PlayerObject& player, std::uint32_t slot = 0);
bool PlayingAny(const PlayerObject& player, std::initializer_list<std::int32_t> motions);
bool PlayingIn(const PlayerObject& player, std::int32_t first, std::int32_t last, std::uint32_t slot = 0);
bool PlayingAnyOn(const PlayerObject& player, std::uint32_t slot,
                  std::initializer_list<std::int32_t> motions);
// On the ground: heightAboveGround at most kLandedHeight.
bool Landed(const PlayerObject& player);
float SlotTime(const PlayerObject& player, std::uint32_t slot);
// The slot plays the motion from the start time; keepPhase continues slot 0's clock.
void Request(PlayerObject& player, std::int32_t motion, std::int32_t keepPhase = 0, float time = 0.0f,
             std::uint32_t slot = 0);
// The same, unless slot 0 plays the motion already.
void RequestIfNeeded(PlayerObject& player, std::int32_t motion, std::int32_t keepPhase = 0);
void SetSpeed(PlayerObject& player, float speed);
void SetWeight(PlayerObject& player, float weight);
// The blend motion of slot 0 (started only when another is loaded) at the weight.
void Blend(PlayerObject& player, std::int32_t motion, float weight);

// Action slot 2 of layer 1 takes the state, its phase 0.
void Install(PlayerObject& player, PlayerRoutine state);
std::int32_t Phase(const PlayerObject& player);
void SetPhase(PlayerObject& player, std::int32_t phase);
void SetMovementCode(PlayerObject& player, std::uint8_t code);
void SetStanceCode(PlayerObject& player, std::uint8_t code);
void SetWeaponCode(PlayerObject& player, std::uint8_t code);

// Action slot 0 of layer 1 takes the weapon state, its phase 0; action slot 1 the shield's.
void InstallWeapon(PlayerObject& player, PlayerRoutine state);
std::int32_t WeaponPhase(const PlayerObject& player);
void SetWeaponPhase(PlayerObject& player, std::int32_t phase);
void EmptyShieldSlot(PlayerObject& player);
bool HandWeaponReady(const PlayerObject& player);
// The slot starts the motion from its beginning; both arm slots start it.
void PlaySlot(PlayerObject& player, std::uint32_t slot, std::int32_t motion);
void HoldArms(PlayerObject& player, std::int32_t motion);
// The arms take their rest for the weapon in hand (the left one only while no shield motion plays) and the
// aim's weight is 0.
void RestArms(PlayerObject& player);
// Entry 0 of poseHistory (made when missing): the aim transform of the upper body.
tagQN_3DRST& AimTransform(PlayerObject& player);
bool HasFlag(const PlayerObject& player, std::uint32_t flags);
bool AnyMoveHeld();
bool AnyEdgeHeld();

// y, then x, and with withZ z, moved toward 0 by step without crossing it.
void DecayVectorTowardZero(tagQN_3DVECTOR& vector, float step, int withZ);
// value moved toward target by step without passing it.
void MoveToward(float& value, float target, float step);

// The axis the horizontal velocity runs along most: forward when |forward| >= |side|.
struct Dominant {
    bool forwardAxis;
    float speed;  // the dominant component
};
Dominant DominantAxis(const tagQN_3DVECTOR& velocity);
// The motion of the dominant direction: forward, back, right or left; a zero component counts as forward
// or right unless zeroIsForward is false.
std::int32_t ByDominantDirection(const tagQN_3DVECTOR& velocity, std::int32_t forward, std::int32_t back,
                                 std::int32_t right, std::int32_t left, bool zeroIsForward = true);

// Boosts and dashes: the direction of the first move action held (null for none), whether slot 0 plays
// a motion of the direction's set, the steered motion of the set, and the blend weight a boost leaves
// when it ends after boostTime seconds.
const BoostMotions* HeldBoostDirection(const std::array<BoostMotions, 4>& sets);
bool PlaysBoostMotionOf(const PlayerObject& player, const BoostMotions& set);
std::int32_t SteeredBoostMotion(const BoostMotions& set, const tagQN_3DVECTOR& steering);
float BoostEndWeight(float boostTime);

// The base motion of the jump the held move actions choose: left, else right, else back, else forward.
std::int32_t HeldJumpBase();

// The two one-frame routines of the walking frames go into control slots 3 and 4.
void WalkingTurnAndMoveThisFrame(PlayerObject& player);

}  // namespace bfown
