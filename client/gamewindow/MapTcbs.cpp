#include "client/gamewindow/MapTcbs.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/MapDataFiles.h"
#include "client/gamewindow/MapViewWindow.h"
#include "client/gamewindow/SpaceAreaOffsets.h"
#include "client/gamewindow/ThumbnailTcbs.h"
#include "client/ui/widgets/UiSpriteWindow.h"
#include "client/world/coords/AreaTable.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::int32_t kMapWindow = 260;
constexpr std::int32_t kEarthAreaView = 261;
constexpr std::int32_t kSpaceAreaView = 262;
constexpr std::int32_t kEarthZoneView = 263;
constexpr std::int32_t kSpaceZoneView = 264;

constexpr std::int32_t kEarthArea = 41;
constexpr std::int32_t kSpaceArea = 48;
constexpr std::int32_t kGlobalArea = 50;

// The area attributes that hold the offsets of an area's records in the 2D and the 3D map file.
constexpr std::int32_t kMap2DAttribute = 3;
constexpr std::int32_t kMap3DAttribute = 4;

constexpr std::int32_t kEnterPhase = 1;
constexpr std::int32_t kLeavePhase = 2;

// The id of a part the registry did not hand out.
constexpr std::uint32_t kNoPart = 0xFFFFFFFF;

// The work of a waiting stage: the area whose map it waits for.
struct AreaWait {
    std::int32_t areaId;
};

// The work of a 2D setting stage.
struct MapViewRecord {
    SpriteWindowDef map;
    std::int32_t areaId = -1;
    std::u16string backgroundTile;
};

tagQN_TASK* WindowTask() { return FindGameTask(GameState::SlotRendWin); }

MapViewWindow* MapView(std::int32_t id) { return GameWindowRegistry::GetInstance().Find<MapViewWindow>(id); }

void ActivateWindow(CUiWindow* window) { GameWindowRegistry::GetInstance().ActivateWindow(window); }

bool IsOneOf(const GameWindow* window, std::initializer_list<std::int32_t> ids) {
    return window && std::find(ids.begin(), ids.end(), window->Id()) != ids.end();
}

// The view's 2D picture out of the sprite-pattern registry. The registry keeps one picture per map id, so
// a picture the other earth view shows as well stays for that view.
void RemoveMapPicture(MapViewWindow& view) {
    const std::uint32_t id = view.MapPart().id;
    view.ForgetMapPart();
    if (id == kNoPart) return;
    for (std::int32_t otherId : {kEarthAreaView, kEarthZoneView}) {
        const MapViewWindow* other = MapView(otherId);
        if (other && other != &view && other->MapPart().id == id) return;
    }
    GetSpritePatternRegistry().Remove(id);
}

// The offset of the area's first map record of the attribute kind; false while the table has none.
bool FirstMapOffset(const AreaTable& table, std::int32_t areaId, std::int32_t kind, std::uint32_t& offset) {
    std::vector<AdiPair> pairs;
    if (!table.GetAreaAttributes(areaId, pairs, kind) || pairs.empty()) return false;
    offset = static_cast<std::uint32_t>(pairs.front().value);
    return true;
}

// The earth map views (261 area, 263 zone): the new picture replaces the old one in the registry, unless
// the view shows the area already. The map window must exist first: until it does nothing changes.
void PutEarthMap(std::int32_t viewId) {
    const MapViewRecord& record = CurrentWork<MapViewRecord>();
    MapViewWindow* view = MapView(viewId);
    if (!view) return;
    if (view->GetCurrentId() == record.areaId) {
        QnDeleteCurrentTcb();
        return;
    }
    MapViewWindow* map = MapView(kMapWindow);
    if (!map) return;
    const GameWindow* front = GetTopGameWindow();
    RemoveMapPicture(*view);
    SpritePart part;
    GetSpritePatternRegistry().Register(record.map, part);
    view->ApplyMap(record.map, part, record.backgroundTile);
    view->SetCurrentId(record.areaId);
    if (viewId == kEarthAreaView) {
        map->SetFirstControlEnabled(true);
    } else {
        map->SetSecondControlEnabled(true);
        MapViewWindow* area = MapView(kEarthAreaView);
        if (area) area->SetSecondControlEnabled(true);
        if (IsOneOf(front, {kMapWindow, kEarthAreaView, kEarthZoneView})) ActivateWindow(view);
        RefreshWindowIfShown(kMapWindow);
        RefreshWindowIfShown(kEarthAreaView);
    }
    QnDeleteCurrentTcb();
}

void SetWindowAreaMapEarthInfoTcb() { PutEarthMap(kEarthAreaView); }
void SetWindowZoneMapEarthInfoTcb() { PutEarthMap(kEarthZoneView); }

tagQN_TCB* CreateEarthMapStage(MapViewRecord record) {
    tagQN_TASK* task = WindowTask();
    if (!task) return nullptr;
    if (record.areaId == kEarthArea)
        return task->CreateTcbWith<MapViewRecord>(u"SetWindowAreaMapEarthInfoTcb", kWindowTcbPriority,
                                                  SetWindowAreaMapEarthInfoTcb, std::move(record));
    return task->CreateTcbWith<MapViewRecord>(u"SetWindowZoneMapEarthInfoTcb", kWindowTcbPriority,
                                              SetWindowZoneMapEarthInfoTcb, std::move(record));
}

// The space map views (262 area, 264 zone): the record goes in once the area table knows the area, and
// with it the shift that centres the area. The zone view also needs the area view and the map window.
void PutSpaceMap(std::int32_t viewId) {
    const Map3DRecord& record = CurrentWork<Map3DRecord>();
    MapViewWindow* view = MapView(viewId);
    GameState* state = FindGameState();
    if (!view || !state || !state->areaTable) return;
    if (view->GetCurrentId() == record.areaId) {
        QnDeleteCurrentTcb();
        return;
    }
    if (!state->areaTable->FindArea(record.areaId)) return;
    MapViewWindow* map = MapView(kMapWindow);
    MapViewWindow* area = MapView(kSpaceAreaView);
    const bool zone = viewId == kSpaceZoneView;
    if (zone && (!map || !area)) return;
    const GameWindow* front = GetTopGameWindow();
    view->ApplyMapRecord(record);
    view->SetCurrentId(record.areaId);
    view->SetCentreOffset(SpaceAreaCentreOffset(record.areaId));
    if (!zone) {
        if (map) map->SetFirstControlEnabled(true);
        RefreshWindowIfShown(kSpaceZoneView);
    } else {
        area->SetSecondControlEnabled(true);
        map->SetSecondControlEnabled(true);
        if (IsOneOf(front, {kMapWindow, kSpaceAreaView, kSpaceZoneView})) ActivateWindow(view);
        RefreshWindowIfShown(kMapWindow);
        RefreshWindowIfShown(kSpaceAreaView);
    }
    QnDeleteCurrentTcb();
}

void SetWindowAreaMapSpaceInfoTcb() { PutSpaceMap(kSpaceAreaView); }
void SetWindowZoneMapSpaceInfoTcb() { PutSpaceMap(kSpaceZoneView); }

tagQN_TCB* CreateSpaceMapStage(const char16_t* name, QnTcbRoutine routine, Map3DRecord record,
                               std::int32_t areaId) {
    tagQN_TASK* task = WindowTask();
    if (!task) return nullptr;
    record.areaId = areaId;
    return task->CreateTcbWith<Map3DRecord>(name, kWindowTcbPriority, routine, std::move(record));
}

// The global map takes its record and, by the kind of area the player is in, the views its buttons open.
void SetWindowGlobalMapInfoTcb() {
    const Map3DRecord& record = CurrentWork<Map3DRecord>();
    GameState* state = FindGameState();
    MapViewWindow* map = MapView(kMapWindow);
    if (!state || !map) return;
    map->ApplyMapRecord(record);
    map->SetCurrentId(record.areaId);
    map->SetViewMode(state->IsGroundArea() ? 0 : 1);
    QnDeleteCurrentTcb();
}

// Waiting stages: the game state, its area table and the earth area view must exist, and the area must
// have a map offset of the attribute kind; they try again in the next frame until then.
const AreaTable* MapTable() {
    GameState* state = FindGameState();
    if (!state || !state->areaTable || !MapView(kEarthAreaView)) return nullptr;
    return state->areaTable;
}

void WaitForEarthAreaMap() {
    const std::int32_t areaId = CurrentWork<AreaWait>().areaId;
    const AreaTable* table = MapTable();
    std::uint32_t offset = 0;
    if (!table || !FirstMapOffset(*table, areaId, kMap2DAttribute, offset)) return;
    MapViewRecord record;
    record.areaId = areaId;
    ReadMap2DRecord(record.backgroundTile, record.map, offset);
    CreateEarthMapStage(std::move(record));
    QnDeleteCurrentTcb();
}

// A 3D wait hands its record on to the stage that puts it into its window.
void WaitFor3DMap(const char16_t* stageName, QnTcbRoutine stage, bool giveUpWithoutMap) {
    const std::int32_t areaId = CurrentWork<AreaWait>().areaId;
    const AreaTable* table = MapTable();
    if (!table) return;
    std::uint32_t offset = 0;
    if (!FirstMapOffset(*table, areaId, kMap3DAttribute, offset)) {
        if (giveUpWithoutMap) QnDeleteCurrentTcb();
        return;
    }
    Map3DRecord record;
    ReadMap3DRecord(record, offset);
    CreateSpaceMapStage(stageName, stage, std::move(record), areaId);
    QnDeleteCurrentTcb();
}

void GetGlobalMapInfoWaitTcb() {
    WaitFor3DMap(u"SetWindowGlobalMapInfoTcb", SetWindowGlobalMapInfoTcb, true);
}
void GetAreaMapInfoWaitTcb() {
    WaitFor3DMap(u"SetWindowAreaMapSpaceInfoTcb", SetWindowAreaMapSpaceInfoTcb, false);
}

// One wait of a kind at a time: the world view starts the waits on every area change, and a wait for a
// map the table does not have stays, so a new start finds the one still waiting and answers it.
tagQN_TCB* CreateAreaWait(const char16_t* name, QnTcbRoutine routine, std::int32_t areaId) {
    tagQN_TASK* task = WindowTask();
    if (!task) return nullptr;
    for (tagQN_TCB* tcb : task->Tcbs())
        if (QnTcbRoutine(tcb->routine) == routine) return tcb;
    return task->CreateTcbWith<AreaWait>(name, kWindowTcbPriority, routine, AreaWait{areaId});
}

// Leaving area 41: the earth area view drops its map when it shows that area, and the map window's area
// and zone buttons go off in either case.
void LeaveEarthArea() {
    MapViewWindow* area = MapView(kEarthAreaView);
    if (!area) return;
    const bool wasShown = area->IsShown();
    if (area->GetCurrentId() == kEarthArea) {
        RemoveMapPicture(*area);
        area->SetCurrentId(-1);
        area->Hide();
    }
    if (MapViewWindow* map = MapView(kMapWindow)) {
        map->SetFirstControlEnabled(false);
        map->SetSecondControlEnabled(false);
    }
    if (wasShown) area->Reset();
}

// Leaving a zone: the earth zone view drops its map when it shows the zone left; a zone view the player
// was looking at gives the front to the area view.
void LeaveEarthZone(std::int32_t leftAreaId) {
    MapViewWindow* zone = MapView(kEarthZoneView);
    if (!zone || zone->GetCurrentId() == -1 || zone->GetCurrentId() != leftAreaId) return;
    const GameWindow* front = GetTopGameWindow();
    const bool wasShown = zone->IsShown();
    zone->SetCurrentId(-1);
    zone->Hide();
    MapViewWindow* map = MapView(kMapWindow);
    if (!map) return;
    map->SetSecondControlEnabled(false);
    MapViewWindow* area = MapView(kEarthAreaView);
    if (!area) return;
    area->SetSecondControlEnabled(false);
    if (!wasShown) return;
    zone->Refresh();
    ActivateWindow(front == zone ? area : nullptr);
}

// Leaving a space zone: the space zone view drops its map when it shows the zone left; a zone view the
// player was looking at makes way for the space area map.
void LeaveSpaceZone(std::int32_t leftZoneId) {
    if (leftZoneId == kSpaceArea) return;
    MapViewWindow* zone = MapView(kSpaceZoneView);
    if (!zone || zone->GetCurrentId() == -1 || zone->GetCurrentId() != leftZoneId) return;
    const GameWindow* front = GetTopGameWindow();
    const bool wasShown = zone->IsShown();
    zone->SetCurrentId(-1);
    zone->Hide();
    for (std::int32_t id : {kMapWindow, kSpaceAreaView})
        if (MapViewWindow* view = MapView(id)) view->SetSecondControlEnabled(false);
    if (!wasShown) return;
    zone->ShowAreaMap();
    ActivateWindow(front == zone ? MapView(kSpaceAreaView) : nullptr);
}

}  // namespace

tagQN_TCB* CreateSetWindowAreaMapEarthInfoTcb() {
    return CreateAreaWait(u"SetWindowAreaMapEarthInfoTcb", WaitForEarthAreaMap, kEarthArea);
}

tagQN_TCB* CreateGetGlobalMapInfoWaitTcb() {
    return CreateAreaWait(u"GetGlobalMapInfoWaitTcb", GetGlobalMapInfoWaitTcb, kGlobalArea);
}

tagQN_TCB* CreateGetAreaMapInfoWaitTcb() {
    return CreateAreaWait(u"GetAreaMapInfoWaitTcb", GetAreaMapInfoWaitTcb, kSpaceArea);
}

tagQN_TCB* CreateSetWindowZoneMapSpaceInfoTcb(const Map3DRecord& record, std::int32_t zoneId) {
    return CreateSpaceMapStage(u"SetWindowZoneMapSpaceInfoTcb", SetWindowZoneMapSpaceInfoTcb, record, zoneId);
}

int OnMapZoneEvent(int phase, int leftAreaId, int enteredAreaId, int recordOffset) {
    if (phase == kEnterPhase) {
        MapViewRecord record;
        record.areaId = enteredAreaId;
        ReadMap2DRecord(record.backgroundTile, record.map, static_cast<std::uint32_t>(recordOffset));
        CreateEarthMapStage(std::move(record));
    } else if (phase == kLeavePhase) {
        if (leftAreaId == kEarthArea)
            LeaveEarthArea();
        else
            LeaveEarthZone(leftAreaId);
    }
    return 0;
}

int SpaceMapAreaHandler(int event, int previousZone, int newZone, int recordOffset) {
    if (event == kEnterPhase) {
        Map3DRecord record;
        ReadMap3DRecord(record, static_cast<std::uint32_t>(recordOffset));
        if (newZone == kSpaceArea)
            CreateSpaceMapStage(u"SetWindowAreaMapSpaceInfoTcb", SetWindowAreaMapSpaceInfoTcb,
                                std::move(record), newZone);
        else
            CreateSetWindowZoneMapSpaceInfoTcb(record, newZone);
        return 0;
    }
    if (event == kLeavePhase) {
        LeaveSpaceZone(previousZone);
        return 0;
    }
    return previousZone;
}
