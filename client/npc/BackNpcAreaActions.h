#pragma once

#include "client/core/AreaActionsPort.h"

// The NPC layer's area action in the client hub: the background NPCs of the area entered come with it
// and leave with it. The shell's area actions build on it.
class BackNpcAreaActions : public AreaActionsPort {
  public:
    int LoadBackNpcDataADF(int phase, int fromArea, int toArea, int value) override;
};
