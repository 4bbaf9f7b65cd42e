/*
 * Keeps one particle set whose emitter groups are used in rotation, so a trigger reuses a group
 * instead of creating one. Load runs the script, duplicates the first group and leaves the
 * emitters inactive; Restart stores a placement and delay under the current index and rebirths
 * that group; Render then moves the active groups and draws the set. Group i, placements_[i] and
 * delays_[i] belong together, and the other methods do nothing until Load has succeeded.
 */
#include "client/render/effects/ParticleRing.h"

#include <algorithm>

#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnParticles.h"
#include "qn/script/QnScript.h"

namespace {

constexpr uint32_t kEffectScriptArgument = 128;

// The emitters of a quiet group emit their count once a restart instead of for ever.
void Quieten(tagQN_EMITTERGROUP& group) {
    for (tagQN_EMITTER* emitter : group.emitters) emitter->word = 0;
}

}  // namespace

bool ParticleRing::Load(const char16_t* scriptPath, const char16_t* setName, uint32_t slots,
                        bool quietGroups) {
    Release();
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    if (!graphics) return false;
    CQnScript scripts;
    tagQN_SCRIPT* script = scripts.CreateScriptObject(scriptPath, 1);
    if (!script) return false;
    script->Execute(kEffectScriptArgument, nullptr);
    scripts.DeleteScriptObject(script);
    tagQN_PARTICLESET* set = graphics->SearchParticleSet(setName);
    if (!set || !set->FirstGroup()) return false;
    // Stored before the duplication starts, so that Release can delete the half-filled set when a
    // copy fails.
    set_ = set;
    // Quietened ahead of the loop that copies this group.
    if (quietGroups) Quieten(*set->FirstGroup());
    for (uint32_t i = 1; i < slots; ++i) {
        tagQN_EMITTERGROUP* copy = set->DuplicateEmitterGroup(0, nullptr);
        if (!copy) {
            Release();
            return false;
        }
        if (quietGroups) Quieten(*copy);
        copy->Enable(1);
    }
    // A group waits for its first trigger: the engine would start every fresh emitter at once.
    for (uint32_t i = 0; i < set->GroupCount(); ++i)
        for (tagQN_EMITTER* emitter : set->Group(i)->emitters) emitter->active = false;
    placements_.assign(slots, tagQN_3DQST{});
    delays_.assign(slots, 0.0f);
    ring_ = 0;
    return true;
}

void ParticleRing::Release() {
    if (set_) {
        if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) graphics->DeleteParticleSet(set_);
    }
    set_ = nullptr;
    placements_.clear();
    delays_.clear();
    ring_ = 0;
}

uint32_t ParticleRing::GroupsInUse() const { return std::min(set_->GroupCount(), Slots()); }

void ParticleRing::Restart(const tagQN_3DQST& placement, float delay) {
    // The count test also keeps the modulo below from dividing by zero.
    if (!set_ || GroupsInUse() == 0) return;
    placements_[ring_] = placement;
    delays_[ring_] = delay;
    set_->Rebirth(set_->Group(ring_), nullptr);
    // With 100 groups in use, index 99 is followed by 0, so a burst still running there is cut
    // short by the new one.
    ring_ = (ring_ + 1) % GroupsInUse();
}

void ParticleRing::Shift(const tagQN_3DVECTOR& offset) {
    if (!set_) return;
    for (uint32_t i = 0; i < GroupsInUse(); ++i) {
        // An idle group's placement can stay as it is, because Restart overwrites it.
        if (set_->Group(i)->IsActive()) placements_[i].translation += offset;
    }
}

void ParticleRing::Render() {
    if (!set_) return;
    const float step = QN::g_pGlobal->frameTime;
    bool moved = false;
    for (uint32_t i = 0; i < GroupsInUse(); ++i) {
        tagQN_EMITTERGROUP* group = set_->Group(i);
        if (!group->IsActive()) continue;
        // Clamping gives an exact 0 for the next test: a delay of 0.05 at a step of 0.02 leaves
        // 0.03, 0.01, then 0, and the group moves in that third frame.
        if (delays_[i] > 0.0f) delays_[i] = std::max(0.0f, delays_[i] - step);
        if (delays_[i] != 0.0f) continue;
        set_->Update(group, placements_[i]);
        moved = true;
    }
    if (moved) set_->RenderParticleSet();
}
