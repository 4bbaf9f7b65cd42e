#pragma once

#include <cstdint>

class PlayerObject;
struct tagQN_TCB;

// The sounds of the own shuttle's scripted flights and the town effect that fades in and out around them.
// The sounds play through the Sound task's sound-effect TCBs (category 6) from TCBs in the "Player" task
// that follow the machine: a one-shot take-off sound with a loop that joins it from the third second, a
// re-entry loop, and the landing-smoke and landing one-shots.

// The one-shot take-off sound and its loop: 1, or 0 (and nothing made) when the sound cannot be made.
std::int32_t StartTakeOffSE(const PlayerObject& player);
// The player's re-entry loop: 1, or 0 when the player has one already.
std::int32_t StartReentrySE(const PlayerObject& player);
// The landing-smoke one-shot: 1, or 0 when the sound cannot be made.
std::int32_t StartLandingSmokeSE(const PlayerObject& player);
// The landing one-shot, which ends the player's re-entry loop: 1, or 0 when the sound cannot be made.
std::int32_t StartLandingSE(const PlayerObject& player);

// "TownEffectAtrTcb" in the town renderer's task: the town constant of the index ramps from 0 to 1 over
// ramp seconds, stays at 1 and drops to 0 at end seconds, when the TCB ends. Null without the task.
tagQN_TCB* CreateTownEffectAtrTcb(std::uint32_t index, float rampSeconds, float endSeconds);

// The TCB routines and end routines.
void DeleteSelfTcb();
void TakeOffLoopSETcb();
void ReentrySEPlayTcb();
void TownEffectAtrTcb();
void StopSEOnDelete(struct tagQN_TASK* task, tagQN_TCB* tcb);
void StopLoopSEOnDelete(struct tagQN_TASK* task, tagQN_TCB* tcb);
