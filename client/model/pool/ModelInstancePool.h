#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "qn/math/QnMath.h"

struct tagQNF_FRAME;

// The world objects shown from copies of a template's frame tree: one template per template id, made on
// first use from the model list (or, for space items, from the wear data), and one copy per instance,
// placed so that the model's ground centre lands on the given transform. Only the instances placed since
// the last ClearActive are culled and drawn.
class ModelInstancePool {
  public:
    ModelInstancePool() = default;
    ~ModelInstancePool() { ClearAll(); }
    ModelInstancePool(const ModelInstancePool&) = delete;
    ModelInstancePool& operator=(const ModelInstancePool&) = delete;

    // The new instance's frame; null for an instance id in use or a template that cannot be made (variant 0
    // the ground-area model, 1 the space-area one).
    tagQNF_FRAME* CreateInstance(uint32_t templateId, uint64_t instanceId, int32_t variant);
    tagQNF_FRAME* GetFrame(uint64_t instanceId) const;
    // Places the instance (identity without a transform) and, unless it is never drawn, makes it active.
    bool SetTransform(uint64_t instanceId, const tagQN_3DQST* transform);
    bool Remove(uint64_t instanceId);
    // Each active instance updated and, when its root passes the view test, queued with its drawable frames.
    void UpdateAndCullAll();
    // The active instances moved with the local origin.
    void ShiftAll(const tagQN_3DVECTOR& offset);
    void ClearActive() { active_.clear(); }
    void ClearAll();

    uint32_t TemplateCount() const { return uint32_t(templates_.size()); }
    uint32_t ActiveCount() const { return uint32_t(active_.size()); }

  private:
    // A template or an instance: its frame tree and the local transform of its model's "GROUNDCENTER".
    // A template keeps the model frame it was copied from, beside which its copies live.
    struct PoolEntry {
        uint32_t templateId = 0;
        uint64_t instanceId = 0;
        tagQNF_FRAME* frame = nullptr;
        tagQN_3DQST anchor;
        tagQNF_FRAME* source = nullptr;
        bool wearSource = false;

        PoolEntry() = default;
        PoolEntry(const PoolEntry&) = delete;
        PoolEntry& operator=(const PoolEntry&) = delete;
        ~PoolEntry();
        std::unique_ptr<PoolEntry> Clone(uint64_t instance) const;
    };

    static std::unique_ptr<PoolEntry> BuildTemplateFromModelList(uint32_t templateId, int32_t variant);
    static std::unique_ptr<PoolEntry> BuildTemplateFromWear(uint32_t templateId);
    static void ApplySpaceItemColour(PoolEntry& instance);

    std::map<uint32_t, std::unique_ptr<PoolEntry>> templates_;
    std::map<uint64_t, std::unique_ptr<PoolEntry>> instances_;
    std::map<uint64_t, PoolEntry*> active_;
};

// Culls the frame's box by the current viewport; when it is in view, queues the frame and every drawable
// frame below it for the next flush (the subtree is not culled again).
void CullAndQueueFrame(tagQNF_FRAME* frame);
