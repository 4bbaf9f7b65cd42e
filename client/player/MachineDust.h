#pragma once

class PlayerObject;

// Sand dust at a walking, dashing or landing machine's feet.
void EmitMachineDust(PlayerObject* player);
