/*
 * Creates one TCB for each row of a fixed placement table and drives each piece as a small state
 * machine through its TCB's routine pointer. BackObjectDispatch picks the waiting routine,
 * WaitBackObject loads the piece and switches to the active routine, and ShowBackObject grounds
 * it, queues its drawing and, once the area number leaves the range, unloads it and switches back.
 * The routines take no arguments and find their object through QN::g_pGlobal. The game state's
 * backObjectList is shared with RenderBackObject and the collision queries, so loading and
 * unloading must keep it in step with the live objects.
 */
#include "client/npc/items/BackObject.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>

#include "client/player/GamePlayers.h"
#include "client/world/GroundHeight.h"
#include "client/world/coords/AreaTable.h"
#include "client/world/coords/AreaZone.h"
#include "client/world/coords/WorldCoordinates.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmModelFactory.h"
#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kBackObjectOrder = 4096;
constexpr std::uint32_t kRenderOrder = 0x20000;
constexpr char16_t kFolder[] = u"resource/OBJECT/obj_0008/";

// Base names of the ship and vehicle rows 0 to 17; rows 0 to 3 are never placed.
constexpr std::array<const char16_t*, kFirstTerrainRow> kVehicleNames = {
    u"BACK_CARRIER", u"BACK_FRIGATE", u"BACK_CRUISER", u"BACK_TANKER",     u"BACK_FREIGHTER", u"BACK_FERRY",
    u"BACK_TRUCK",   u"BACK_TRAILER", u"BACK_BUS",     u"BACK_JEEP",       u"BACK_CRANE",     u"BACK_DOZER",
    u"BACK_TUGBOAT", u"BACK_YACHT",   u"BACK_BARGE",   u"BACK_LOCOMOTIVE", u"BACK_HAULER",    u"BACK_ROVER"};
constexpr std::array<const char16_t*, kBackFileRows - kFirstTerrainRow> kTerrainNames = {u"E_ULURU0",
                                                                                         u"E_ULURU1"};

struct Placement {
    std::int32_t modelKind, typeIndex;
    // The table writes these as integers. A float steps by 2 above 16777216, so an x such as
    // 18360780 must be even: an odd one has no exact float and is a narrowing error in the braces.
    float x, y;
    std::int32_t firstArea, lastArea;
};

// In serial order; every rotation is zero, z is 0 and no area follows an object.
constexpr Placement kPlacements[] = {
    {kBackVehicle, 4, 16440000, -14640000, 40, 40},
    {kBackVehicle, 4, 16440100, -14640000, 40, 40},
    {kBackVehicle, 4, 16440200, -14640000, 40, 40},
    {kBackVehicle, 4, 16440300, -14640000, 40, 40},
    {kBackVehicle, 4, 16440400, -14640000, 40, 40},
    {kBackVehicle, 5, 16590925, -14946046, 1, 40},
    {kBackVehicle, 6, 18360780, -14072929, 21, 21},
    {kBackVehicle, 7, 13867998, -14587229, 17, 17},
    {kBackVehicle, 8, 16066499, -13655088, 28, 28},
    {kBackVehicle, 9, 16066954, -13655372, 28, 28},
    {kBackVehicle, 10, 18362526, -14071881, 21, 21},
    {kBackVehicle, 11, 16066883, -13655136, 28, 28},
    {kBackVehicle, 12, 18362672, -14073271, 21, 21},
    {kBackVehicle, 13, 18133472, -14828346, 7, 7},
    {kBackVehicle, 14, 15659554, -12270136, 13, 13},
    {kBackVehicle, 14, 15659546, -12270243, 13, 13},
    {kBackVehicle, 15, 17450692, -15720947, 29, 29},
    {kBackVehicle, 16, 18362336, -14071877, 21, 21},
    {kBackVehicle, 17, 18362698, -14071877, 21, 21},
    {kBackTerrainObject, 18, 15727200, -13840800, 27, 27},
    {kBackTerrainObject, 19, 15727200, -13840800, 27, 27},
};

// What the active state does differently per kind.
struct KindRules {
    QnTcbRoutine wait;
    QnTcbRoutine show;
    void (*ground)(BackObject& object);
    // Squared metres, compared without a square root: 36'000'000 is 6000 m for a vehicle,
    // 100'000'000 is 10000 m for a terrain object.
    double drawLimitSq;
    // Tested only inside the draw limit, so a value above drawLimitSq has no further effect.
    // 40'000 is 200 m, 4'000'000 is 2000 m.
    double areaUpdateLimitSq;
};

// ForEachCollidable skips a piece whose collision.collisionMap is null, so taking the pointer out
// hides this piece during the ground query. It must be put back before returning, or the piece
// stays without collision; the owning pointer in object.collisionMap is not touched.
void GroundOnCollisionOrTerrain(BackObject& object) {
    tagQN_3DVECTOR& at = object.pose.translation;
    // Its own map would lift the object onto its own deck a little more every frame.
    const tagQNF_COLLISIONMAP* own = std::exchange(object.collision.collisionMap, nullptr);
    FindGroundHeightRaised(at.z, at.x, at.y);
    object.collision.collisionMap = own;
}

void GroundOnTerrain(BackObject& object) {
    tagQN_3DVECTOR& at = object.pose.translation;
    tagQN_3DVECTOR normal;
    float height = 0.0f;
    // Height 0 while the terrain block there has not arrived.
    if (!GetGroundTerrainHeight(height, normal, at.x, at.y)) height = 0.0f;
    // Overwrites z outright, so a piece put at 0 for want of terrain rises to the right height on
    // the first frame the terrain answers.
    at.z = height;
}

const KindRules kVehicleRules{WaitBackVehicle, ShowBackVehicle, GroundOnCollisionOrTerrain, 36'000'000.0,
                              40'000.0};
const KindRules kTerrainRules{WaitBackTerrainObject, ShowBackTerrainObject, GroundOnTerrain, 100'000'000.0,
                              4'000'000.0};

// Any kind other than kBackTerrainObject gets the vehicle rules. BackObjectDispatch lets only
// valid kind and row pairs reach the states that call this.
const KindRules& RulesOf(const BackObject& object) {
    return object.modelKind == kBackTerrainObject ? kTerrainRules : kVehicleRules;
}

// Kind and row must agree. This check and IsTerrainRow are what keep the index into the name
// tables of RowPath in range.
bool IsVehicleRow(const BackObject& object) {
    return object.modelKind == kBackVehicle && object.typeIndex >= 0 && object.typeIndex < kFirstTerrainRow;
}

bool IsTerrainRow(const BackObject& object) {
    return object.modelKind == kBackTerrainObject && object.typeIndex >= kFirstTerrainRow &&
           object.typeIndex < kBackFileRows;
}

BackObject& CurrentObject() { return *static_cast<BackObject*>(QN::g_pGlobal->pCurrentWork); }
tagQN_TCB* CurrentTcb() { return QN::g_pGlobal->pCurrentTcb; }

// One unsigned comparison tests both ends. With the range 28 to 28, area 28 gives 0 <= 0 and is
// inside, area 29 gives 1 and is outside, and area 27 wraps to 4294967295 and is outside too. It
// needs firstArea <= lastArea.
bool InAreaRange(const BackObject& object, std::uint32_t area) {
    return area - std::uint32_t(object.firstArea) <= std::uint32_t(object.lastArea - object.firstArea);
}

void BackObjectInitCallback(tagQN_TASK*, tagQN_TCB* tcb) {
    // The engine owns the work's life: the end callback frees it.
    tcb->pWork = new BackObject;
}

// Also runs for a piece that is still waiting; unloading then finds no map and no list entry. The
// unload must come before the delete, because list entries reach the object through tcb->pWork.
void BackObjectEndCallback(tagQN_TASK*, tagQN_TCB* tcb) {
    auto* object = static_cast<BackObject*>(tcb->pWork);
    if (!object) return;
    UnloadBackObject(*object);
    delete object;
    tcb->pWork = nullptr;
}

// Row 4 with u".DET" gives resource/OBJECT/obj_0008/BACK_FREIGHTER.DET; row 19 takes terrain name
// 19 - 18 = 1, E_ULURU1. The row is not checked here.
std::u16string RowPath(std::int32_t row, const char16_t* extension) {
    const char16_t* base = row < kFirstTerrainRow ? kVehicleNames[std::size_t(row)]
                                                  : kTerrainNames[std::size_t(row - kFirstTerrainRow)];
    return std::u16string(kFolder) + base + extension;
}

tagQNF_COLLISIONMAP* LoadCollisionMap(std::int32_t row) {
    CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy;
    return hierarchy ? hierarchy->CreateCollisionMap(RowPath(row, u".rcm").c_str()) : nullptr;
}

// The element's sphere at the identity pose: where the model's geometry lies around its own origin.
void MeasureModelSphere(BackObject& object) {
    tagQNF_DRAWELEMENT* element = object.model ? object.model->GetCurrentDET(-1) : nullptr;
    if (!element) return;
    // RenderBackObject gives this same element the real pose later, so the bounds are read right
    // after the identity update, once per load.
    element->UpdateDrawElement(tagQN_3DQST{}, 0, 0.0f);
    object.modelSphere = element->bounds;
}

void WaitBackObject() {
    BackObject& object = CurrentObject();
    const GameState* state = FindGameState();
    // The own player is required because ShowBackObject measures the distance to it from the next
    // state on.
    if (!state || !state->GetOwnPlayer() || !InAreaRange(object, state->GetAreaNumber())) return;
    // Converted anew at each load from the unchanged world position, and before LoadBackObject,
    // which already computes bounds from the pose.
    object.pose.translation = WorldToLocalPosition(object.worldPosition);
    LoadBackObject(object, CurrentTcb());
    // LoadBackObject updates the bounds only when a model came; this call writes the world matrix
    // in the other case as well.
    UpdateBackObjectBounds(object);
    CurrentTcb()->routine = RulesOf(object).show;
}

void ShowBackObject() {
    BackObject& object = CurrentObject();
    const KindRules& rules = RulesOf(object);
    GameState* state = FindGameState();
    if (!state) return;
    if (!InAreaRange(object, state->GetAreaNumber())) {
        UnloadBackObject(object);
        CurrentTcb()->routine = rules.wait;
        return;
    }
    // Grounding comes first: the distance and the area centre below both use the new height.
    rules.ground(object);
    const tagQN_3DVECTOR& at = object.pose.translation;
    const tagQN_3DVECTOR apart = GetOwnPlayerTransform(*state).translation - at;
    const double distanceSq =
        double(apart.x) * apart.x + double(apart.y) * apart.y + double(apart.z) * apart.z;
    // A piece exactly at the limit is not drawn. Beyond it the piece stays loaded and listed; only
    // leaving the area range unloads it.
    if (distanceSq < rules.drawLimitSq) {
        if (distanceSq < rules.areaUpdateLimitSq && object.area) {
            const tagQN_L3DVECTOR& origin = state->worldOrigin;
            // The world origin is in kilometres and the local position in metres: a local x of
            // 1500 adds 1.5 to the origin's x.
            object.area->centre =
                tagQN_3DVECTOR{float(origin.x), float(origin.y), float(origin.z)} + at * 0.001f;
        }
        // Nothing to draw without a model and its current element.
        tagQN_TASK* render = state->tasks[GameState::SlotRend3DGs];
        if (render && object.model && object.model->GetCurrentDET(-1))
            render->CreateTcbEx(u"RenderItemObject", RenderBackObject, &object, kRenderOrder, 0, nullptr,
                                nullptr);
    }
    // Done for undrawn pieces too, since the collision queries visit each listed piece whatever
    // its distance from the player.
    UpdateBackObjectBounds(object);
}

}  // namespace

void CreateBackObjects(tagQN_TASK* task) {
    const GameState* state = FindGameState();
    if (!state || !state->IsGroundArea()) return;
    std::int32_t serial = 0;
    // The serials run from 0 to 20 and must stay unique, as UnloadBackObject finds its list entry
    // by serial alone.
    for (const Placement& placement : kPlacements) {
        CreateBackObjectTcb(task, serial++, placement.modelKind, placement.typeIndex, tagQN_QUATERNION{},
                            {placement.x, placement.y, 0.0f}, placement.firstArea, placement.lastArea,
                            kNoAreaId);
    }
}

tagQN_TCB* CreateBackObjectTcb(tagQN_TASK* task, int32_t serial, int32_t modelKind, int32_t typeIndex,
                               const tagQN_QUATERNION& rotation, const tagQN_3DVECTOR& worldPosition,
                               int32_t firstArea, int32_t lastArea, int32_t areaId) {
    if (!task) return nullptr;
    tagQN_TCB* tcb = task->CreateTcbEx(u"ItemObjectMain", BackObjectDispatch, nullptr, kBackObjectOrder,
                                       std::uintptr_t(std::uint32_t(serial)), BackObjectInitCallback,
                                       BackObjectEndCallback);
    // The init callback must have set pWork by the time CreateTcbEx returns; the fields are filled
    // only here, before the first dispatch can use them.
    if (!tcb || !tcb->pWork) return nullptr;
    BackObject& object = *static_cast<BackObject*>(tcb->pWork);
    object.serial = serial;
    object.modelKind = modelKind;
    object.typeIndex = typeIndex;
    object.worldPosition = worldPosition;
    // A world position for now; WaitBackObject replaces it with the local one before anything is
    // loaded.
    object.pose.translation = worldPosition;
    object.pose.rotation = rotation;
    object.firstArea = firstArea;
    object.lastArea = lastArea;
    const GameState* state = FindGameState();
    if (areaId != kNoAreaId && state && state->areaTable) object.area = state->areaTable->FindArea(areaId);
    return tcb;
}

void LoadBackObject(BackObject& object, tagQN_TCB* tcb) {
    // Listed before the row check and the loading, so the entry exists even if no file can be
    // loaded. GetGameState is used unchecked: the waiting state has already found a game state.
    GetGameState()->backObjectList.push_back({object.serial, tcb});
    const std::int32_t row = object.typeIndex;
    const bool vehicle = IsVehicleRow(object);
    if (!vehicle && !IsTerrainRow(object)) return;
    // Kept in a named string so that the pointer passed to LoadModel stays valid during the call.
    // A terrain object passes null instead.
    const std::u16string modelSet = vehicle ? RowPath(row, u".rsb") : std::u16string();
    object.model =
        ModelFactory::LoadModel(RowPath(row, u".DET").c_str(), vehicle ? modelSet.c_str() : nullptr, 0);
    object.collisionMap = LoadCollisionMap(row);
    // Two pointers to one map: object.collisionMap is the one to delete, this one is what the
    // queries see and what grounding hides for a moment.
    object.collision.collisionMap = object.collisionMap;
    MeasureModelSphere(object);
    if (object.model) UpdateBackObjectBounds(object);
}

void UnloadBackObject(BackObject& object) {
    if (object.model) ModelFactory::ReleaseModel(object.model);
    if (object.collisionMap) {
        if (CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy)
            hierarchy->DeleteCollisionMap(object.collisionMap);
        object.collisionMap = nullptr;
        object.collision = CollisionEntry{};
        // The largest float, so that a measured distance compares as nearer than this emptied
        // record.
        object.collision.distanceSq = std::numeric_limits<float>::max();
        object.sphere = tagQN_3DSPHERE{};
    }
    GameState* state = FindGameState();
    if (!state) return;
    std::vector<BackObjectListEntry>& list = state->backObjectList;
    const auto entry = std::find_if(list.begin(), list.end(), [&](const BackObjectListEntry& listed) {
        return listed.serial == object.serial;
    });
    if (entry != list.end()) list.erase(entry);
}

// When kind and row disagree, such as kBackVehicle with row 18, the routine stays as it is and the
// piece never loads.
void BackObjectDispatch() {
    const BackObject& object = CurrentObject();
    if (IsVehicleRow(object))
        CurrentTcb()->routine = WaitBackVehicle;
    else if (IsTerrainRow(object))
        CurrentTcb()->routine = WaitBackTerrainObject;
}

void WaitBackVehicle() { WaitBackObject(); }
void WaitBackTerrainObject() { WaitBackObject(); }
void ShowBackVehicle() { ShowBackObject(); }
void ShowBackTerrainObject() { ShowBackObject(); }

void RenderBackObject() {
    const void* work = QN::g_pGlobal->pCurrentWork;
    // The object may have been unloaded or deleted since this frame's active state queued it: only a
    // listed object is still there.
    const GameState* state = FindGameState();
    // Compares addresses only; the work pointer is not dereferenced until a listed entry matches
    // it.
    const bool listed =
        state && std::any_of(state->backObjectList.begin(), state->backObjectList.end(),
                             [&](const BackObjectListEntry& entry) { return BackObjectOf(entry) == work; });
    BackObject* object = listed ? static_cast<BackObject*>(QN::g_pGlobal->pCurrentWork) : nullptr;
    if (tagQNF_DRAWELEMENT* element = object && object->model ? object->model->GetCurrentDET(-1) : nullptr) {
        element->UpdateDrawElement(object->pose, 0, 0.0f);
        element->RenderDrawElement();
    }
    // Reached whether or not anything was drawn. ShowBackObject creates a new render TCB each
    // frame, so without this they would pile up.
    QN::g_pGlobal->pCurrentTask->DeleteTcb(CurrentTcb(), 0);
}

void UpdateBackObjectBounds(BackObject& object) {
    object.collision.worldMatrix = object.pose.Matrix();
    // The matrix above is refreshed even without a model; the sphere then keeps its last value.
    if (!object.model || !object.model->GetCurrentDET(-1)) return;
    object.sphere.centre = object.modelSphere.centre + object.pose.translation;
    object.sphere.radius = object.modelSphere.radius;
}

BackObject* BackObjectOf(const BackObjectListEntry& entry) {
    return entry.tcb ? static_cast<BackObject*>(entry.tcb->pWork) : nullptr;
}
