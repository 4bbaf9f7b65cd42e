#pragma once

#include <cstdint>

class PlayerObject;

// The automatic turn of the own machine toward its locks while an attack state runs, once a frame: every
// lock the fire routines aimed at (aim flag not 0) that lies inside the active weapon's arc turns the own
// rotation a share of the way toward its aim point, and the pilot's steering of the frame is dropped.
// In a ground area a target at or below the machine's feet turns it level only, never into the ground.
// The share of the turn comes from the time of the machine model's motion slot (LockTurnShare).
void TurnTowardLockTarget(PlayerObject& own, std::uint32_t motionSlot);

// The share of the remaining turn a frame takes: the slot time (animation frames) x 0.2, or, while the
// slot time is 0, 0.1 per 60th of a second of the frame time. At most 1: a larger share would turn past
// the target and swing back further each frame.
float LockTurnShare(float slotTime, float frameTime);
