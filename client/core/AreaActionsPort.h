#pragma once

#include "client/core/ClientHub.h"

// The area actions of the layers above the world, which the collision task registers with the area table:
// each is called with the phase (1 entering, 2 leaving), the area left, the area entered and a value, and
// its answer is not used. Without those layers an area change opens no map and waits for no cut scene.
class AreaActionsPort : public HubPort<AreaActionsPort> {
  public:
    // Background NPC data of the area entered.
    virtual int LoadBackNpcDataADF(int /*phase*/, int /*fromArea*/, int /*toArea*/, int /*value*/) {
        return 0;
    }
    // The zone-map windows.
    virtual int ZoneMapAreaHandler(int /*phase*/, int /*fromArea*/, int /*toArea*/, int /*value*/) {
        return 0;
    }
    // The area-map window.
    virtual int AreaMapAreaHandler(int /*phase*/, int /*fromArea*/, int /*toArea*/, int /*value*/) {
        return 0;
    }
    // The cut-scene wait on entering an area.
    virtual int CutSceneAreaHandler(int /*phase*/, int /*fromArea*/, int /*toArea*/, int /*value*/) {
        return 0;
    }
};
