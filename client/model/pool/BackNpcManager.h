#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

struct tagQNF_DRAWELEMENT;

// A background NPC standing in the world, with its model's draw element.
struct BackNpcObject {
    tagQNF_DRAWELEMENT* drawElement = nullptr;

    // True when the NPC has its draw element.
    bool EnsureDrawElement() const { return drawElement != nullptr; }
};

// The background NPCs of the current area, keyed by their NPC id (a template id below 10000). This version
// knows no NPC data and so makes no NPC: every look-up answers none.
class BackNpcManager {
  public:
    int32_t GetCurrentGroup() const { return 0; }
    BackNpcObject* CreateNpcObject(int32_t, uint32_t) { return nullptr; }
    BackNpcObject* FindObject(uint32_t) const { return nullptr; }
    bool RemoveObject(uint32_t) { return false; }
    bool SetTransform(uint32_t, const tagQN_3DQST&) { return false; }
    void ShiftAll(const tagQN_3DVECTOR&) {}
    void RenderVisible() {}
    void ResetFrame() {}
    void Clear() {}
};
