#include "client/player/MachineDust.h"

// A first version: the dust is not drawn yet.
void EmitMachineDust(PlayerObject* /*player*/) {}
