// Another player's Battle Frame leaving the ground, boosting, sliding and moving in space: the checks that
// start these states and the states of action slot 2, which feed the vertical follow speed into
// localVelocity and, in the jump, let the motion's root translation carry the machine.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/BfOtherControl.h"
#include "client/machine/BfOwnSteps.h"
#include "client/model/ModelObject.h"
#include "client/player/MachineDust.h"
#include "client/player/MotionGeometry.h"

using namespace bfown;
using namespace bfother;

namespace {

// Shows the larger moves of the server pose as jumps, boosts, slides and flight. A check looks at
// flags, the distance to the server pose or the height above ground, and installs the matching
// state in action slot 2; the caller must then return, because the slot no longer belongs to it.
// The states pick most motions from tables by the direction of the target, worked out anew each
// frame, and go back to BfOtherMoveDispatch or over to one another when the move is done or a
// check asks for it.
constexpr std::uint32_t kSlideFlag = 0x2000;
constexpr std::uint8_t kBoostingFrame = 0x2, kSlidingFrame = 0x10;
constexpr float kJumpUpHeight = 4.0f;
constexpr float kApproachHeight = 10.0f;
constexpr float kSlideSquare = 2.0f;
constexpr float kStandDistanceSq = 0.25f, kFarDistanceSq = 100.0f;
constexpr float kCos30 = 0.8660254f;
constexpr float kDeg20 = 0.3490658f, kDeg70 = 1.2217305f, kDeg160 = 2.792527f;
constexpr std::int32_t kJumpPhaseTakeOff = 0, kJumpPhaseInAir = 1, kJumpPhaseRising = 10,
                       kJumpPhaseAirborne = 20, kJumpPhaseApproach = 30;
constexpr std::int32_t kSlideStart = 155, kSlideAhead = 156, kSlideEnd = 157, kSlideLeft = 158,
                       kSlideRight = 159;

// Rows by direction: ahead (1), behind (2), +x (4), -x (8).
int Row(int direction) {
    switch (direction) {
        case 2:
            return 1;
        case 4:
            return 2;
        case 8:
            return 3;
        default:
            return 0;
    }
}

// The order of the rows is that of Row(); the boost tables below follow it too.
constexpr std::int32_t kJumpBases[] = {kJumpForward, kJumpBack, kJumpRight, kJumpLeft};

struct JumpMotions {
    std::int32_t start, ascent, descent, landing;
};
JumpMotions JumpOf(int direction) {
    const std::int32_t b = kJumpBases[Row(direction)];
    return {b, b + kRise, b + kFallOffset, b + kTouchdown};
}

// All four directions are tried, because the direction can change in mid-jump while the motion of
// the old one is still playing.
bool PlayingAscent(const PlayerObject& player) {
    for (const std::int32_t b : kJumpBases)
        if (Playing(player) == b + kRise) return true;
    return false;
}
bool PlayingDescent(const PlayerObject& player) {
    for (const std::int32_t b : kJumpBases)
        if (Playing(player) == b + kFallOffset) return true;
    return false;
}
bool PlayingTakeOff(const PlayerObject& player) {
    for (const std::int32_t b : kJumpBases)
        if (Playing(player) == b || Playing(player) == b + kTakeOff) return true;
    return false;
}

struct GroundBoost {
    std::int32_t start, loop;
};
constexpr GroundBoost kGroundBoosts[] = {{48, 49}, {55, 56}, {68, 69}, {62, 63}};
struct SpaceBoost {
    std::int32_t start, loop, next, cruise;
};
constexpr SpaceBoost kSpaceBoosts[] = {
    {48, 49, 52, 104}, {55, 56, 59, 112}, {68, 69, 69, 120}, {62, 63, 63, 128}};

bool Boosting(const PlayerObject& player) { return (player.frameFlags & kBoostingFrame) != 0; }

bool WithinSlideSquare(const tagQN_3DVECTOR& d) {
    // A square in the ground plane, with the height left out: 1.9 units off on both axes is
    // inside, exactly 2 on one axis is outside.
    return d.x > -kSlideSquare && d.x < kSlideSquare && d.y > -kSlideSquare && d.y < kSlideSquare;
}

bool SlideGoesOn(const PlayerObject& player) {
    return (player.frameFlags & kSlidingFrame) != 0 && WithinSlideSquare(ToServer(player, false));
}

}  // namespace

int BfOtherCheckJump(int mode) {
    PlayerObject& player = Self();
    if (InSpaceArea() || !HasFlag(player, kCanJump)) return 0;
    // Only mode 0 can take off: a server pose 5 units up then starts a jump, while the slide's
    // mode 1 reacts only to the machine's own height above the ground.
    if (mode == 0 && ToServer(player, false).z > kJumpUpHeight) {
        Enter(player, BfOtherJumpState, kJumpPhaseTakeOff);
        return 1;
    }
    if (player.heightAboveGround > kFallHeight) {
        Enter(player, BfOtherJumpState, kJumpPhaseInAir);
        return 1;
    }
    return 0;
}

int BfOtherCheckBoost() {
    PlayerObject& player = Self();
    if (!HasFlag(player, kCanDash) || !Boosting(player)) return 0;
    if (InGroundArea()) {
        Install(player, BfOtherGroundBoostState);
        player.localVelocity.z = 0.0f;
    } else {
        Install(player, BfOtherSpaceMoveState);
    }
    player.boostTime = 0.0f;
    return 1;
}

int BfOtherCheckSlide() {
    PlayerObject& player = Self();
    if (!InGroundArea() || !HasFlag(player, kSlideFlag) || !SlideGoesOn(player)) return 0;
    Install(player, BfOtherSlideState);
    return 1;
}

void BfOtherJumpState() {
    PlayerObject& player = Self();
    if (InSpaceArea()) {
        Install(player, BfOtherSpaceMoveState);
        return;
    }
    // An answer of 1 means that another state is in the slot, so a phase set after it would hit
    // that state.
    if (BfOtherCheckBoost()) return;
    const JumpMotions jump = JumpOf(ClassifyTargetDirection(player));
    const float rise = player.displacement.z;
    switch (Phase(player)) {
        case kJumpPhaseTakeOff:
            // The motion's root translation does the lifting in the take-off, so no follow speed
            // may be added to it.
            player.localVelocity.z = 0.0f;
            Request(player, jump.start);
            SetPhase(player, kJumpPhaseRising);
            break;
        case kJumpPhaseInAir:
            player.localVelocity.z = rise;
            Request(player, rise > 0.0f ? jump.ascent : jump.descent);
            SetPhase(player, kJumpPhaseAirborne);
            break;
        case kJumpPhaseRising:
            if (PlayingAscent(player))
                SetPhase(player, kJumpPhaseAirborne);
            else
                EmitMachineDust(&player);
            // The take-off's root translation lifts the machine.
            MoveByMotionThisFrame(player);
            break;
        case kJumpPhaseAirborne:
            player.localVelocity.z = rise;
            if (rise <= 0.0f) {
                // Falling or level: above 10 units the descent plays on, at 10 or below the
                // approach phase waits for the ground.
                if (player.heightAboveGround <= kApproachHeight)
                    SetPhase(player, kJumpPhaseApproach);
                else if (PlayingDescent(player))
                    RequestIfNeeded(player, jump.descent);
                else
                    Request(player, jump.descent);
            } else if (!PlayingTakeOff(player)) {
                // A machine that was descending and now rises again starts over with the take-off;
                // a take-off still playing isn't disturbed.
                if (PlayingAscent(player))
                    RequestIfNeeded(player, jump.ascent);
                else
                    Request(player, jump.start);
            }
            break;
        case kJumpPhaseApproach:
            if (player.heightAboveGround <= 0.0f) {
                Request(player, jump.landing);
                SetPhase(player, kPhaseEnd);
            } else {
                RequestIfNeeded(player, jump.descent);
            }
            break;
        default:
            EmitMachineDust(&player);
            // The standing motion in place of the landing one tells that the landing is over.
            if (Playing(player) == kGroundStand) Install(player, BfOtherMoveDispatch);
            MoveByMotionThisFrame(player);
            break;
    }
}

void BfOtherGroundBoostState() {
    PlayerObject& player = Self();
    player.boostTime = std::min(player.boostTime + FrameTime(), kBoostLongest);
    player.localVelocity.z = player.displacement.z;
    if (!Boosting(player)) {
        // The boost may end high up; standing is asked for only when the check has not started a
        // jump or a fall.
        if (!BfOtherCheckJump(0)) {
            Request(player, kGroundStand);
            Install(player, BfOtherMoveDispatch);
        }
        return;
    }
    const GroundBoost& boost = kGroundBoosts[Row(ClassifyTargetDirection(player))];
    // Only the current direction's pair counts, so a change of direction starts the new
    // direction's motion and the time anew.
    if (!PlayingAny(player, {boost.start, boost.loop})) {
        Request(player, boost.start);
        player.boostTime = 0.0f;
    }
}

void BfOtherSpaceMoveState() {
    PlayerObject& player = Self();
    player.boostTime = std::min(player.boostTime + FrameTime(), kBoostLongest);
    const tagQN_3DVECTOR d = ToServer(player, false);
    const float distanceSq = d.Dot(d);
    const SpaceBoost& boost = kSpaceBoosts[Row(ClassifyTargetDirection(player))];
    if (Boosting(player) || distanceSq > kFarDistanceSq) {
        const tagQN_3DVECTOR e = player.rotationDelta.ToEuler();
        const float A = std::abs(e.x), B = std::abs(e.y), C = std::abs(e.z);
        // x is pitch, y roll and z yaw, in radians. With little roll, a yaw of -90 degrees gives
        // motion 31, one of 170 degrees 36, and a pitch of 170 degrees with a small yaw 37.
        if ((C > kDeg70 || A > kDeg160) && B < kDeg20) {
            Request(player, C > kDeg160 ? 36 : A > kDeg160 ? 37 : e.z >= 0.0f ? 30 : 31);
            Install(player, BfOtherSpaceTurnWait);
            CarryByMotion(player);
        } else if (!PlayingAny(player, {boost.start, boost.loop, boost.next})) {
            Request(player, boost.start);
            player.boostTime = 0.0f;
        } else if (Playing(player) == boost.loop) {
            Request(player, boost.next);
            player.boostTime = 0.0f;
        }
    } else if (distanceSq < kStandDistanceSq) {
        Request(player, kSpaceStand);
        Install(player, BfOtherMoveDispatch);
    } else {
        RequestIfNeeded(player, boost.cruise);
    }
}

void BfOtherSpaceTurnWait() {
    PlayerObject& player = Self();
    const std::int32_t motion = Playing(player);
    if (motion == kSpaceStand || motion == kGroundStand ||
        (motion >= kBrakeForward && motion <= kBrakeRight)) {
        const tagQN_3DVECTOR d = ToServer(player, false);
        Install(player, d.Dot(d) <= kStandDistanceSq ? BfOtherMoveDispatch : BfOtherSpaceMoveState);
    }
    // Asked for again every frame, since the routines last for one; on the last frame it lets the
    // turn finish with the motion.
    CarryByMotion(player);
}

void BfOtherSlideState() {
    PlayerObject& player = Self();
    const Heading heading = RemainingHeading(player);
    if (BfOtherCheckJump(1) || BfOtherCheckBoost()) return;
    switch (Phase(player)) {
        case kPhaseStart:
            Request(player, kSlideStart);
            SetPhase(player, kPhaseRun);
            break;
        case kPhaseRun: {
            const bool sliding = PlayingAny(player, {kSlideAhead, kSlideLeft, kSlideRight});
            if (SlideGoesOn(player)) {
                // A heading 45 degrees off has cosine 0.707, below kCos30, and leans the slide to
                // that side; within 30 degrees a side slide goes back to straight ahead.
                if (heading.cosine >= kCos30 || !sliding) {
                    // A slide still starting is left alone.
                    if (PlayingAny(player, {kSlideLeft, kSlideRight})) Request(player, kSlideAhead);
                } else {
                    RequestIfNeeded(player, heading.side <= 0.0f ? kSlideLeft : kSlideRight);
                }
            } else if (sliding) {
                // A slide called off during its start motion waits until a sliding motion plays,
                // and only then gets the end motion.
                Request(player, kSlideEnd);
                SetPhase(player, kPhaseEnd);
            }
            break;
        }
        default:
            if (Playing(player) == kGroundStand) {
                Request(player, kGroundStand);
                Install(player, BfOtherMoveDispatch);
            }
            break;
    }
}
