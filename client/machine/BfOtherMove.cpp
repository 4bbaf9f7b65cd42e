// Another player's Battle Frame standing, turning and walking: the dispatcher of action slot 2 chooses
// the motions that show how the machine follows the server pose; turns let the motion carry it.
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

// Chooses what a machine near its server pose shows, and how it walks to one farther off. The
// dispatcher splits by area, tries the jumps, slides and boosts that apply there, and compares the
// distance and rotation left with small thresholds; inside them the body stands or follows the
// upper body. Small turns only play a motion while the follow step does the turning, but large
// ones go to a wait state and let the motion's root rotation turn the machine. Walking picks a
// gait by direction and flat follow speed and hands back to the dispatcher on arrival.
constexpr float kStandDistanceSq = 0.25f;
// A heading difference of about 2.3 degrees turns the machine.
constexpr float kTurnAngle = 0.04f;
constexpr float kCos82 = 0.1339746f, kCos30 = 0.8660254f, kCos150 = -0.8660254f;
constexpr float kDeg20 = 0.3490658f, kDeg70 = 1.2217305f, kDeg160 = 2.792527f;
constexpr std::int32_t kTurnAboutSide = 88, kTurnOtherSide = 89, kTurnAbout = 90;
constexpr std::int32_t kAimStance = 133, kAimStanceLast = 135, kAimStanceEnd = 136;
constexpr std::int32_t kSideFlag = 0x1000;

bool Aiming(const PlayerObject& player) { return player.aimWeight > 0.0f && player.aimWeight <= 1.0f; }

// The whole body takes over the upper body's action at the same time.
void FollowUpperBody(PlayerObject& player, std::int32_t action) {
    Request(player, action, 0, SlotTime(player, kWeaponSlot));
}

void GroundTurn(PlayerObject& player) {
    const Heading heading = RemainingHeading(player);
    // 100 degrees to the right give cosine -0.17 and a side above 0: kTurnAboutSide, carried by
    // the motion. 45 degrees give 0.71 and a turning motion beside the follow step; 10 degrees
    // give 0.98, and the machine just stands while the step turns it.
    if (heading.cosine < kCos82) {
        const std::int32_t motion = heading.cosine < kCos150 ? kTurnAbout
                                    : heading.side > 0.0f    ? kTurnAboutSide
                                                             : kTurnOtherSide;
        Request(player, motion);
        Install(player, BfOtherTurnState);
        // Asked for in this frame already, else the follow step would turn the machine once more
        // in place of the motion.
        CarryByMotion(player);
    } else if (heading.cosine < kCos30) {
        if (HasFlag(player, kDrive) && !HasFlag(player, kGlide)) {
            RequestIfNeeded(player, kDriveForward);
            Blend(player, heading.side > 0.0f ? kTurnBlendRight : kTurnBlendLeft, 1.0f);
        } else {
            RequestIfNeeded(player, heading.side > 0.0f ? kTurnRight : kTurnLeft);
        }
    } else {
        RequestIfNeeded(player, kGroundStand);
    }
}

// The large turns in space, for a large yaw or pitch with little roll; false when there is none.
bool SpaceLargeTurn(PlayerObject& player, const tagQN_3DVECTOR& e, std::int32_t about, std::int32_t flip,
                    PlayerRoutine wait) {
    const float A = std::abs(e.x), B = std::abs(e.y), C = std::abs(e.z);
    // Yaw over 70 degrees or pitch over 160, with roll under 20. A yaw over 160 wins over a pitch
    // of that size; in the remaining cases the sign of the yaw picks the side.
    if (!((C > kDeg70 || A > kDeg160) && B < kDeg20)) return false;
    const std::int32_t motion = C > kDeg160 ? about : A > kDeg160 ? flip : e.z >= 0.0f ? 30 : 31;
    Request(player, motion);
    Install(player, wait);
    CarryByMotion(player);
    return true;
}

void SpaceDrift(PlayerObject& player, const tagQN_3DVECTOR& e) {
    const float A = std::abs(e.x), B = std::abs(e.y), C = std::abs(e.z);
    std::int32_t motion = kSpaceStand;
    // Roll is shown first, even beside a larger pitch or yaw; between those two the larger one
    // counts. Only the picture is chosen here, as BfOtherRotateStep does the turning.
    if (B > kTurnAngle)
        motion = e.y > 0.0f ? kRollRight : kRollLeft;
    else if (A > kTurnAngle && A > C)
        motion = e.x > 0.0f ? kPitchUp : kPitchDown;
    else if (C > kTurnAngle && C > A)
        motion = e.z >= 0.0f ? kYawLeft : kYawRight;
    RequestIfNeeded(player, motion);
}

void GroundDispatch(PlayerObject& player) {
    // Flat, so that a height difference alone never starts a walk; that is left to the jump check.
    const tagQN_3DVECTOR d = ToServer(player, true);
    const tagQN_3DVECTOR e = player.rotationDelta.ToEuler();
    if (!BfOtherCheckJump(0)) {
        // Beyond half a unit the walk state takes over and makes its own boost check; the slide
        // and the boost are tried from here only when the machine is nearer.
        if (d.Dot(d) > kStandDistanceSq) {
            Install(player, BfOtherGroundWalkState);
        } else if (!BfOtherCheckSlide() && !BfOtherCheckBoost()) {
            if (e.z > kTurnAngle || e.z < -kTurnAngle)
                GroundTurn(player);
            else
                StandWithUpperBody(player, kGroundStand);
        }
    }
    // A space stand left in slots 1 and 2 is stopped here, motion -1 emptying the slot;
    // SpaceDispatch puts it back.
    if (!HasFlag(player, kAreaSlots)) return;
    for (const std::uint32_t slot : {1u, 2u})
        if (Playing(player, slot) == kSpaceStand) Request(player, -1, 0, 0.0f, slot);
}

void SpaceDispatch(PlayerObject& player) {
    const tagQN_3DVECTOR d = ToServer(player, false);
    const tagQN_3DVECTOR e = player.rotationDelta.ToEuler();
    if (d.Dot(d) > kStandDistanceSq) {
        Install(player, BfOtherSpaceMoveState);
    } else if (!BfOtherCheckBoost()) {
        if (std::abs(e.x) > kTurnAngle || std::abs(e.y) > kTurnAngle || std::abs(e.z) > kTurnAngle) {
            if (!SpaceLargeTurn(player, e, 32, 33, BfOtherTurnState)) SpaceDrift(player, e);
        } else {
            StandWithUpperBody(player, kSpaceStand);
        }
    }
    if (!HasFlag(player, kAreaSlots)) return;
    for (const std::uint32_t slot : {1u, 2u})
        if (Playing(player, slot) != kSpaceStand) Request(player, kSpaceStand, 0, 0.0f, slot);
}

// The speed of a motion whose reference speed is 0 is left as it is.
void PlayAtSpeed(PlayerObject& player, float speed, float reference) {
    // Moving at 6 with a reference of 4 plays the motion at 1.5 times its speed, so the steps keep
    // up with the ground.
    if (reference != 0.0f) SetSpeed(player, speed * (1.0f / reference));
}

void StandAgain(PlayerObject& player) {
    RequestIfNeeded(player, kGroundStand);
    Install(player, BfOtherMoveDispatch);
}

// Machines that glide walk with the single forward and backward motions at a speed that follows K.
void GlideWalk(PlayerObject& player, const tagQN_3DVECTOR& local, float k) {
    const ModelObject& model = *player.machineModel;
    EmitMachineDust(&player);
    const std::int32_t carry = PlayingAny(player, {kDriveForward, kDriveBack}) ? 1 : 0;
    if (k <= 0.0f) {
        StandAgain(player);
        return;
    }
    const bool back = local.y < 0.0f;
    RequestIfNeeded(player, back ? kDriveBack : kDriveForward, carry);
    PlayAtSpeed(player, k, back ? model.GetBackwardSlowSpeed() : model.GetForwardSlowSpeed());
}

struct Gait {
    std::int32_t walk, run;
    float walkSpeed, runSpeed;
    std::int32_t single;
};

Gait GaitOf(const ModelObject& model, int direction) {
    // Just the low four bits choose the row; 1 and the mixed value 3 both end in the forward row.
    switch (direction & 0xF) {
        case 8:
            return {kWalkLeft, kRunLeft, model.GetSideSlowSpeed(), model.GetSideFastSpeed(), kTurnBlendLeft};
        case 4:
            return {kWalkRight, kRunRight, model.GetSideSlowSpeed(), model.GetSideFastSpeed(),
                    kTurnBlendRight};
        case 2:
            return {kWalkBack, kRunBack, model.GetBackwardSlowSpeed(), model.GetBackwardFastSpeed(),
                    kDriveBack};
        default:
            return {kWalkForward, kRunForward, model.GetForwardSlowSpeed(), model.GetForwardFastSpeed(),
                    kDriveForward};
    }
}

}  // namespace

void bfother::StandWithUpperBody(PlayerObject& player, std::int32_t idle) {
    const std::int32_t a = Playing(player, kWeaponSlot);
    const std::int32_t b = Playing(player);
    const bool inAimStance = b >= kAimStance && b <= kAimStanceLast;
    // A follow-through is taken over only by a body that is already in the swing; otherwise the
    // body keeps what it plays.
    if (a == kComboFollowThrough) {
        if (b >= kSwingWindUp && b <= kComboFollowThrough && b != a) FollowUpperBody(player, a);
    } else if (a == idle || a == kWeaponRest || a == -1) {
        if (Aiming(player)) {
            if (!inAimStance) Request(player, kAimStance);
        } else if (inAimStance) {
            Request(player, kAimStanceEnd);
        } else if (b != kAimStanceEnd) {
            // Not reached while the end of the aiming stance plays, so that motion isn't cut off
            // by the idle one.
            RequestIfNeeded(player, idle);
        }
    } else if (a != b) {
        FollowUpperBody(player, a);
    }
}

void BfOtherMoveDispatch() {
    PlayerObject& player = Self();
    if (InGroundArea())
        GroundDispatch(player);
    else
        SpaceDispatch(player);
}

void BfOtherTurnState() {
    PlayerObject& player = Self();
    if (PlayingAny(player, {kGroundStand, kSpaceStand})) Install(player, BfOtherMoveDispatch);
    CarryByMotion(player);
}

void BfOtherResumeMove() { Install(Self(), BfOtherMoveDispatch); }

void BfOtherGroundWalkState() {
    PlayerObject& player = Self();
    const tagQN_3DVECTOR d = ToServer(player, true);
    // Done before the arrival test, so that a jump or boost isn't missed when the server pose is
    // already near.
    if (BfOtherCheckJump(0) || BfOtherCheckBoost()) return;
    if (d.Dot(d) <= kStandDistanceSq) {
        Request(player, kGroundStand);
        Install(player, BfOtherMoveDispatch);
        return;
    }
    if (!player.machineModel) return;
    const ModelObject& model = *player.machineModel;
    // displacement is already in units per second, so its flat length is the speed the gait has to
    // show.
    float k = std::hypot(player.displacement.x, player.displacement.y);
    // In the machine's own axes a negative y means that the target lies behind.
    const tagQN_3DVECTOR local = player.pose.rotation.Conjugate().Rotate(d);
    int direction = ClassifyTargetDirection(player);
    if (HasFlag(player, kGlide)) {
        GlideWalk(player, local, k);
        return;
    }
    if (HasFlag(player, kDrive)) EmitMachineDust(&player);
    // Without side movement every direction walks ahead; behind becomes 3, which takes the forward row.
    if (!HasFlag(player, kSideFlag)) direction = (direction & 0xF2) + 1;
    const std::int32_t carry = std::ranges::find(kGaitMotions, Playing(player)) != kGaitMotions.end() ? 1 : 0;
    const Gait gait = GaitOf(model, direction);
    if (k <= 0.0f) {
        StandAgain(player);
    } else if (HasFlag(player, kDrive)) {
        RequestIfNeeded(player, gait.single, carry);
    } else if (k < gait.walkSpeed) {
        // Very slow following would almost freeze the steps, so the walk is played at no less than
        // kSlowestPlayback of its speed.
        k = std::max(k, kSlowestPlayback * gait.walkSpeed);
        RequestIfNeeded(player, gait.walk, carry);
        PlayAtSpeed(player, k, gait.walkSpeed);
    } else if (k < gait.runSpeed) {
        // With a walk of 2 and a run of 6, a speed of 3 blends in a quarter of the run. The
        // divisor is above zero, since this branch needs walkSpeed <= k < runSpeed.
        RequestIfNeeded(player, gait.walk, carry);
        // The two motions blend by speed; the playback speed stays as it was.
        Blend(player, gait.run, (k - gait.walkSpeed) * (1.0f / (gait.runSpeed - gait.walkSpeed)));
    } else {
        RequestIfNeeded(player, gait.run, carry);
        PlayAtSpeed(player, k, gait.runSpeed);
    }
}
