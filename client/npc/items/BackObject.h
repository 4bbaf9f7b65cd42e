#pragma once

#include <cstdint>
#include <memory>

#include "client/core/GameState.h"
#include "client/world/coords/CollisionQueries.h"
#include "qn/math/QnMath.h"

class AreaZone;
class CXm3DObject;
class tagQNF_COLLISIONMAP;
struct tagQN_TASK;
struct tagQN_TCB;

// The fixed set pieces of the ground areas: parked ships and vehicles, and two terrain objects. Each is
// the work of one TCB "ItemObjectMain" in the "ItemObject" task. While the current area number lies in its
// range and the own player exists it holds its model and collision map, listed in the game state's
// backObjectList; it keeps itself on the ground and is drawn while the own player is near enough.

// Model kinds: a ship or vehicle (model set and draw element, file rows 0 to 17), a terrain object (draw
// element only, rows 18 and 19).
inline constexpr std::int32_t kBackVehicle = 0;
inline constexpr std::int32_t kBackTerrainObject = 1;
inline constexpr std::int32_t kBackFileRows = 20;
inline constexpr std::int32_t kFirstTerrainRow = 18;
// The area range of an object not yet placed: area numbers run to 50.
inline constexpr std::int32_t kNoBackArea = 52;
inline constexpr std::int32_t kNoAreaId = -1;

struct BackObject {
    int32_t serial = 0;
    int32_t modelKind = 0;
    int32_t typeIndex = 0;
    std::unique_ptr<CXm3DObject> model;
    // The translation is the local position.
    tagQN_3DQST pose;
    // World metres; z is 0 in the placement table.
    tagQN_3DVECTOR worldPosition;
    // The area whose position follows the object while the own player is near; none without an area id.
    AreaZone* area = nullptr;
    int32_t firstArea = kNoBackArea;
    int32_t lastArea = kNoBackArea;
    // Owned; the collision record shows it to the queries.
    tagQNF_COLLISIONMAP* collisionMap = nullptr;
    // The collision record the queries hand out: the map, the world matrix of the pose and, after a
    // segment query that hit it, the squared distance from the segment's start.
    CollisionEntry collision;
    // Centre (local coordinates) and radius.
    tagQN_3DSPHERE sphere;
    // The draw element's own sphere, its centre relative to the object's position, measured when the
    // model loads: the sphere follows the position unrotated and unscaled.
    tagQN_3DSPHERE modelSphere;
};

// The placements of the current area in the task, serials counted from 0: nothing outside ground areas.
void CreateBackObjects(tagQN_TASK* task);
// The TCB "ItemObjectMain" of one set piece (its serial the TCB's numeric argument); null when the engine
// gives none. areaId kNoAreaId names no area.
tagQN_TCB* CreateBackObjectTcb(tagQN_TASK* task, int32_t serial, int32_t modelKind, int32_t typeIndex,
                               const tagQN_QUATERNION& rotation, const tagQN_3DVECTOR& worldPosition,
                               int32_t firstArea, int32_t lastArea, int32_t areaId);

// Lists the object under its TCB and loads its model and collision map (either may fail and stay null).
void LoadBackObject(BackObject& object, tagQN_TCB* tcb);
// Releases the model and the collision map and takes the object's entry off the list.
void UnloadBackObject(BackObject& object);

// TCB routines: the first frame picks the states of the kind; the waiting states load once the own
// player exists in the area range, the active states keep the object grounded and drawn.
void BackObjectDispatch();
void WaitBackVehicle();
void WaitBackTerrainObject();
void ShowBackVehicle();
void ShowBackTerrainObject();
// The one-frame "RenderItemObject" in the 3D scene pass.
void RenderBackObject();

// The object's world matrix from its pose and, when the model has a current draw element, its sphere.
void UpdateBackObjectBounds(BackObject& object);
// The object behind a list entry.
BackObject* BackObjectOf(const BackObjectListEntry& entry);
