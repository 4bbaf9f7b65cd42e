// Other players' human form: the body moves and turns toward the pose the server last reported, over the
// interpolation time that came with it, with the walking, running, turning, dashing and drifting motions
// that the remaining distance, rotation and the player's dash flag call for.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "client/model/HumanModel.h"
#include "client/player/ControlSets.h"
#include "client/player/HumanControl.h"
#include "client/player/HumanFormSteps.h"
#include "client/player/MotionGeometry.h"
#include "client/player/PlayerFormChange.h"
#include "client/player/StatusDispatch.h"

using namespace humanform;

namespace {

constexpr std::int32_t kSpaceStand = 0, kGroundStand = 82, kWaitMotion = 161, kFirstGesture = 169;
constexpr std::int32_t kWalk = 84, kRun = 85, kWalkBack = 94;
// Gesture numbers 0 to 6 stand for motions 169 to 175.
constexpr std::uint32_t kGestureCount = 7;
// A pose received without an interpolation time is reached in about a frame.
constexpr float kDefaultInterpolation = 0.016f;
// Farther than 0.06 the body walks there; closer it slides while standing.
constexpr float kWalkDistanceSq = 0.0036f;
// A heading difference of about 2.3 degrees turns the body.
constexpr float kTurnAngle = 0.04f;
// Headings are compared by cosine, so a smaller value means a larger turn, and the negated kCos30
// marks 150 degrees.
constexpr float kCos82 = 0.13397461f, kCos30 = 0.8660254f;
constexpr float kDeg20 = 0.34906584f, kDeg70 = 1.2217305f, kDeg160 = 2.7925268f;
// Squared distances: drifting reaches out to 1 unit, and standing begins below 0.5.
constexpr float kDriftDistanceSq = 1.0f, kStandDistanceSq = 0.25f;
constexpr float kBoostLimit = 5.0f;
constexpr std::uint8_t kDashFlag = 2;

constexpr int kLayer = PlayerObject::kHumanLayer;
// WAITCANCEL has no row: the other player's client ends its waits itself.
constexpr StatusRow kSequenceRows[] = {
    {PlayerObject::kRide, StartWaitRow<kLayer, HumanOtherRideWait, PlayerObject::kRide>},
    {PlayerObject::kRideOk, FormChangeRaisingRow<BeginOtherFormChange, PlayerObject::kRideOk>},
    {PlayerObject::kRescue, StartWaitRow<kLayer, HumanOtherRescueWait, PlayerObject::kRescue>},
    {PlayerObject::kRescueOk, FormChangeRaisingRow<BeginOtherFormChange, PlayerObject::kRescueOk>},
    {PlayerObject::kTransport, StartWaitRow<kLayer, HumanOtherTransportWait, PlayerObject::kTransport>},
    {PlayerObject::kTransportOk, FormChangeRaisingRow<BeginOtherFormChange, PlayerObject::kTransportOk>},
    {PlayerObject::kChangeVehicle, FormChangeRow<BeginOtherFormChange>},
    {PlayerObject::kEquipChange, ChangeEquipmentRow},
};
constexpr StatusRow kFrameRows[] = {
    {PlayerObject::kAttack, ClearStatusRow<PlayerObject::kAttack>},
    {PlayerObject::kGesture, StartAndClearRow<HumanOtherStartGesture, PlayerObject::kGesture>},
};
constexpr StatusDispatchTable kOtherTable{kSequenceRows, nullptr, false, kFrameRows};

// For this frame the body follows its motion instead of the server pose.
void FollowMotionThisFrame(PlayerObject& player) {
    // Both motion steps put the ordinary step back after they have run, so a waiting state must
    // call this again in each frame it wants the motion to lead.
    player.SetControlRoutine(PlayerObject::kHumanLayer, 3, HumanOtherMotionTurnStep);
    player.SetControlRoutine(PlayerObject::kHumanLayer, 4, HumanOtherMotionMoveStep);
}

// A turn motion from time 0, waited for by the state.
void StartTurn(PlayerObject& player, std::int32_t motion, PlayerRoutine wait) {
    // The turn must be playing before the wait first looks at slot 0; otherwise the wait would
    // take the old standing motion for the end of the turn.
    SetMotion(player, motion);
    Install(player, wait);
    FollowMotionThisFrame(player);
}

// Measured from the present pose, so after each move it gives what is still left to go.
tagQN_3DVECTOR ToServer(const PlayerObject& player) {
    return player.serverPose.translation - player.pose.translation;
}
tagQN_3DVECTOR Horizontal(tagQN_3DVECTOR v) {
    v.z = 0.0f;
    return v;
}

// The heading still to turn: its cosine and which side it lies on.
struct Heading {
    float cosine, side;
};
Heading RemainingHeading(const PlayerObject& player) {
    // Turns the forward axis +y by the remaining rotation, in the body's own frame, and flattens
    // it. A quarter turn to the right gives (1, 0): cosine 0, side 1.
    tagQN_3DVECTOR f = Horizontal(player.rotationDelta.Rotate({0.0f, 1.0f, 0.0f})).Normalized();
    return {f.y, f.x};
}

// The quick turn on the ground for a heading beyond 82 degrees: right or left, or about beyond 150.
std::int32_t GroundQuickTurn(const Heading& heading) {
    // Cosine -0.9 is beyond 150 degrees and gives the turn about, whichever side it lies on;
    // cosine 0 with side 1 gives 88.
    if (heading.cosine < -kCos30) return 90;
    return heading.side > 0.0f ? 88 : 89;
}

// The heading on the ground: a quick turn (true), standing, or turning on the spot.
bool TurnOnGround(PlayerObject& player, const tagQN_3DVECTOR& angles, std::int32_t stand) {
    // Differences of up to 0.04 radians either way count as facing the right way, which keeps the
    // body from twitching between turning and standing.
    if (angles.z > kTurnAngle || angles.z < -kTurnAngle) {
        const Heading heading = RemainingHeading(player);
        if (heading.cosine < kCos82) {
            StartTurn(player, GroundQuickTurn(heading), HumanOtherTurnWait);
            return true;
        }
        // Within 30 degrees the body keeps standing while the turn step brings it round. A turn of
        // 45 degrees to the right has cosine 0.71 and plays 91.
        if (heading.cosine >= kCos30)
            SetMotionIfNeeded(player, stand);
        else
            SetMotionIfNeeded(player, heading.side > 0.0f ? 91 : 92);
        return false;
    }
    // Reached only without a heading to turn, so a gesture takes over the whole body just while
    // the body is not turning.
    StandOrFollowGesture(player, stand);
    return false;
}

// A quick turn in space for a large yaw or pitch with little roll; false when there is none.
bool SpaceQuickTurn(PlayerObject& player, const tagQN_3DVECTOR& e, std::int32_t yawLeft,
                    std::int32_t yawRight, std::int32_t about, std::int32_t flip, PlayerRoutine wait) {
    // Yaw e.z must pass 70 degrees or pitch e.x 160, and a roll e.y of 20 degrees or more rules
    // the turn out. A yaw of -100 degrees without pitch gives yawRight; a yaw of 170 gives the
    // turn about, which is tested before the flip.
    if (!((std::abs(e.z) > kDeg70 || std::abs(e.x) > kDeg160) && std::abs(e.y) < kDeg20)) return false;
    const std::int32_t motion = std::abs(e.z) > kDeg160   ? about
                                : std::abs(e.x) > kDeg160 ? flip
                                : e.z < 0.0f              ? yawRight
                                                          : yawLeft;
    StartTurn(player, motion, wait);
    return true;
}

void MotionWait(std::uint32_t okBit) {
    PlayerObject& player = Self();
    FollowMotionThisFrame(player);
    // State 0 starts the wait motion, and state 10 lasts until slot 0 has run into the ground
    // stand. State 99 does nothing further, so the okBit is raised once.
    if (StateValue(player) == 0) {
        SetMotion(player, kWaitMotion);
        SetStateValue(player, 10);
    } else if (StateValue(player) == 10 && Playing(player) == kGroundStand) {
        SetStateValue(player, 99);
        EndWaitSequence(player);
        // The raised bit is picked up by its row in kSequenceRows, which begins the form change.
        PlayerObject::AddStatus(&player, 1, okBit);
    }
}

}  // namespace

void InstallHumanControlOther(PlayerObject* player) {
    player->SetControlRoutine(PlayerObject::kHumanLayer, 0, HumanOtherStatusDispatch);
    // The follow step has to come before the turn and move steps, which use the rotationDelta,
    // displacement and interpDuration it prepares.
    player->SetControlRoutine(PlayerObject::kHumanLayer, 2, HumanOtherFollowStep);
    player->SetControlRoutine(PlayerObject::kHumanLayer, 3, HumanOtherTurnStep);
    player->SetControlRoutine(PlayerObject::kHumanLayer, 4, HumanOtherMoveStep);
    ClearGestureSlot(*player);
    Install(*player, HumanOtherIdle);
    StartHumanMotions(*player);
}

void HumanOtherStatusDispatch() { DispatchStatus(Self(), kOtherTable); }

int HumanOtherStartGesture() {
    PlayerObject& player = Self();
    // Compared unsigned: a negative number is no gesture either.
    if (static_cast<std::uint32_t>(player.statusValue) >= kGestureCount) return 0;
    player.SetActionSlot(PlayerObject::kHumanLayer, 0, HumanOtherGesture, 0);
    return 1;
}

void HumanOtherGesture() {
    PlayerObject& player = Self();
    if (player.GetActionSlotValue(PlayerObject::kHumanLayer, 0) == 0) {
        // The number is read from statusValue when the gesture starts, so 2 gives motion 171. It
        // plays in slot 1, and the value 99 keeps it from being started again in the next frame.
        SetMotion(player, kFirstGesture + player.statusValue, 0, 0.0f, 1);
        player.SetActionSlotValue(PlayerObject::kHumanLayer, 0, 99);
    } else {
        EndGestureWhenStanding(player);
    }
}

void HumanOtherFollowStep() {
    PlayerObject& player = Self();
    // Set before any use, because both the speed below and the fraction in the turn step divide by
    // it.
    if (player.interpDuration == 0.0f) player.interpDuration = kDefaultInterpolation;
    // Here displacement is a speed: 0.5 units to go in 0.1 seconds gives 5 units per second. The
    // walking state picks its motion by it.
    player.displacement = ToServer(player) * (1.0f / player.interpDuration);
    // The difference is in the body's own frame, so the present rotation multiplied by it on the
    // right gives the server's rotation.
    player.rotationDelta = player.pose.rotation.Conjugate() * player.serverPose.rotation;
    // The states run last because they read the speed and rotation just worked out.
    player.CallActionSlots(PlayerObject::kHumanLayer);
}

void HumanOtherTurnStep() {
    PlayerObject& player = Self();
    // At most the whole remaining turn in a frame: a larger fraction would overshoot and swing back.
    const float t = std::min(1.0f, FrameTime() / player.interpDuration);
    // A frame of 0.02 seconds with an interpolation time of 0.1 turns a fifth of what is left. The
    // part goes on the right, as rotationDelta is in the body's frame.
    player.pose.rotation = player.pose.rotation * ShortWayLerp(tagQN_QUATERNION{}, player.rotationDelta, t);
}

void HumanOtherMoveStep() {
    PlayerObject& player = Self();
    tagQN_3DVECTOR step = player.displacement * FrameTime();
    // On the ground the height difference to the server pose is not followed; only the own
    // velocity added below can still change z.
    if (InGroundArea()) step.z = 0.0f;
    step += player.pose.rotation.Rotate(player.localVelocity * FrameTime());
    // Never past the server position.
    const tagQN_3DVECTOR remaining = ToServer(player);
    const float remainingSq = remaining.Dot(remaining);
    // Only the length is cut: a step of 0.5 with 0.3 to go becomes 0.3 in the same direction. A
    // step longer than the rest cannot be zero, so it can be normalized.
    if (step.Dot(step) > remainingSq) step = step.Normalized() * std::sqrt(remainingSq);
    player.pose.translation += step;
}

void HumanOtherMotionTurnStep() {
    PlayerObject& player = Self();
    if (player.humanModel) player.pose.rotation = player.pose.rotation * player.humanModel->GetRotation();
    // One frame only: the ordinary turn step returns unless a state asks for the motion again.
    player.SetControlRoutine(PlayerObject::kHumanLayer, 3, HumanOtherTurnStep);
}

void HumanOtherMotionMoveStep() {
    PlayerObject& player = Self();
    const tagQN_3DVECTOR root = player.humanModel ? player.humanModel->GetPosition() : tagQN_3DVECTOR{};
    // Here displacement holds the movement of this frame, not a speed. The follow step writes the
    // speed again before the states read it in the next frame.
    player.displacement =
        player.pose.rotation.Rotate(root) + player.pose.rotation.Rotate(player.localVelocity * FrameTime());
    player.pose.translation += player.displacement;
    player.SetControlRoutine(PlayerObject::kHumanLayer, 4, HumanOtherMoveStep);
}

void HumanOtherIdle() {
    PlayerObject& player = Self();
    const tagQN_3DVECTOR d = ToServer(player);
    const tagQN_3DVECTOR e = player.rotationDelta.ToEuler();
    if (InGroundArea()) {
        // Height is left out, so a body that is merely above or below the reported place does not
        // start to walk.
        const tagQN_3DVECTOR flat = Horizontal(d);
        if (flat.Dot(flat) > kWalkDistanceSq) {
            Install(player, HumanOtherWalk);
            return;
        }
        TurnOnGround(player, e, kGroundStand);
        return;
    }
    if (d.Dot(d) > kWalkDistanceSq) {
        Install(player, HumanOtherSpaceMove);
        return;
    }
    // A dash flag starts the move even when the body is already within 0.06 of its place.
    if (HumanOtherCheckDash()) return;
    if (std::abs(e.x) > kTurnAngle || std::abs(e.y) > kTurnAngle || std::abs(e.z) > kTurnAngle) {
        if (SpaceQuickTurn(player, e, 30, 31, 32, 33, HumanOtherTurnWait)) return;
        std::int32_t motion = kSpaceStand;
        // Roll goes first, then the larger of pitch and yaw. With no roll, pitch 0.1 and yaw -0.3
        // the result is 12; pitch and yaw of exactly the same size leave the standing motion.
        if (std::abs(e.y) > kTurnAngle)
            motion = e.y > 0.0f ? 8 : 7;
        else if (std::abs(e.x) > kTurnAngle && std::abs(e.x) > std::abs(e.z))
            motion = e.x > 0.0f ? 9 : 10;
        else if (std::abs(e.z) > kTurnAngle && std::abs(e.z) > std::abs(e.x))
            motion = e.z < 0.0f ? 12 : 11;
        SetMotionIfNeeded(player, motion);
        return;
    }
    // All three angles are within 0.04 here, so this call goes straight to standing or following a
    // gesture.
    TurnOnGround(player, e, kSpaceStand);
}

int HumanOtherCheckDash() {
    PlayerObject& player = Self();
    if (!(player.frameFlags & kDashFlag) || InGroundArea()) return 0;
    Install(player, HumanOtherSpaceMove);
    // HumanOtherSpaceMove counts this clock up, so a dash begins at 0.
    player.boostTime = 0.0f;
    return 1;
}

void HumanOtherTurnWait() {
    PlayerObject& player = Self();
    // A turn motion ends by running into a stand. Both stands are tested because ground and space
    // turns share this wait.
    if (PlayingAny(player, {kGroundStand, kSpaceStand})) Install(player, HumanOtherIdle);
    FollowMotionThisFrame(player);
}

void HumanOtherWalk() {
    PlayerObject& player = Self();
    const tagQN_3DVECTOR d = Horizontal(ToServer(player));
    // The same limit as in idling, with equality on this side, so a distance right at the limit
    // does not swap the two states back and forth.
    if (d.Dot(d) <= kWalkDistanceSq) {
        SetMotion(player, kGroundStand);
        Install(player, HumanOtherIdle);
        return;
    }
    const Heading heading = RemainingHeading(player);
    if (heading.cosine < kCos82) {
        // A running body turns with 150 to 152 and its own wait, which can lead straight back to
        // walking; otherwise the turns from standing are used.
        if (Playing(player) != kRun)
            StartTurn(player, GroundQuickTurn(heading), HumanOtherTurnWait);
        else
            StartTurn(player,
                      heading.cosine < -kCos30 ? 152
                      : heading.side > 0.0f    ? 150
                                               : 151,
                      HumanOtherRunningTurnWait);
        return;
    }
    // In the body's frame the sign of y tells whether the place lies ahead or behind, which
    // decides between walking forward and back.
    const tagQN_3DVECTOR local = player.pose.rotation.Conjugate().Rotate(d);
    const float v = std::hypot(player.displacement.x, player.displacement.y);
    // Among the walking motions the clock is kept, so the feet stay in step when the gait changes;
    // from any other motion it starts anew.
    const std::int32_t carry = PlayingAny(player, {kWalk, kRun, kWalkBack}) ? 1 : 0;
    if (v == 0.0f) {
        SetMotion(player, kGroundStand);
        Install(player, HumanOtherIdle);
        return;
    }
    if (local.y < 0.0f) {
        // Walking back slowly still plays at the walk-back motion's least speed.
        float k = -v;
        // A speed v of 0.1 is raised to 0.288 and plays at 0.3. From 0.96 up no least speed
        // applies, and v 0.96 plays at 1.
        if (k > -0.96f) k = std::min(k, -0.288f);
        if (Playing(player) != kWalkBack) SetMotion(player, kWalkBack, carry);
        SetSpeed(player, -k * 1.0416667f);
    } else if (v >= 2.84f) {
        if (Playing(player) != kRun) SetMotion(player, kRun, carry);
        // The factor is 1 / 2.84, so running plays at 1 from the speed where it takes over and at
        // 2 for v 5.68.
        SetSpeed(player, v * 0.35211268f);
    } else if (v >= 1.13f) {
        if (Playing(player) != kWalk) SetMotion(player, kWalk, carry);
        // The factor is 1 / (2.84 - 1.13), so the share of running grows from 0 at v 1.13 towards
        // 1 at 2.84; v 1.985 gives half.
        Blend(player, kRun, (v - 1.13f) * 0.58479536f);
    } else {
        if (Playing(player) != kWalk) SetMotion(player, kWalk, carry);
        // The factor is 1 / 1.13. A v of 0.565 plays at half speed, and slower ones stop at 0.3 so
        // the legs never freeze.
        SetSpeed(player, std::max(v, 0.339f) * 0.88495576f);
    }
}

void HumanOtherRunningTurnWait() {
    PlayerObject& player = Self();
    if (Playing(player) == kGroundStand) {
        const tagQN_3DVECTOR d = ToServer(player);
        // With distance left the body goes directly back to walking, without a frame of idling
        // between.
        Install(player, d.Dot(d) > kWalkDistanceSq ? HumanOtherWalk : HumanOtherIdle);
    }
    FollowMotionThisFrame(player);
}

void HumanOtherSpaceMove() {
    PlayerObject& player = Self();
    player.boostTime = std::min(player.boostTime + FrameTime(), kBoostLimit);
    const tagQN_3DVECTOR d = ToServer(player);
    const float distanceSq = d.Dot(d);
    // With no distance left there is no direction to classify, so 1 stands in for it.
    const std::int32_t direction = distanceSq > 0.0f ? ClassifyTargetDirection(player) : 1;
    // Drifting needs both no dash flag and at most 1 unit to go; a dashing player keeps the dash
    // motions even at its place.
    if (!(player.frameFlags & kDashFlag) && distanceSq <= kDriftDistanceSq) {
        if (distanceSq < kStandDistanceSq) {
            SetMotion(player, kSpaceStand);
            Install(player, HumanOtherIdle);
            return;
        }
        SetMotionIfNeeded(player, direction == 1 ? 104 : direction == 2 ? 112 : direction == 4 ? 120 : 128);
        return;
    }
    if (SpaceQuickTurn(player, player.rotationDelta.ToEuler(), 30, 31, 36, 37, HumanOtherSpaceTurnWait))
        return;
    struct DashMotions {
        std::int32_t first, second, third;
    };
    const DashMotions group = direction == 1   ? DashMotions{48, 49, 52}
                              : direction == 2 ? DashMotions{55, 56, 59}
                              : direction == 4 ? DashMotions{68, 69, 69}
                                               : DashMotions{62, 63, 63};
    const std::int32_t motion = Playing(player);
    // For direction 1 motion 48 is started, and when slot 0 is found playing 49 it is replaced by
    // 52, which is then left alone. A change of direction changes the group and starts its first
    // motion.
    if (motion != group.first && motion != group.second && motion != group.third) {
        SetMotion(player, group.first);
        player.boostTime = 0.0f;
    } else if (motion == group.second) {
        SetMotion(player, group.third);
        player.boostTime = 0.0f;
    }
}

void HumanOtherSpaceTurnWait() {
    PlayerObject& player = Self();
    const std::int32_t motion = Playing(player);
    // Besides the stands, motions 74 to 77 also count as the end of a turn in space.
    if (motion == kSpaceStand || motion == kGroundStand || (motion >= 74 && motion <= 77)) {
        const tagQN_3DVECTOR d = ToServer(player);
        // More than 0.5 units to go leads back to moving, anything less to idling.
        Install(player, d.Dot(d) > kStandDistanceSq ? HumanOtherSpaceMove : HumanOtherIdle);
    }
    FollowMotionThisFrame(player);
}

void HumanOtherRideWait() {
    PlayerObject& player = Self();
    FollowMotionThisFrame(player);
    // There is no motion to wait for here: the first frame only moves on to 10, and the next one
    // ends the wait and raises kRideOk.
    if (StateValue(player) == 0) {
        SetStateValue(player, 10);
    } else if (StateValue(player) == 10) {
        SetStateValue(player, 99);
        EndWaitSequence(player);
        PlayerObject::AddStatus(&player, 1, PlayerObject::kRideOk);
    }
}

void HumanOtherRescueWait() { MotionWait(PlayerObject::kRescueOk); }
void HumanOtherTransportWait() { MotionWait(PlayerObject::kTransportOk); }
