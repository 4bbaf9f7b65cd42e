#pragma once

#include "client/gamewindow/MapTcbs.h"

// The area actions the client hub installs: the NPC layer's, the 2D maps' and the cut-scene wait on
// entering an area.
class CutSceneAreaActions final : public MapAreaActions {
  public:
    int CutSceneAreaHandler(int phase, int fromArea, int toArea, int value) override;
};
