/*
 * Bends the frame bound to one motion slot of the machine model toward the player's aim, in two
 * steps registered as callbacks of that slot. The prepare step turns the aim angles into a
 * position within an aiming motion and keeps only the remainder; the apply step multiplies that
 * remainder onto the animated frame. Both share the first entry of the player's pose history, so
 * apply depends on what prepare left there.
 */
#include "client/player/MachineAimFrame.h"

#include <cstdint>

#include "client/model/ModelObject.h"
#include "client/player/MotionGeometry.h"
#include "client/player/PlayerObject.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/math/QnMath.h"

namespace {

constexpr std::uint32_t kAimSlot = 4;
constexpr std::int32_t kAimPoseMotion = 137;
constexpr float kDegreesPerRadian = 57.29578f;
const tagQN_3DVECTOR kForward{0.0f, 1.0f, 0.0f};

// Creates the first entry when the history is empty, so both steps can take a reference without
// checking.
tagQN_3DRST& AimEntry(PlayerObject& player) {
    if (player.poseHistory.empty()) player.poseHistory.resize(1);
    return player.poseHistory.front();
}

// The frame bound to slot 4 in the model's current draw element, or null.
tagQNF_FRAME* AimFrame(const ModelObject* model) {
    std::uint32_t idA = 0, idB = 0;
    if (!model || !model->GetMotionSlotFrameIds(kAimSlot, idA, idB)) return nullptr;
    const tagQNF_DRAWELEMENT* element = model->GetCurrentDET();
    return element ? element->GetFrameObject(static_cast<std::int32_t>(idA), static_cast<std::int32_t>(idB))
                   : nullptr;
}

// The rotation of every ancestor of the frame, the root's outermost.
tagQN_QUATERNION AncestorRotation(const tagQNF_FRAME& frame) {
    tagQN_QUATERNION p;
    for (const tagQNF_FRAME* f = frame.parent; f; f = f->parent) p = f->pose.rotation * p;
    return p;
}

}  // namespace

int MachineAimFramePrepare(PlayerObject* player) {
    tagQN_3DRST& aim = AimEntry(*player);
    ModelObject* model = player->machineModel.get();
    // The motion is started before the frame is looked up, so it plays even when the step then
    // returns 0.
    if (model) model->PlayMotion(kAimSlot, kAimPoseMotion);
    const tagQNF_FRAME* frame = AimFrame(model);
    if (!frame) return 0;
    // Removing the ancestors' rotation expresses the aim in the space of the frame's parent, where
    // the frame's own pose is defined.
    const tagQN_QUATERNION r = AncestorRotation(*frame).Conjugate() * tagQN_QUATERNION::FromEuler(aim.angles);
    ComputeAimAngles(aim.angles, kForward, r.Rotate(kForward));
    // Maps -180 to 180 degrees onto motion frames 0 to 36: an angle of 0 gives frame 18, a quarter
    // turn up gives 27.
    model->SetMotionSlotFrame(kAimSlot, (aim.angles.x * kDegreesPerRadian + 180.0f) * 0.1f);
    model->SetMotionSlotWeight(kAimSlot, player->aimWeight);
    // The motion now stands for these angles; leaving them set would let MachineAimFrameApply add
    // them a second time. The z angle is kept for it.
    aim.angles.x = aim.angles.y = 0.0f;
    return 1;
}

int MachineAimFrameApply(PlayerObject* player) {
    const tagQN_3DRST& aim = AimEntry(*player);
    tagQNF_FRAME* frame = AimFrame(player->machineModel.get());
    if (!frame) return 0;
    const tagQN_3DRST animated{frame->pose.rotation.ToEuler(), frame->pose.scale, frame->pose.translation};
    tagQN_3DRST result;
    const int split = QnDecomposeMatrix(aim.Matrix() * animated.Matrix(), result);
    // A matrix that cannot be decomposed resets the frame to no rotation, unit scale and no
    // offset, and 0 is returned.
    if (!split) result = tagQN_3DRST{{}, {1.0f, 1.0f, 1.0f}, {}};
    frame->pose.rotation = tagQN_QUATERNION::FromEuler(result.angles);
    frame->pose.scale = result.scale;
    frame->pose.translation = result.translation;
    return split;
}

// The callbacks hold the player's bare address, so the player must stay alive and in place for as
// long as they can run.
void RegisterMachineAimFrameCallbacks(PlayerObject& player) {
    if (!player.machineModel) return;
    player.machineModel->SetMotionSlotCallbacks(
        kAimSlot, [](std::uintptr_t p) { MachineAimFramePrepare(reinterpret_cast<PlayerObject*>(p)); },
        [](std::uintptr_t p) { MachineAimFrameApply(reinterpret_cast<PlayerObject*>(p)); },
        reinterpret_cast<std::uintptr_t>(&player));
}
