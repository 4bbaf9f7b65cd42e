#include "client/player/LockOnTurn.h"

#include <algorithm>

#include "client/core/GameState.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ControlInput.h"
#include "client/player/LockOnList.h"
#include "client/player/PlayerObject.h"
#include "client/player/WeaponValues.h"
#include "client/world/coords/WorldCoordinates.h"
#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnDrawElement.h"

namespace {

constexpr tagQN_3DVECTOR kForward{0.0f, 1.0f, 0.0f};

// The machine's reference height: how far its model reaches below the origin of its root frame, as last
// placed (the lowest corner of its frames' boxes, along the world's up); 0 without a model or boxes.
float ReachBelowRoot(const tagQNF_DRAWELEMENT* element) {
    if (!element || !element->root) return 0.0f;
    tagQN_3DVECTOR lowest;
    if (!element->root->RecalcBoundingVolumeFromBV(0, nullptr, nullptr, nullptr, &lowest, nullptr))
        return 0.0f;
    const float origin = element->root->world.TransformPoint({}).z;
    return std::max(0.0f, origin - lowest.z);
}

}  // namespace

float LockTurnShare(float slotTime, float frameTime) {
    const float share = slotTime != 0.0f ? slotTime * 0.2f : 0.1f * frameTime * 60.0f;
    return std::clamp(share, 0.0f, 1.0f);
}

void TurnTowardLockTarget(PlayerObject& own, std::uint32_t motionSlot) {
    const bool groundArea = GetGameState()->IsGroundArea();
    const float reachBelow = ReachBelowRoot(own.drawElement);
    const float slotTime = own.machineModel ? own.machineModel->GetMotionSlotTime(motionSlot) : 0.0f;
    const float share = LockTurnShare(slotTime, QN::g_pGlobal->frameTime);
    for (const LockOnEntry& entry : GetLockOnList()) {
        if (entry.aimFlag == 0) continue;
        tagQN_3DQST aim;
        if (!GetTargetAimPoint(entry, aim)) continue;
        const tagQN_3DVECTOR local = ToLocalPose(own.pose, aim).translation;
        if (local == tagQN_3DVECTOR{} || !IsTargetInFiringArc(own.pose, aim)) continue;
        tagQN_3DVECTOR direction = local.Normalized();
        if (groundArea && local.z <= -reachBelow) {
            direction.z = 0.0f;
            direction = direction.Normalized();
        }
        // The shortest rotation has w >= 0, so the lerp from the identity takes the short way round.
        tagQN_QUATERNION toward;
        toward.Vector(kForward, direction);
        tagQN_QUATERNION step;
        step.Lerp(tagQN_QUATERNION{}, toward, share);
        own.pose.rotation = own.pose.rotation * step;
    }
    ControlInput* input = FindControlInput();
    if (!input) return;
    for (const ControlInput::Action steer : {ControlInput::Steer_Left, ControlInput::Steer_Right,
                                             ControlInput::Steer_Up, ControlInput::Steer_Down})
        input->SetActionState(steer, 0);
}
