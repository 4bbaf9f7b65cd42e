#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "client/model/pool/HexIdHashTable.h"
#include "qn/math/QnMath.h"

class AttachedPart;
class CXm3DObject;
class ModelObject;
struct tagQNF_DRAWELEMENT;

// One item or vehicle in the world: its model set's model object (id link category not 0) or its weapon
// part (category 0), and that model's 3D object.
struct ItemModelRecord {
    uint64_t instanceId = 0;
    uint32_t linkCategory = 0;
    CXm3DObject* object = nullptr;
    std::unique_ptr<ModelObject> model;
    std::unique_ptr<AttachedPart> part;
    // The record's place in the manager's list, which it keeps as it moves.
    std::list<ItemModelRecord>::iterator self;

    ItemModelRecord();
    ~ItemModelRecord();
    ItemModelRecord(ItemModelRecord&&) noexcept;
    ItemModelRecord& operator=(ItemModelRecord&&) noexcept;
};

// The items of kinds 28 and 36 that have a model of their own and every vehicle: full models (or weapon
// parts) at their level of detail 1 and start motion, anchored on the ground in ground areas, with their
// light-emitting materials lit. Each frame the models given a transform in view are drawn; ids the local
// machine control moves itself are locked until the frame ends.
class ItemModelManager {
  public:
    ItemModelManager() = default;
    ~ItemModelManager() { RemoveAll(); }
    ItemModelManager(const ItemModelManager&) = delete;
    ItemModelManager& operator=(const ItemModelManager&) = delete;

    // The new model's draw element; null for an instance id in use, a template without an id link, or a
    // model, weapon part or draw element that cannot be had.
    tagQNF_DRAWELEMENT* CreateItemModel(const uint64_t& instanceId, uint32_t templateId);
    bool RemoveItemModel(const uint64_t& instanceId);
    // True for a locked id (nothing changes) and a known one: in view it is placed and will be drawn, out of
    // view only its root frame is set.
    bool SetTransform(const uint64_t& instanceId, const tagQN_3DQST& transform);
    tagQNF_DRAWELEMENT* GetDrawElement(const uint64_t& instanceId) const;
    void ShiftAll(const tagQN_3DVECTOR& offset);
    void RenderVisible();
    // The visible and locked lists emptied for the next frame.
    void ResetFrame();
    void LockTransform(const uint64_t& instanceId);
    void RemoveAll();

    uint32_t Count() const { return uint32_t(records_.size()); }
    uint32_t VisibleCount() const { return uint32_t(visible_.size()); }
    const ItemModelRecord* FindRecord(const uint64_t& instanceId) const { return Find(instanceId); }

  private:
    ItemModelRecord* Find(const uint64_t& instanceId) const;

    std::list<ItemModelRecord> records_;
    HexIdHashTable<ItemModelRecord> index_;
    std::vector<ItemModelRecord*> visible_;
    std::vector<uint64_t> locked_;
};
