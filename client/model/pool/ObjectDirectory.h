#pragma once

#include <cstdint>
#include <memory>

#include "client/model/pool/BackNpcStore.h"
#include "client/model/pool/ItemModelManager.h"
#include "client/model/pool/ModelInstancePool.h"
#include "qn/math/QnMath.h"

struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// The one way to the world's objects other than players, by template id and instance id: kind 0 (the
// template id / 10000) goes to the background NPCs, kinds 28 and 36 to the item models and, when those
// have none, to the instance pool, the vehicle kinds (40 to 46, 100 to 106) to the item models alone and
// every other kind to the pool. While its owners are missing every call answers false or null.
class ObjectDirectory {
  public:
    // Makes the owners still missing; true.
    bool CreateOwners();

    // True when a new object was made; a pool object gives its frame, an item model or NPC its draw element.
    bool CreateObject(uint32_t templateId, const uint64_t& instanceId, tagQNF_FRAME*& frame,
                      tagQNF_DRAWELEMENT*& element, int32_t variant);
    bool RemoveObject(uint32_t templateId, uint64_t instanceId);
    // Places the object (identity without a transform) for this frame; true when it was found.
    bool SetTransform(uint32_t templateId, uint64_t instanceId, const tagQN_3DQST* transform);
    bool GetDrawElement(uint32_t templateId, uint64_t instanceId, tagQNF_FRAME*& frame,
                        tagQNF_DRAWELEMENT*& element) const;
    void ShiftAll(const tagQN_3DVECTOR& offset);
    // Draws what was placed since the last ResetFrame.
    void RenderAll();
    void ResetFrame();
    void LockItemTransform(uint64_t instanceId);
    bool ClearPool();

    ModelInstancePool* Pool() const { return pool_.get(); }
    ItemModelManager* ItemModels() const { return items_.get(); }
    BackNpcStore* Npcs() const { return npcs_.get(); }

  private:
    enum class Owner { Npcs, ItemsThenPool, Items, Pool };
    static Owner Route(uint32_t templateId);
    bool HasOwners() const { return pool_ && items_ && npcs_; }

    std::unique_ptr<ModelInstancePool> pool_;
    std::unique_ptr<ItemModelManager> items_;
    std::unique_ptr<BackNpcStore> npcs_;
};

class GameState;

// The world's objects other than players, kept in the game state; none before the world is loaded.
std::unique_ptr<ObjectDirectory>& WorldObjectDirectory(GameState& state);
// The directory of GetGameState().
std::unique_ptr<ObjectDirectory>& WorldObjectDirectory();
