#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

struct tagQNF_DRAWELEMENT;

// What the object directory asks of the background NPCs (kind 0: the template id is the NPC id below
// 10000). The NPC layer's manager implements it and the directory gets one through BackNpcPort; this
// plain store stands in while that layer is not there and makes no NPC.
class BackNpcStore {
  public:
    BackNpcStore() = default;
    virtual ~BackNpcStore() = default;
    BackNpcStore(const BackNpcStore&) = delete;
    BackNpcStore& operator=(const BackNpcStore&) = delete;

    // Makes the NPC's object in the current group and loads its model; true when an object was made, its
    // draw element (null while its model is not loaded) in element.
    virtual bool CreateNpc(uint32_t /*npcId*/, tagQNF_DRAWELEMENT*& element) {
        element = nullptr;
        return false;
    }
    virtual bool RemoveNpc(uint32_t /*npcId*/) { return false; }
    virtual bool SetNpcTransform(uint32_t /*npcId*/, const tagQN_3DQST& /*transform*/) { return false; }
    virtual tagQNF_DRAWELEMENT* FindNpcDrawElement(uint32_t /*npcId*/) const { return nullptr; }
    // The NPCs listed for drawing in this frame: moved, drawn, and the list emptied.
    virtual void ShiftObjects(const tagQN_3DVECTOR& /*offset*/) {}
    virtual void DrawObjects() {}
    virtual void ClearDrawList() {}
    // Every group and every NPC gone; true.
    virtual bool ClearAll() { return true; }
};
