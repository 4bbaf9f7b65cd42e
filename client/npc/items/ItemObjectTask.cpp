/*
 * Places the world items of the own player's search lists every frame and has them drawn in the 3D
 * scene pass. UpdateItemTcb turns each listed id into a stored entry and hands its pose to the
 * object directory; CreateItemDrawTcb then queues two TCBs on the render task, which draw the
 * directory's contents and reset it. The directory lives in the game state: the task's creation
 * callback makes it and the deletion callback drops it. The steps between fetch it afresh and do
 * nothing when it is missing.
 */
#include "client/npc/items/ItemObjectTask.h"

#include <memory>

#include "client/core/GameState.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/model/pool/ObjectDirectory.h"
#include "client/npc/items/BackObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/world/coords/CollisionQueries.h"
#include "client/world/coords/WorldCoordinates.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmPicking.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kTaskOrder = 0x40000;
constexpr std::uint32_t kInitOrder = 0;
constexpr std::uint32_t kUpdateOrder = 256;
constexpr std::uint32_t kCreateDrawOrder = 1280;
constexpr std::uint32_t kDrawOrder = 1280;
constexpr std::uint32_t kClearOrder = 1536;
// Pick types of the world items.
constexpr std::uint32_t kWorldItemPicks = 6;
constexpr std::int32_t kCampKind = 34;
constexpr std::int32_t kNoTemplate = -1;

// A routine made here stays on its task until something deletes it. UpdateItemTcb and
// CreateItemDrawTcb rely on that to run each frame, while the routines meant for a single run end
// with DeleteOwnTcb. A null task is ignored.
void CreateOneShot(tagQN_TASK* task, const char16_t* name, QnTcbRoutine routine, std::uint32_t order) {
    if (task) task->CreateTcb(name, routine, 0, order, 0, nullptr, nullptr);
}

// Reads the current task and TCB from the globals, so it may be called only from inside a running
// TCB routine.
void DeleteOwnTcb() { QN::g_pGlobal->pCurrentTask->DeleteTcb(QN::g_pGlobal->pCurrentTcb, 0); }

void StartPlacing(tagQN_TASK* task) {
    CreateOneShot(task, u"UpdateItemTcb", UpdateItemTcb, kUpdateOrder);
    CreateOneShot(task, u"CreateItemDrawTcb", CreateItemDrawTcb, kCreateDrawOrder);
}

void ClearWorldItemPicks() {
    CXmObjectManager* objects = CXmRootManager::GetInstance().GetObjectManager();
    if (CXmPickingChecker* checker = objects ? objects->PickingChecker() : nullptr)
        checker->ClearByMask(kWorldItemPicks);
}

ObjectDirectory* Directory() {
    GameState* state = FindGameState();
    return state ? WorldObjectDirectory(*state).get() : nullptr;
}

// Only translation and rotation are filled in; the scale keeps the value a new tagQN_3DQST starts
// with.
tagQN_3DQST ServerPose(const KQ_SpaceCoordItem& item) {
    tagQN_3DQST pose;
    ServerCoordToLocal(item.Coord, pose.translation);
    ServerRotToQuaternion(item.Rotate, pose.rotation);
    return pose;
}

}  // namespace

tagQN_TASK* CreateItemObjectTask() {
    return QN::g_pGlobal->pTask->CreateTaskEx(u"ItemObject", nullptr, kTaskOrder, 0, 0, ItemObjectTaskInit,
                                              ItemObjectTaskEnd);
}

void ItemObjectTaskInit(tagQN_TASK* task) {
    CreateOneShot(task, u"InitItemObject", InitItemObject, kInitOrder);
    std::unique_ptr<ObjectDirectory>& directory = WorldObjectDirectory(*GetGameState());
    // An existing directory is kept, yet CreateOwners runs either way.
    if (!directory) directory = std::make_unique<ObjectDirectory>();
    // The item model list ("./resource/OBJECT/obj_0012/ItemData.elt") is the game scene's to load.
    directory->CreateOwners();
}

void ItemObjectTaskEnd(tagQN_TASK*) {
    ClearWorldItemPicks();
    GameState* state = FindGameState();
    if (!state) return;
    std::unique_ptr<ObjectDirectory>& directory = WorldObjectDirectory(*state);
    if (!directory) return;
    // The NPC store is emptied through the directory, so this has to come before the reset that
    // destroys it.
    if (BackNpcStore* npcs = directory->Npcs()) npcs->ClearAll();
    directory.reset();
}

void ResetItemObjects(tagQN_TASK* task) {
    if (!task) return;
    // This also removes an InitItemObject that has not run yet, so StartPlacing has to put the two
    // lasting routines back by hand.
    task->DeleteAllTcb(0);
    StartPlacing(task);
    ClearWorldItemPicks();
    if (ObjectDirectory* directory = Directory()) directory->ClearPool();
}

void InitItemObject() {
    tagQN_TASK* task = QN::g_pGlobal->pCurrentTask;
    CreateBackObjects(task);
    StartPlacing(task);
    // Without this the set pieces would be created again in the next frame.
    DeleteOwnTcb();
}

void UpdateItemTcb() {
    // The 400 search is not shown while piloting.
    const std::uint32_t first = IsInVehicle() ? 1 : 0;
    const SpaceItemStore& store = OwnPlayerData().SpaceItems();
    std::vector<SpaceListEntry> list;
    for (std::uint32_t scale = first; scale < SpaceItemStore::kScaleCount; ++scale) {
        store.GetCategoryList(scale, list);
        if (!list.empty()) PlaceSpaceItems(list);
    }
}

void PlaceSpaceItems(const std::vector<SpaceListEntry>& list) {
    const KQC_PlayerUtility& player = OwnPlayerData();
    const GameState* state = FindGameState();
    ObjectDirectory* directory = Directory();
    if (!state || !directory) return;
    const bool ground = state->IsGroundArea();
    for (const SpaceListEntry& listed : list) {
        SpaceItemEntry entry;
        // An id whose entry can no longer be fetched is skipped, and the rest of the list is still
        // placed.
        if (!player.SpaceItems().GetSpaceCoordItemEx(listed.itemId, entry)) continue;
        const KQ_SpaceCoordItem& item = entry.item;
        tagQN_3DQST pose = ServerPose(item);
        // No ground is sampled in space: the tilt below stays the identity there.
        tagQN_3DVECTOR normal{0.0f, 0.0f, 1.0f};
        // Height and normal are passed by reference: the server's z goes in and the ground height
        // replaces it, while the normal feeds the camp's tilt below.
        if (ground) FindGroundHeight(pose.translation.z, normal, pose.translation.x, pose.translation.y);
        std::int32_t kind = static_cast<std::int32_t>(item.TemplateID);
        if (player.IsVehicleSpaceItem(item.ItemID)) {
            kind = GetVehicleWorldModelId(item.TemplateID);
            // Without a vehicle template there is no broken model to show.
            if (kind == kNoTemplate) continue;
        } else if (kqItemTemplateUtil::Instance().ValidKind(item.TemplateID) == kCampKind) {
            tagQN_QUATERNION tilt;
            tilt.Vector({0.0f, 0.0f, 1.0f}, normal);
            // The tilt stands on the left, so the server's heading is applied first and the turned
            // camp then leans with the slope. On ground inclined by 5 degrees it keeps its heading
            // and leans by those 5 degrees. Items of other kinds stay upright.
            pose.rotation = tilt * pose.rotation;
        }
        directory->SetTransform(static_cast<std::uint32_t>(kind), item.ItemID, &pose);
    }
}

void CreateItemDrawTcb() {
    tagQN_TASK* render = GetGameState()->tasks[GameState::SlotRend3DGs];
    CreateOneShot(render, u"SurroundingItemDrawTcb", SurroundingItemDrawTcb, kDrawOrder);
    CreateOneShot(render, u"ClearItemDrawTcb", ClearItemDrawTcb, kClearOrder);
}

void SurroundingItemDrawTcb() {
    if (ObjectDirectory* directory = Directory()) directory->RenderAll();
    // CreateItemDrawTcb adds a new TCB each frame, so this one must go even when there was no
    // directory to draw.
    DeleteOwnTcb();
}

void ClearItemDrawTcb() {
    // Runs at order 1536, after the drawing at 1280 in the same task; the other way round the
    // placed items would be gone before they were drawn.
    if (ObjectDirectory* directory = Directory()) directory->ResetFrame();
    DeleteOwnTcb();
}
