#pragma once

class PlayerObject;

// The death state of the flying machines and the ground vehicles, counted in action slot 2's value: slot 4
// stops and 1.6 seconds run (10), the machine explodes and vanishes (99), then the sequence ends and the
// raised CHANGEVEHICLE drops the body in the next frame. Another player's machine takes the chain
// explosion along at the end.
void RunMachineDeath(PlayerObject& player, bool chainExplosion);
