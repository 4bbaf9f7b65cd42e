/*
 * Loads the take-off and landing points of area transports and writes chosen ones into the game
 * state. Each file is read into its own process-wide table, grouped by area, the first time a
 * choice or placement needs it. The random choice and the placement by id both go through one
 * helper for the landing side, so the re-entry record and the autopilot destination agree. That
 * helper splits a kilometre position into a whole cell and metres. Pointers to groups and points
 * lead into the tables and last only until these are cleared or refilled.
 */
#include "client/player/AreaTransportPoints.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "client/core/GameState.h"
#include "client/core/LongLived.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "client/world/coords/WorldCoordinates.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/random/QnRandom.h"
#include "qn/time/QnClock.h"

namespace {

constexpr char16_t kTakeoffFile[] = u"./resource/DATA/DAT_0002/AreaTransportTakeoffPoint.dat";
constexpr char16_t kLandingFile[] = u"./resource/DATA/DAT_0002/AreaTransportLandingPoint.dat";
// Three 32-bit numbers (12 bytes) and two vectors of three floats (24 bytes), in the order
// ReadEntry takes them.
constexpr std::uint32_t kEntryBytes = 36;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr std::int32_t kArrivingByTransport = 3;

AreaTransportPointTable& Takeoff() {
    static LongLivedSlot<AreaTransportPointTable> table;
    return table.Get();
}

AreaTransportPointTable& Landing() {
    static LongLivedSlot<AreaTransportPointTable> table;
    return table.Get();
}

// The bytes go straight into the value, so the field's type fixes its width in the file. A read
// that returns zero counts as failure.
template <class T>
bool ReadField(tagQN_FILE& file, T& value) {
    return file.Read(&value, sizeof value) != 0;
}

bool ReadVector(tagQN_FILE& file, tagQN_3DVECTOR& v) {
    return ReadField(file, v.x) && ReadField(file, v.y) && ReadField(file, v.z);
}

bool ReadEntry(tagQN_FILE& file, AreaTransportPoint& point) {
    // The reads run left to right and stop at the first failure, so this order is the file's
    // layout. A failed entry may be partly filled, and the caller drops it.
    if (!ReadField(file, point.areaId) || !ReadField(file, point.pointId) ||
        !ReadField(file, point.townEffectIndex) || !ReadVector(file, point.position) ||
        !ReadVector(file, point.angles))
        return false;
    // Converting once here lets later code pass the angles straight to FromEuler; 180 degrees
    // becomes about 3.1416.
    point.angles = point.angles * kDegreesToRadians;
    return true;
}

const AreaTransportGroup* FindGroup(const AreaTransportPointTable& table, std::uint32_t areaId) {
    const auto group = std::find_if(table.begin(), table.end(),
                                    [&](const AreaTransportGroup& g) { return g.areaId == areaId; });
    return group == table.end() ? nullptr : &*group;
}

bool LoadTable(AreaTransportPointTable& table, const char16_t* path) {
    if (!table.empty()) return true;
    tagQN_FILE* file = QN::g_pGlobal->pFile->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1);
    if (!file) return false;
    const bool read = ReadAreaTransportPoints(*file, table);
    // The file object is given back whether or not the read succeeded.
    QN::g_pGlobal->pFile->DeleteFileObject(file);
    // A file with a count of zero reads without error but still counts as not loaded.
    return read && !table.empty();
}

const AreaTransportPoint& PickPoint(const AreaTransportGroup& group) {
    // The remainder keeps the index in range: with 3 points, a random 7 picks index 1. The group
    // must not be empty, which holds because the reader creates a group together with its first
    // point.
    return group.points[std::size_t(QnRand()) % group.points.size()];
}

// The landing point becomes the re-entry record and the autopilot's destination.
void StoreLanding(GameState& state, const AreaTransportPoint& point) {
    GetShuttleFlightRecords(state).reentry = point;
    AutoPilotDestination& destination = GetAutoPilotDestination(state);
    KilometrePointToCell(point.position, destination.cell, destination.offset);
    destination.rotation = tagQN_QUATERNION::FromEuler(point.angles);
}

}  // namespace

ShuttleFlightRecords& GetShuttleFlightRecords(GameState& state) { return state.Part<ShuttleFlightRecords>(); }

bool ReadAreaTransportPoints(tagQN_FILE& file, AreaTransportPointTable& table) {
    table.clear();
    std::uint16_t count = 0;
    if (!ReadField(file, count)) return false;
    // Tell already stands past the two-byte count, so a count of 2 needs 72 more bytes. Checking
    // first rejects a short file before any entry is read.
    if (std::uint64_t(count) * kEntryBytes > file.GetSize() - file.Tell()) return false;
    for (std::uint16_t i = 0; i < count; ++i) {
        AreaTransportPoint point;
        if (!ReadEntry(file, point)) {
            // Entries read so far must go: LoadTable takes any table that is not empty as loaded
            // and would keep the partial one.
            table.clear();
            return false;
        }
        // An area's entries need not be adjacent: areas 5, 9, 5 give two groups, the first holding
        // the first and third points.
        auto group = std::find_if(table.begin(), table.end(),
                                  [&](const AreaTransportGroup& g) { return g.areaId == point.areaId; });
        if (group == table.end())
            table.push_back({point.areaId, {point}});
        else
            group->points.push_back(point);
    }
    return true;
}

const AreaTransportPointTable& TakeoffPointTable() { return Takeoff(); }
const AreaTransportPointTable& LandingPointTable() { return Landing(); }

void ClearAreaTransportPoints() {
    Takeoff().clear();
    Landing().clear();
}

bool LoadAreaTransportPoints() {
    // Both loads run before the results are combined, so a failed take-off file does not keep the
    // landing table from being filled.
    const bool takeoff = LoadTable(Takeoff(), kTakeoffFile);
    const bool landing = LoadTable(Landing(), kLandingFile);
    return takeoff && landing;
}

std::int32_t ChooseTransportPoints(std::uint32_t takeoffAreaId, std::uint32_t landingAreaId) {
    if (!LoadAreaTransportPoints()) return 0;
    const AreaTransportGroup* takeoff = FindGroup(Takeoff(), takeoffAreaId);
    if (!takeoff) return 0;
    // Both picks draw from the sequence seeded here, the take-off point first.
    QnSrand(static_cast<std::uint32_t>(QnGetWallTime()));
    // The launch point is held in a local until the landing area is known to exist, so a failure
    // below leaves the game state unchanged.
    const AreaTransportPoint launch = PickPoint(*takeoff);
    const AreaTransportGroup* landing = FindGroup(Landing(), landingAreaId);
    if (!landing) return 0;
    const AreaTransportPoint& reentry = PickPoint(*landing);
    GameState& state = *GetGameState();
    GetShuttleFlightRecords(state).launch = launch;
    StoreLanding(state, reentry);
    return 1;
}

std::int32_t PlaceAtLandingPoint(std::uint32_t areaId, std::uint32_t pointId) {
    if (!LoadAreaTransportPoints()) return 0;
    const AreaTransportGroup* group = FindGroup(Landing(), areaId);
    if (!group) return 0;
    const auto point = std::find_if(group->points.begin(), group->points.end(),
                                    [&](const AreaTransportPoint& p) { return p.pointId == pointId; });
    if (point == group->points.end()) return 0;
    GameState& state = *GetGameState();
    StoreLanding(state, *point);
    // The ride mode and the timer are touched only after the point was found, and each only when
    // its object exists; the landing is stored either way.
    if (PlayerObject* own = state.GetOwnPlayer()) own->rideMode = kArrivingByTransport;
    if (state.objectDataManager) state.objectDataManager->frameTimer = 0.0f;
    return 1;
}

void KilometrePointToCell(const tagQN_3DVECTOR& km, tagQN_L3DVECTOR& cell, tagQN_3DVECTOR& offset) {
    const auto axis = [](float value, std::int32_t& whole, float& metres) {
        whole = TruncateToInt32(value);
        double rest = (double(value) - whole) * 1000.0;
        // Truncation goes towards zero, so a negative position is moved down one cell: 2.25 gives
        // cell 2 and 250 metres, while -2.25 gives first -2 and -250, then -3 and 750. The limit
        // test keeps the decrement from overflowing at the lowest integer.
        if (rest < 0.0 && whole > std::numeric_limits<std::int32_t>::min()) {
            whole -= 1;
            rest += 1000.0;
        }
        metres = float(rest);
    };
    axis(km.x, cell.x, offset.x);
    axis(km.y, cell.y, offset.y);
    axis(km.z, cell.z, offset.z);
}
