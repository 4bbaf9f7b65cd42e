#pragma once

#include "client/npc/BackNpcAreaActions.h"

// The area actions the client hub installs: the NPC layer's, and the cut-scene wait on entering an area.
class CutSceneAreaActions final : public BackNpcAreaActions {
  public:
    int CutSceneAreaHandler(int phase, int fromArea, int toArea, int value) override;
};
