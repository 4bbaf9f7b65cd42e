#pragma once

#include <array>
#include <cstdint>

// The numbers the own Battle Frame's states work with: the machine record's flag bits, the motion
// numbers of slot 0 and the speeds of its movement rules.
namespace bfown {

// Bits of machineFlags.
enum MachineFlag : std::uint32_t {
    kAreaSlots = 0x1,     // motion slots 1 and 2 follow the area
    kDrive = 0x2,         // drive locomotion
    kGlideA = 0x4,        // glide locomotion
    kGlideB = 0x8,        // glide locomotion
    kCanJump = 0x100,     // jumps and falls
    kCanDash = 0x800,     // the ground dash
    kSideMove = 0x1000,   // side movement
    kHasStance = 0x2000,  // the stance
    kGlide = kGlideA | kGlideB,
};

// The input action that enters and leaves the stance.
constexpr std::uint32_t Stance_Toggle = 12;

// Codes of frameFlags: bits 0-2 movement, 3-5 stance.
constexpr std::uint8_t kMovementBoost = 2;
constexpr std::uint8_t kStanceHeld = 2;

// Phases of the states that have them, in action slot 2's value.
constexpr std::int32_t kPhaseStart = 0, kPhaseRun = 10, kPhaseEnd = 99;

// Standing and the weapon.
constexpr std::int32_t kGroundStand = 82, kSpaceStand = 0;
constexpr std::int32_t kWeaponRest = 132, kWeaponRaised = 133, kWeaponRaisedLast = 135, kWeaponLower = 136;
constexpr std::int32_t kHandWeaponFirst = 139, kHandWeaponLast = 143;
// The motion-table entries that become motion slots 1 to 6.
constexpr std::array<std::uint32_t, 6> kExtraSlotEntries{7, 8, 9, 13, 14, 15};
// Slot 4 carries the weapon layer's motion, slots 5 and 6 the arms' hold poses.
constexpr std::uint32_t kWeaponSlot = 4, kLeftArmSlot = 5, kRightArmSlot = 6;

// The weapon layer: the hand weapon's rest and swing (wind-up, strike, follow, end, follow-through), the
// gestures from 169, the shield's raise, hold, block, lower, and the rush of a hand attack.
constexpr std::int32_t kHandWeaponRest = 138, kSwingWindUp = 139, kSwingStrike = 140, kSwingFollow = 141,
                       kSwingEnd = 142, kComboFollowThrough = 143;
constexpr std::int32_t kFirstGesture = 169, kLastGesture = 175, kGestureCount = 7;
constexpr std::int32_t kShieldLower = 38, kShieldRaise = 39, kShieldHold = 40, kShieldBlock = 41,
                       kShieldDown = 42;
constexpr std::int32_t kRushForward = 48, kRushBoost = 49, kAirRushBlend = 52;
// Codes of frameFlags' bits 6-7.
constexpr std::uint8_t kWeaponIdleCode = 0, kWeaponBusyCode = 1;

// The stance.
constexpr std::int32_t kStanceEnter = 155, kStanceHold = 156, kStanceLeave = 157, kStanceLeft = 158,
                       kStanceRight = 159;
constexpr float kSlowestPlayback = 0.3f;

// The edge motions by the first edge action held, in the order Edge_Right, Edge_Left, Edge_Bottom, Edge_Top.
struct EdgeMotions {
    std::uint32_t action;
    std::int32_t ground, space, walking, spaceMove;
};

// Walking.
constexpr std::int32_t kWalkForward = 84, kRunForward = 85, kWalkBack = 94, kRunBack = 95, kWalkRight = 78,
                       kRunRight = 79, kWalkLeft = 80, kRunLeft = 81, kDriveForward = 86, kDriveBack = 87,
                       kTurnBlendLeft = 148, kTurnBlendRight = 149;
// A request on slot 0 keeps the phase of one of these.
constexpr std::array<std::int32_t, 12> kGaitMotions{84, 85, 94, 95, 78, 79, 80, 81, 86, 87, 148, 149};
constexpr float kOverspeedLimit = 40.0f, kGlideOverspeedLimit = 60.0f;
constexpr float kSideSpeedShare = 0.7f;
constexpr float kGlideCruise = 10.0f, kGlideBackShare = 0.5f;
constexpr float kDriveBlendWeight = 0.5f;

// The ground: turning in place, the slide and the dash.
constexpr std::int32_t kTurnRight = 91, kTurnLeft = 92;
constexpr float kSlideDecay = 80.0f, kSlideFullWeight = 30.0f;
constexpr float kBoostLongest = 5.0f, kBoostFadeStart = 2.0f, kBoostFadeEnd = 3.0f;
constexpr float kSteerDeadZone = 0.3f;

// A dash or boost direction's motions; -1 where the direction has none. The dash skips the members in
// passing: they are not steered.
struct BoostMotions {
    std::uint32_t action;
    std::int32_t start, straight, left, right, up, down;
    std::array<std::int32_t, 2> passing;
};

// Outside ground areas.
constexpr std::int32_t kRollLeft = 7, kRollRight = 8, kPitchUp = 9, kPitchDown = 10, kYawLeft = 11,
                       kYawRight = 12, kDriftStart = 1;
constexpr float kDriftShare = 0.3f, kSpaceCoastRate = 3.0f;

// Jumps: base motions b, with b + 1 take-off, b + 2 rise, b + 4 fall, b + 5 touchdown, b + 6 recovery.
constexpr std::int32_t kJumpForward = 100, kJumpBack = 108, kJumpRight = 116, kJumpLeft = 124;
constexpr std::int32_t kTakeOff = 1, kRise = 2, kFallOffset = 4, kTouchdown = 5, kRecovery = 6;
// The air brakes against a forward, back, left and right jump (also the space drift blends).
constexpr std::int32_t kBrakeForward = 74, kBrakeBack = 75, kBrakeLeft = 76, kBrakeRight = 77;
constexpr float kFallHeight = 5.0f, kLandedHeight = 0.1f;
constexpr float kTakeOffAngle = 0.69813168f;
constexpr float kSideJumpShare = 0.7f;
constexpr float kJumpBrake = 80.0f, kAirBrake = 50.0f, kRiseEnds = 2.0f;

// stateAccum fills at this rate to its top.
constexpr float kAccumRate = 0.5f, kAccumTop = 2.0f;

}  // namespace bfown
