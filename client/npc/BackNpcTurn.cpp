/*
 * Turns an NPC smoothly towards the player over several frames. AddRotateControlNpc works out the
 * target facing once and creates a control block on the background objects' task; its routine then
 * blends from the starting facing to the target and deletes itself at the end. The player's later
 * movement does not change the target.
 */
#include "client/npc/BackNpcTurn.h"

#include "client/core/GameState.h"
#include "client/npc/BGObjectsTask.h"
#include "client/npc/BackNpcManager.h"
#include "client/npc/BackNpcObject.h"
#include "client/npc/BackNpcService.h"
#include "client/player/GamePlayers.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::int32_t kNpcKind = 1;
// The turn ends when the elapsed frame time reaches 0.5.
constexpr float kTurnRate = 2.0f;

BackNpcObject* FindNpcObject(std::uint32_t npcId) {
    BackNpcManager* manager = GetBackNpcManager();
    auto* object = manager ? dynamic_cast<BackNpcObject*>(manager->FindObject(npcId)) : nullptr;
    return object && object->GetKind() == kNpcKind ? object : nullptr;
}

void bgoAddRotateControlNPCTcb() {
    BackNpcTurnWork& work = CurrentWork<BackNpcTurnWork>();
    // Looked up by id on each run, so the turn ends by itself once the NPC's object is gone.
    BackNpcObject* object = FindNpcObject(work.npcId);
    if (!object) {
        QnDeleteCurrentTcb();
        return;
    }
    work.elapsed += QN::g_pGlobal->frameTime;
    const float t = work.elapsed * kTurnRate;
    if (t >= 1.0f) {
        // Sets the exact target, so the last step does not overshoot when a long frame takes t
        // past 1.
        SetBackNpcFacing(*object, work.target);
        QnDeleteCurrentTcb();
        return;
    }
    tagQN_QUATERNION q = work.start;
    // Blends from the saved start, not the current facing, because t is the fraction of the whole
    // turn: 0.2 elapsed gives t = 0.4.
    q.Slerp(work.target, t);
    SetBackNpcFacing(*object, q);
}

}  // namespace

tagQN_QUATERNION BackNpcFacingTowards(const tagQN_3DQST& placement, const tagQN_3DVECTOR& position,
                                      bool groundArea, const tagQN_QUATERNION& start) {
    const tagQN_QUATERNION& r = placement.rotation;
    tagQN_3DVECTOR d = position - placement.translation;
    // On the ground the height difference is dropped, so the NPC does not tilt towards a higher or
    // lower player.
    if (groundArea) d.z = 0.0f;
    const float length2 = d.Dot(d);
    // With no distance there is no direction to face, so the starting facing is kept; the negated
    // test catches NaN too.
    if (!(length2 > 0.0f)) return start;
    d *= frsqrt(length2);
    tagQN_QUATERNION turn;
    if (groundArea) return turn.Vector(r.Rotate({0.0f, 1.0f, 0.0f}), d);
    turn.Vector({0.0f, 1.0f, 0.0f}, d);
    // Taking the placement's rotation off makes the result relative to it, as the facing is
    // applied on top of the placement.
    return r.Conjugate() * turn;
}

tagQN_TCB* AddRotateControlNpc(std::uint32_t npcId) {
    tagQN_TASK* task = FindBGObjectsTask();
    BackNpcObject* object = task ? FindNpcObject(npcId) : nullptr;
    const GameState* state = FindGameState();
    if (!object || !state) return nullptr;
    tagQN_3DQST placement;
    object->GetTransform(placement);
    BackNpcTurnWork work;
    work.npcId = npcId;
    work.start = object->Facing();
    work.target = BackNpcFacingTowards(placement, GetOwnPlayerTransform(*state).translation,
                                       state->IsGroundArea(), work.start);
    return task->CreateTcbWith<BackNpcTurnWork>(u"bgoAddRotateControlNPCTcb", 0, bgoAddRotateControlNPCTcb,
                                                work);
}
