#pragma once

#include <cstdint>
#include <vector>

#include "qn/math/QnMath.h"

class GameState;
struct tagQN_FILE;

// The points a shuttle flight between areas leaves from and arrives at: two tables read once from the
// take-off and landing point files, and the placements that write the chosen points into the game state's
// launch and re-entry records and set the autopilot destination the shuttle's states fly to.

struct AreaTransportPoint {
    std::uint32_t areaId = 0;
    std::uint32_t pointId = 0;
    // The town renderer's constant the launch or re-entry effect ramps.
    std::uint32_t townEffectIndex = 0;
    // Kilometres.
    tagQN_3DVECTOR position;
    // Radians (degrees in the file).
    tagQN_3DVECTOR angles;
};

// The points of one area, in file order.
struct AreaTransportGroup {
    std::uint32_t areaId = 0;
    std::vector<AreaTransportPoint> points;
};
// Groups in the order of their area's first point in the file; a group always has a point.
using AreaTransportPointTable = std::vector<AreaTransportGroup>;

// The records the placements write and the shuttle's states read.
struct ShuttleFlightRecords {
    AreaTransportPoint launch;
    AreaTransportPoint reentry;
};
ShuttleFlightRecords& GetShuttleFlightRecords(GameState& state);

// A point file (u16 count, then count entries of 36 bytes) into the table. False for a file shorter than
// its count says, with the table left empty.
bool ReadAreaTransportPoints(tagQN_FILE& file, AreaTransportPointTable& table);
// The tables, filled by LoadAreaTransportPoints.
const AreaTransportPointTable& TakeoffPointTable();
const AreaTransportPointTable& LandingPointTable();
// Empties both tables, so the next load reads the files again.
void ClearAreaTransportPoints();

// Reads each table that is still empty from its file: true when both are filled. A table that could not be
// read stays empty and is tried again on the next call.
bool LoadAreaTransportPoints();
// A random take-off point of the one area and landing point of the other, stored as the launch and
// re-entry records with the destination set from the landing point: 1; 0 when an area has no points, and
// then nothing is stored.
std::int32_t ChooseTransportPoints(std::uint32_t takeoffAreaId, std::uint32_t landingAreaId);
// The landing point of the area with the point id, stored as the re-entry record with the destination set
// from it; the own player (when there is one) arrives by transport (ride mode 3) and the sequence clock
// starts again: 1; 0 when the point is not there.
std::int32_t PlaceAtLandingPoint(std::uint32_t areaId, std::uint32_t pointId);

// The autopilot destination of a point: the kilometre cell holding it and the offset in metres, each offset
// component in [0, 1000).
void KilometrePointToCell(const tagQN_3DVECTOR& km, tagQN_L3DVECTOR& cell, tagQN_3DVECTOR& offset);
