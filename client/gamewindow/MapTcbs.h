#pragma once

#include <cstdint>

#include "client/npc/BackNpcAreaActions.h"

struct Map3DRecord;
struct tagQN_TCB;

// The map windows get their maps from TCBs of the game state's "RendWin" task (priority 0x20000300), never
// inside a message handler: a waiting stage waits until the area table knows the area's map offset, reads
// the record and hands it to a setting stage, which waits for its window and puts the map in. Without the
// task nothing is made. The areas of the overview maps: 41 the earth area map (261, a 2D record), 48 the
// space area map (262) and 50 the global map (260), both 3D.

// Waits for area 41's 2D map and puts it into the earth area map.
tagQN_TCB* CreateSetWindowAreaMapEarthInfoTcb();
// Reads area 50's 3D map for the global map; gives up at once when the area has none.
tagQN_TCB* CreateGetGlobalMapInfoWaitTcb();
// Waits for area 48's 3D map and puts it into the space area map.
tagQN_TCB* CreateGetAreaMapInfoWaitTcb();
// The 3D map of a space zone, put into the space zone map (264) on a later frame.
tagQN_TCB* CreateSetWindowZoneMapSpaceInfoTcb(const Map3DRecord& record, std::int32_t zoneId);

// The area action of the 2D maps (attribute kind 3): phase 1 on entering an area with the offset of its
// record, which then goes into the earth area map (area 41) or the earth zone map (263); phase 2 on
// leaving one, whose map the view then drops. The answer is not used.
int OnMapZoneEvent(int phase, int leftAreaId, int enteredAreaId, int recordOffset);

// The area action of the 3D maps (attribute kind 4): on entering a zone its record goes into the space area
// map (area 48) or the space zone map (264); on leaving one the zone view drops its map. Any other event
// answers the previous zone.
int SpaceMapAreaHandler(int event, int previousZone, int newZone, int recordOffset);

// The area actions of the window layer in the client hub: the NPC layer's, and the maps'.
class MapAreaActions : public BackNpcAreaActions {
  public:
    int ZoneMapAreaHandler(int phase, int fromArea, int toArea, int value) override {
        return OnMapZoneEvent(phase, fromArea, toArea, value);
    }
    int AreaMapAreaHandler(int phase, int fromArea, int toArea, int value) override {
        return SpaceMapAreaHandler(phase, fromArea, toArea, value);
    }
};
