#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

struct tagQN_TCB;

// An NPC talked to turns to face the player within half a frame-step unit: the TCB
// "bgoAddRotateControlNPCTcb" on "BGObjectsTask" turns its facing from where it was to the player and
// ends, or ends when the NPC is gone.

struct BackNpcTurnWork {
    tagQN_QUATERNION start;
    tagQN_QUATERNION target;
    std::uint32_t npcId = 0;
    float elapsed = 0.0f;
};

// The facing that points the NPC's forward axis (its model's y axis) at the position, from its placement:
// in a ground area turned about the upright only. With the position straight at (or, in a ground area,
// above) the NPC there is no direction, and the start facing stays.
tagQN_QUATERNION BackNpcFacingTowards(const tagQN_3DQST& placement, const tagQN_3DVECTOR& position,
                                      bool groundArea, const tagQN_QUATERNION& start);
// Null without the task, the manager, or an NPC object of the id.
tagQN_TCB* AddRotateControlNpc(std::uint32_t npcId);
