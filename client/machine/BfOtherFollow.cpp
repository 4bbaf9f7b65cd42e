// Another player's Battle Frame: its installer and the routines of control slots 2 to 4 that move and
// turn it toward the newest server pose, or let a playing motion carry it for one frame.
#include <algorithm>
#include <cmath>

#include "client/core/GameState.h"
#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/BfOtherControl.h"
#include "client/machine/BfOwnSteps.h"
#include "client/model/ModelObject.h"
#include "client/player/MotionGeometry.h"

using namespace bfown;

namespace {

// Turns the gap between the machine's pose and the newest server pose into a small step each
// frame. The set-up in slot 2 first stores the gap as a velocity in displacement and as a local
// rotation in rotationDelta, then runs the action slots, whose states read both. The routines in
// slots 3 and 4 spend these values and so need the set-up to have run before them. A state can
// swap them for variants driven by the motion's root movement; a variant puts the plain step back
// once it has run, so a state has to ask again every frame.
constexpr int kLayer = PlayerObject::kMachineLayer;
// A pose received without an interpolation time is reached in about a frame.
constexpr float kDefaultInterpolation = 0.016f;

// The share of the remaining rotation one frame covers: never more than all of it, else the machine
// would overshoot and swing back.
float FollowFraction(const PlayerObject& player) {
    // With 0.1 s of interpolation a frame of 0.02 s covers 0.2 of the rotation left, and a frame
    // of 0.1 s or more covers all of it. The division relies on BfOtherFollowSetup having replaced
    // a zero duration.
    return std::min(1.0f, FrameTime() * (1.0f / player.interpDuration));
}

tagQN_QUATERNION RootRotation(const PlayerObject& player) {
    return player.machineModel ? player.machineModel->GetRotation() : tagQN_QUATERNION{};
}

tagQN_3DVECTOR RootTranslation(const PlayerObject& player) {
    return player.machineModel ? player.machineModel->GetPosition() : tagQN_3DVECTOR{};
}

// The follow velocity's step of this frame, without the height on the ground.
tagQN_3DVECTOR FollowStep(const PlayerObject& player) {
    tagQN_3DVECTOR a = player.displacement * FrameTime();
    // On the ground the height comes in through localVelocity.z, which the jump and boost states
    // set from displacement.z; keeping it here as well would count it twice.
    if (InGroundArea()) a.z = 0.0f;
    return a;
}

tagQN_3DVECTOR VelocityStep(const PlayerObject& player) {
    return player.pose.rotation.Rotate(player.localVelocity * FrameTime());
}

// The step cut to the distance left, so that it never passes the server position.
tagQN_3DVECTOR LimitToServer(const PlayerObject& player, tagQN_3DVECTOR step) {
    const tagQN_3DVECTOR e = bfother::ToServer(player, false);
    const float remainingSq = e.Dot(e);
    const float stepSq = step.Dot(step);
    // frsqrt gives 1 / length, so the factor is distance left / step length: 3 units left and a
    // step of 4 scale the step by 0.75. A zero step can't get here, as no squared distance is
    // below zero.
    if (remainingSq < stepSq) step = step * (frsqrt(stepSq) * std::sqrt(remainingSq));
    return step;
}

}  // namespace

namespace bfother {

tagQN_3DVECTOR ToServer(const PlayerObject& player, bool flat) {
    tagQN_3DVECTOR d = player.serverPose.translation - player.pose.translation;
    if (flat) d.z = 0.0f;
    return d;
}

Heading RemainingHeading(const PlayerObject& player) {
    tagQN_3DVECTOR n = player.rotationDelta.Rotate({0.0f, 1.0f, 0.0f});
    n.z = 0.0f;
    const float lengthSq = n.Dot(n);
    // A forward axis turned straight up has no flat part; it stays zero, and the caller gets
    // cosine and side 0.
    if (lengthSq > 0.0f) n = n * frsqrt(lengthSq);
    return {n.y, n.x};
}

void CarryByMotion(PlayerObject& player) {
    player.SetControlRoutine(kLayer, 3, BfOtherRotateByMotion);
    player.SetControlRoutine(kLayer, 4, BfOtherMoveByMotion);
}

void MoveBlendThisFrame(PlayerObject& player) { player.SetControlRoutine(kLayer, 4, BfOtherMoveBlendMotion); }

void RotateAndMoveBlendThisFrame(PlayerObject& player) {
    player.SetControlRoutine(kLayer, 3, BfOtherRotateBlendMotion);
    MoveBlendThisFrame(player);
}

void MoveByMotionThisFrame(PlayerObject& player) { player.SetControlRoutine(kLayer, 4, BfOtherMoveByMotion); }

void Enter(PlayerObject& player, void (*state)(), std::int32_t value) {
    player.SetActionSlot(kLayer, 2, state, value);
}

}  // namespace bfother

void InstallBfControlOther(PlayerObject* player) {
    player->SetControlRoutine(kLayer, 0, BfOtherStatusRoutine);
    player->SetControlRoutine(kLayer, 1, nullptr);
    player->SetControlRoutine(kLayer, 2, BfOtherFollowSetup);
    player->SetControlRoutine(kLayer, 3, BfOtherRotateStep);
    player->SetControlRoutine(kLayer, 4, BfOtherMoveStep);
    player->SetActionSlot(kLayer, 0, BfOtherArmsIdle, 0);
    player->SetActionSlot(kLayer, 1, nullptr, 0);
    player->SetActionSlot(kLayer, 2, BfOtherMoveDispatch, 0);
    if (ModelObject* model = player->machineModel.get()) {
        model->StartMotion(InGroundArea() ? kGroundStand : kSpaceStand);
        for (const std::uint32_t entry : kExtraSlotEntries) {
            std::uint32_t motion = 0, loop = 0;
            model->GetMotionInfo(entry, motion, loop);
            model->AddMotionEntry(motion, loop);
        }
    }
    // Copied out before assign replaces the elements. The history ends with exactly one entry, a
    // default one if it was empty.
    const tagQN_3DRST kept = player->poseHistory.empty() ? tagQN_3DRST{} : player->poseHistory.front();
    player->poseHistory.assign(1, kept);
    player->poseHistory.shrink_to_fit();
}

void BfOtherFollowSetup() {
    PlayerObject& player = Self();
    if (player.interpDuration == 0.0f) player.interpDuration = kDefaultInterpolation;
    // displacement is a speed, not a distance: 2 units left with 0.1 s to go give 20 units per
    // second.
    player.displacement = bfother::ToServer(player, false) * (1.0f / player.interpDuration);
    // The rotation is expressed in the machine's own axes, so that pose.rotation * rotationDelta
    // gives the server rotation; this is why the rotation step multiplies on the right.
    player.rotationDelta = player.pose.rotation.Conjugate() * player.serverPose.rotation;
    player.CallActionSlots(kLayer);
}

void BfOtherRotateStep() {
    PlayerObject& player = Self();
    player.pose.rotation =
        player.pose.rotation * ShortWayLerp(tagQN_QUATERNION{}, player.rotationDelta, FollowFraction(player));
}

void BfOtherRotateByMotion() {
    PlayerObject& player = Self();
    player.pose.rotation = player.pose.rotation * RootRotation(player);
    player.SetControlRoutine(kLayer, 3, BfOtherRotateStep);
}

void BfOtherRotateBlendMotion() {
    PlayerObject& player = Self();
    const tagQN_QUATERNION r = RootRotation(player);
    const tagQN_QUATERNION toServer = ShortWayLerp(r, player.rotationDelta, FollowFraction(player));
    player.pose.rotation = player.pose.rotation * (r * toServer);
    player.SetControlRoutine(kLayer, 3, BfOtherRotateStep);
}

void BfOtherMoveStep() {
    PlayerObject& player = Self();
    player.pose.translation += LimitToServer(player, FollowStep(player) + VelocityStep(player));
}

void BfOtherMoveByMotion() {
    PlayerObject& player = Self();
    // This step is not cut at the server position: the motion may carry the machine past it, and
    // later follow steps bring it back.
    player.pose.translation += player.pose.rotation.Rotate(RootTranslation(player)) + VelocityStep(player);
    player.SetControlRoutine(kLayer, 4, BfOtherMoveStep);
}

void BfOtherMoveBlendMotion() {
    PlayerObject& player = Self();
    const tagQN_3DVECTOR s =
        FollowStep(player) + player.pose.rotation.Rotate(RootTranslation(player)) + VelocityStep(player);
    player.pose.translation += LimitToServer(player, s);
    player.SetControlRoutine(kLayer, 4, BfOtherMoveStep);
}
