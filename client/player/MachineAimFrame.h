#pragma once

class PlayerObject;

// The callbacks of a Battle Frame's motion slot 4, which bend its upper body toward the aim: entry 0 of
// the player's poseHistory carries the wanted aim angles (pitch x, yaw z), aimWeight the share of the aim
// pose (motion 137) on the slot. Each answers 0 when slot 4 has no bound frame (entry 0 then stays as
// it is).

// Before the slot's animation: the aim pose on slot 4 at the frame of the pitch as the slot's frame sees
// it ((pitch in degrees + 180) / 10: straight ahead frame 18, down 9, up 27), at aimWeight; entry 0 keeps
// only its yaw (with its scale and translation) for the second callback.
int MachineAimFramePrepare(PlayerObject* player);
// After it: entry 0's transform applied over the frame's animated local transform; an entry that cannot
// be split back into angles, scale and translation (a zero scale) leaves the frame at the identity.
int MachineAimFrameApply(PlayerObject* player);
// Registers both on slot 4 of the player's machine model for its next motion update (the model calls
// each once).
void RegisterMachineAimFrameCallbacks(PlayerObject& player);
