#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

class PlayerObject;
struct LockOnEntry;
struct tagQN_TCB;

// Fires the weapon slot (1 the normal attack) at a locked player or world object: the request's TCB; null
// for no entry or when none is sent.
tagQN_TCB* SendAttackRequest(const LockOnEntry* entry, std::int32_t slot);
// result := the player's rotation moved by t (at most 1) toward the same heading held level; the caller
// stores it when it levels the machine.
tagQN_QUATERNION& LevelRotationStep(tagQN_QUATERNION& result, const PlayerObject& player, float t);
// The rescue destination window's destination for the autopilot (heading.z in degrees), as
// SetAutoCruiseTargetQuiet.
void SetAutoPilotDestination(const tagQN_L3DVECTOR& cell, const tagQN_3DVECTOR& offset,
                             const tagQN_3DVECTOR& heading, std::int32_t value);
// The minute's countdown to the boarding movie; false while one runs.
bool StartBoardingMovieWait();
// The first test of the other players' status dispatchers: 0, they go on with their own.
int StatusHookNone(PlayerObject* player);
