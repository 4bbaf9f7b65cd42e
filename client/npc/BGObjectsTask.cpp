/*
 * Keeps the world's placed objects in step with the own player's position. Each regist_list run
 * collects the octree records in range, sorts them by key and lets MergeFound compare them with
 * the previous run's list, creating and removing objects through the directory. Pick targets are
 * not carried over: delete_list drops them and the merge registers them again, so delete_list has
 * to run first. All of this hangs on one task handle, g_task, and the work object lives and ends
 * with that task.
 */
#include "client/npc/BGObjectsTask.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "client/core/GameState.h"
#include "client/model/pool/ObjectDirectory.h"
#include "client/npc/BackNpcManager.h"
#include "client/npc/BackNpcObjectBase.h"
#include "client/npc/BackNpcService.h"
#include "client/player/GamePlayers.h"
#include "client/protocol/ItemIdentityRecords.h"
#include "client/world/coords/WorldCoordinates.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmPicking.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kTaskOrder = 0x90000;
constexpr std::uint32_t kDeleteListOrder = 256;
constexpr std::uint32_t kRegistListOrder = 257;
constexpr std::uint32_t kPickPlaced = 32;
constexpr std::uint32_t kPickNpc = 64;
// A server unit is a quarter of a metre, so 4000 units make the one kilometre of kSearchRadiusKm.
constexpr float kKmPerQuarterMetre = 0.00025f;
constexpr double kSearchRadiusKm = 1.0;
constexpr std::uint32_t kNoKind = 0xFFFFFFFF;
// Also the first value of nextKey, so a real record may carry this key; that is why IsSentinel
// tests the kind as well.
constexpr std::uint64_t kNoKey = 0xFFFFFFFFFFFFFFFF;

tagQN_TASK* g_task = nullptr;

CXmPickingChecker* PickingChecker() {
    CXmObjectManager* objects = CXmRootManager::GetInstance().GetObjectManager();
    return objects ? objects->PickingChecker() : nullptr;
}

// Also when the engine deletes the task with all others, the handle goes with it.
void DestroyBGObjectsWork(tagQN_TASK* task) {
    // Cleared first, so that FindBGObjectsWork no longer hands out the work object deleted below;
    // delete_list does not need it.
    if (task == g_task) g_task = nullptr;
    if (!task->pData) return;
    delete_list();
    delete static_cast<BGObjectsWork*>(task->pData);
    task->pData = nullptr;
}

bool IsSentinel(const BGObjectKeyData& record) { return record.kind == kNoKind && record.key == kNoKey; }

// The ground-area height comes from the raw server z and replaces the converted one: z = 149 gives
// (149 + 1) * 0.01 = 1.5. x and y stay as converted.
tagQN_3DQST PlacedTransform(const BGObjectKeyData& record, bool groundArea) {
    tagQN_3DQST transform;
    ServerRotToQuaternion(record.rotation, transform.rotation);
    ServerCoordToLocal(record.position, transform.translation);
    // Ground-area placements carry a height in centimetres.
    if (groundArea) transform.translation.z = float((record.position.z + 1.0) * 0.01);
    return transform;
}

bool RegisterIfPickable(const BGObjectKeyData& record, tagQNF_FRAME* frame, tagQNF_DRAWELEMENT* element) {
    if (!IsPickableBackNpc(record.kind)) return false;
    return RegisterBGObjectPickTarget(KQ_ItemIDPack(record.key, record.kind), frame, element);
}

// Brings the registered list in line with the objects found, both sorted by key; returns the pick
// registrations made.
int MergeFound(const GameState& state, PlacedObjectDirectory& directory,
               std::vector<BGObjectKeyData>& registered, std::vector<BGObjectKeyData>& found) {
    // The end marks let the loop read both lists without bounds checks. With registered keys 3, 5
    // and found keys 5, 7, object 3 is removed, 5 stays and 7 is inserted before the mark, which
    // leaves 5, 7.
    const BGObjectKeyData sentinel{{}, {}, kNoKind, kNoKey};
    registered.push_back(sentinel);
    found.push_back(sentinel);
    const bool ground = state.IsGroundArea();
    const bool space = state.IsSpaceArea();
    int picks = 0;
    std::size_t old = 0;
    std::size_t next = 0;
    while (registered[old].kind != kNoKind || found[next].kind != kNoKind) {
        const BGObjectKeyData current = registered[old];
        const BGObjectKeyData& placed = found[next];
        // A smaller registered key has no partner in found, so its object has left the range. The
        // sentinel test covers a registered record whose key is kNoKey itself, which no key
        // exceeds.
        if (current.key < placed.key || IsSentinel(placed)) {
            directory.RemoveObject(current.kind, current.key);
            // The next record slides into this place, so old must not advance.
            registered.erase(registered.begin() + std::ptrdiff_t(old));
            continue;
        }
        const tagQN_3DQST transform = PlacedTransform(placed, ground);
        tagQNF_FRAME* frame = nullptr;
        tagQNF_DRAWELEMENT* element = nullptr;
        // The same key with another kind counts as a new object: it is inserted in front of the
        // old record, which is removed once found moves on to a greater key.
        if (current.key == placed.key && current.kind == placed.kind) {
            // An object that already exists needs its pick target again, as delete_list has
            // dropped it.
            if (directory.GetDrawElement(placed.kind, placed.key, frame, element))
                picks += RegisterIfPickable(placed, frame, element);
        } else {
            if (directory.CreateObject(placed.kind, placed.key, frame, element, space))
                picks += RegisterIfPickable(placed, frame, element);
            // A failed creation stays listed, so that it is not tried again while in range.
            registered.insert(registered.begin() + std::ptrdiff_t(old), placed);
        }
        ++old;
        directory.SetTransform(placed.kind, placed.key, transform);
        ++next;
    }
    registered.pop_back();
    return picks;
}

}  // namespace

// The methods below use Directory() without a null test, so callers have to ask here first, as
// regist_list does.
bool GameStateDirectory::Exists() { return Directory() != nullptr; }

bool GameStateDirectory::CreateObject(std::uint32_t kind, std::uint64_t key, tagQNF_FRAME*& frame,
                                      tagQNF_DRAWELEMENT*& element, bool space) {
    return Directory()->CreateObject(kind, key, frame, element, space ? 1 : 0);
}

bool GameStateDirectory::RemoveObject(std::uint32_t kind, std::uint64_t key) {
    return Directory()->RemoveObject(kind, key);
}

bool GameStateDirectory::SetTransform(std::uint32_t kind, std::uint64_t key, const tagQN_3DQST& transform) {
    return Directory()->SetTransform(kind, key, &transform);
}

bool GameStateDirectory::GetDrawElement(std::uint32_t kind, std::uint64_t key, tagQNF_FRAME*& frame,
                                        tagQNF_DRAWELEMENT*& element) {
    return Directory()->GetDrawElement(kind, key, frame, element);
}

// Looked up on every call and not stored, so a change of the game state's directory takes effect
// at once.
ObjectDirectory* GameStateDirectory::Directory() {
    GameState* state = FindGameState();
    return state ? WorldObjectDirectory(*state).get() : nullptr;
}

BGObjectsWork::BGObjectsWork()
    : directory(std::make_unique<GameStateDirectory>()),
      octree({kHalfExtentKm, kHalfExtentKm, kHalfExtentKm}, {0.0, 0.0, 0.0}) {
    // Sixteen halvings of the 200000 km edge give cells of about 3 km.
    octree.SetMaxDepth(kMaxDepth);
}

tagQN_TASK* CreateBGObjectsTask() {
    if (g_task) return g_task;
    auto work = std::make_unique<BGObjectsWork>();
    tagQN_TASK* task = QN::g_pGlobal->pTask->CreateTaskEx(u"BGObjectsTask", work.get(), kTaskOrder, 0, 0,
                                                          nullptr, DestroyBGObjectsWork);
    if (!task) return nullptr;
    work.release();  // the task's end routine frees it
    task->CreateTcb(u"delete_list", delete_list, 0, kDeleteListOrder, 0, nullptr, nullptr);
    task->CreateTcb(u"regist_list", regist_list, 0, kRegistListOrder, 0, nullptr, nullptr);
    // Set before the calls below: FindBGObjectsWork goes through this handle, and AddOctreeKeyData
    // returns 0 without it.
    g_task = task;
    FindBGObjectsWork()->nextKey = kNoKey;
    LoadBackNpcDataFiles(RemoveBackNpcsFromOctree);
    return task;
}

void DeleteBGObjectsTask() {
    if (!g_task) return;
    QN::g_pGlobal->pTask->DeleteTask(g_task, 0);
}

tagQN_TASK* FindBGObjectsTask() { return g_task; }

BGObjectsWork* FindBGObjectsWork() { return g_task ? static_cast<BGObjectsWork*>(g_task->pData) : nullptr; }

// Unlike the other two octree functions, this one also needs the game state, for the ground-area
// flag.
std::uint64_t AddOctreeKeyData(std::uint32_t kind, const Vect3DB& position, const Vect3D& rotation) {
    BGObjectsWork* work = FindBGObjectsWork();
    const GameState* state = FindGameState();
    if (!work || !state) return 0;
    return work->octree.AddKeyData(kind, position, rotation, state->IsGroundArea(), work->nextKey);
}

bool DeleteOctreeKey(std::uint64_t key) {
    BGObjectsWork* work = FindBGObjectsWork();
    return work && work->octree.DeleteKey(key);
}

// Empties only the octree: the objects in the world stay until the next regist_list finds nothing
// in range and removes them.
void ClearOctreeKeys() {
    if (BGObjectsWork* work = FindBGObjectsWork()) work->octree.ClearAll();
}

void delete_list() {
    if (CXmPickingChecker* picking = PickingChecker()) picking->ClearByMask(kPickPlaced | kPickNpc);
}

void regist_list() {
    BGObjectsWork* work = FindBGObjectsWork();
    GameState* state = FindGameState();
    if (!work || !state) return;
    if (work->directory->Exists()) {
        const tagQN_3DQST own = GetOwnPlayerTransform(*state);
        Vect3DB coord;
        LocalToServerCoord(own.translation, coord);
        const double toKm = kKmPerQuarterMetre;
        // The octree works in kilometres: a coord.x of 8000 becomes 2.
        const OctreePoint centre{coord.x * toKm, coord.y * toKm, coord.z * toKm};
        std::vector<BGObjectKeyData> found;
        std::uint32_t remaining = INT_MAX;
        work->octree.Root().SearchDataLists(found, centre, kSearchRadiusKm, remaining);
        // MergeFound walks both lists in step and relies on this order.
        std::sort(found.begin(), found.end(),
                  [](const BGObjectKeyData& a, const BGObjectKeyData& b) { return a.key < b.key; });
        const int picks = MergeFound(*state, *work->directory, work->registered, found);
        if (BackNpcManager* manager = GetBackNpcManager()) manager->UpdateObjects(QN::g_pGlobal->frameTime);
        CXmPickingChecker* picking = PickingChecker();
        if (picks > 0 && picking) picking->UpdateTargets(own.translation);
    }
}

bool RegisterBGObjectPickTarget(const KQ_ItemIDPack& pack, tagQNF_FRAME* frame, tagQNF_DRAWELEMENT* element) {
    CXmPickingChecker* picking = PickingChecker();
    if (!picking) return false;
    CXmObjectData* data = nullptr;
    if (frame) {
        data = picking->RegistFrameObject(frame, kPickPlaced, 0);
    } else if (IsIdBelow10000(pack._templateID)) {
        data = element ? picking->RegistFrameObject(element->root, kPickNpc, 0) : nullptr;
    } else {
        data = picking->RegistObject(element, kPickPlaced, nullptr);
    }
    if (!data) return false;
    // The pick object owns this copy through userData; the callback, which captures nothing, frees
    // it when the target is cleared.
    data->userData = new KQ_ItemIDPack(pack);
    data->SetPickCallback([](CXmObjectData& target, std::int32_t event) {
        if (event == CXmObjectData::kEventCleared) {
            delete static_cast<KQ_ItemIDPack*>(target.userData);
            target.userData = nullptr;
        }
        return 0;
    });
    return true;
}

// Kinds from 10000 upwards are refused before the lookup, so the merge makes no pick targets for
// them. As it asks again in each run, an NPC that is shown or hidden gains or loses its target in
// the next one.
bool IsPickableBackNpc(std::uint32_t kind) {
    if (!IsIdBelow10000(kind)) return false;
    const BackNpcManager* manager = GetBackNpcManager();
    const BackNpcObjectBase* object = manager ? manager->FindObject(kind) : nullptr;
    return object && object->IsVisible();
}
