/*
 * Creates players as TCBs of the Player task, drives each one every frame and frees it when its
 * TCB ends. A new TCB starts in a first routine that resets the player and then replaces itself
 * with the form-loading routine. The frame routines run the player's control table in a fixed slot
 * order: early slots choose motions, the motion step hands pose and frame time to the model, and
 * late slots finish the move. They then post jobs into the collision and drawing tasks, where each
 * drawing job deletes itself after one run. The game state is what they share: it holds the task
 * slots, the player list, the own player and the object data manager with its model-load lock.
 */
#include "client/player/PlayerTcbs.h"

#include <memory>

#include "client/core/GameState.h"
#include "client/core/SessionPort.h"
#include "client/core/WorldViewPort.h"
#include "client/model/HumanModel.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/model/objdata/ObjectFactory.h"
#include "client/player/BattleMusic.h"
#include "client/player/HandAttachSlots.h"
#include "client/player/InputEmulation.h"
#include "client/player/LockOnList.h"
#include "client/player/MotionGeometry.h"
#include "client/player/PlayerCollisionJobs.h"
#include "client/player/PlayerFormChange.h"
#include "client/playerdata/ItemQueries.h"
#include "client/world/collision/CollisionTask.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kPlayerTaskOrder = 0x30000;
constexpr std::uint32_t kPlayerPcOrder = 0x1000;
constexpr std::uint32_t kPlayerNpcOrder = 0x2000;
constexpr std::uint32_t kRendPlayerOrder = 0x100;
constexpr std::uint32_t kLockOnCheckOrder = 80;
constexpr float kGravity = 9.8f;
constexpr std::int32_t kShuttleKind = 3;
constexpr std::int32_t kShuttleStandMotion = 35;

// Dereferences without a test, so it suits only code that runs while the game state exists; where
// it may be gone, FindGameState and a null test are used instead.
GameState& State() { return *GetGameState(); }
// Null without a game state, and also before PlayerTaskInit has made the manager or after
// PlayerTaskEnd has freed it, so callers test the result.
ObjectDataManager* Objects() {
    GameState* state = FindGameState();
    return state ? state->objectDataManager : nullptr;
}
PlayerObject* PlayerOf(tagQN_TCB* tcb) { return tcb ? static_cast<PlayerObject*>(tcb->pWork) : nullptr; }
// Decided by id and not by the game state's own-player pointer, so it also holds before
// SetOwnPlayer has been called. The cast matches the signed field to the session's unsigned id.
bool IsOwn(const PlayerObject& player) {
    return static_cast<std::uint32_t>(player.playerId) == SessionPort::Get().OwnPlayerId();
}

// A one-shot job of the player in the task of the slot; none while the task is absent.
void Post(GameState::TaskSlot slot, const char16_t* name, QnTcbRoutine routine, std::uint32_t order,
          PlayerObject* player) {
    // The player travels as the job's work pointer without an end routine, so ending a job never
    // frees the player; only the player's own TCB does that.
    if (tagQN_TASK* task = State().tasks[slot])
        task->CreateTcbEx(name, routine, player, order, 0, nullptr, nullptr);
}

// This is what makes a job one-shot: the frame routines post a new one every frame, and without
// the deletion they would pile up. Call it last in the job.
void DeleteRunningJob() {
    tagQN_TCB* self = QnCurrentTcb();
    self->pTask->DeleteTcb(self);
}

// Every frame each motion slot starts without a second motion, at weight 0 and speed 1.
void ResetMotionSlots(MotionModel& model) {
    // Must run before the control routines of the frame, since it would wipe the motions and
    // weights they choose. A slot that no routine touches afterwards stays at weight 0.
    for (std::uint32_t n = 0; n < model.GetMotionSlotCount(); ++n) {
        model.PlayMotion(n, -1);
        model.SetMotionSlotWeight(n, 0.0f);
        model.SetMotionSlotSpeed(n, 1.0f);
    }
    model.ResetRotationOffset();
    model.ResetOffset();
}

// Runs between control slots 2 and 3. The pose goes into the 3D object first, then the level of
// detail is chosen, and only then is the draw element read, because it is the element of the
// current level; read earlier, it would be the previous frame's choice.
void MachineMotionStep(PlayerObject& player) {
    if (!player.model3D) return;
    player.model3D->transform = player.pose;
    if (player.machineModel) player.machineModel->UpdateLOD(QN::g_pGlobal->cameraPosition);
    player.drawElement = player.model3D->GetCurrentDET();
    if (player.machineModel) player.machineModel->BlendMotions(QN::g_pGlobal->frameTime);
}

// The same order as for a machine, but the level of detail is chosen on the 3D object and not on
// the model.
void HumanMotionStep(PlayerObject& player) {
    if (!player.model3D) return;
    player.model3D->transform = player.pose;
    player.model3D->UpdateLODByDistance(QN::g_pGlobal->cameraPosition);
    player.drawElement = player.model3D->GetCurrentDET();
    if (player.humanModel) player.humanModel->BlendMotions(QN::g_pGlobal->frameTime);
}

// The own player is drawn without a visibility test and gets the full set of collision jobs.
// Ground and space areas differ only in the routine of the area-coordinate job.
void HookOwnTcbs(PlayerObject& player, QnTcbRoutine contacts, QnTcbRoutine draw, const char16_t* drawName) {
    if (!player.model3D) return;
    Post(GameState::SlotCollision, u"CollisionPlayer", contacts, kCollisionPlayerOrder, &player);
    Post(GameState::SlotCollision, u"CollisionCompPCDist", CollisionCompPCDistTcb, kCollisionCompPCDistOrder,
         &player);
    Post(GameState::SlotRend3DGs, drawName, draw, kRendPlayerOrder, &player);
    Post(GameState::SlotCollision, u"CollisionCompAreaCoord",
         State().IsGroundArea() ? CollisionCompAreaCoordGroundTcb : CollisionCompAreaCoordSpaceTcb,
         kCollisionCompAreaCoordOrder, &player);
    Post(GameState::SlotCollision, u"CollisionBackObject", CollisionBackObjectTcb, kCollisionBackObjectOrder,
         &player);
}

// The two drawing jobs of one form: the full one for a visible player and the simple one for a
// player out of sight. Passing the pair lets HookOtherTcbs serve machines and humans alike.
struct DrawJobs {
    const char16_t* drawName;
    QnTcbRoutine draw;
    const char16_t* simpleName;
    QnTcbRoutine simple;
};
constexpr DrawJobs kMachineDraw{u"RendMachineTcb", RendMachineTcb, u"RendMachineSimpleTcb",
                                RendMachineSimpleTcb};
constexpr DrawJobs kHumanDraw{u"RendHumanTcb", RendHumanTcb, u"RendHumanSimpleTcb", RendHumanSimpleTcb};

// Another player is drawn only where it may be seen; out of sight its model only takes the pose.
void HookOtherTcbs(PlayerObject& player, const DrawJobs& jobs) {
    if (!player.model3D) return;
    // A player without a draw element counts as not visible and gets the simple job.
    const bool visible = player.drawElement && player.drawElement->IsVisible(player.pose.Matrix(), nullptr);
    if (visible)
        Post(GameState::SlotRend3DGs, jobs.drawName, jobs.draw, kRendPlayerOrder, &player);
    else
        Post(GameState::SlotRend3DGs, jobs.simpleName, jobs.simple, kRendPlayerOrder, &player);
    // Of the collision jobs, other players get just this one, and not in space.
    if (State().IsGroundArea())
        Post(GameState::SlotCollision, u"CollisionBackObject", CollisionBackObjectTcb,
             kCollisionBackObjectOrder, &player);
}

// Small enough to sit in each frame routine: it runs once per player per frame.
inline float InterpolationProgress(const PlayerObject& player) {
    // A duration of 0 means there is nothing to interpolate, so the newer pose counts as reached;
    // the test also keeps the division below from dividing by zero.
    if (player.interpDuration == 0.0f) return 1.0f;
    // Every player of a frame reads its timer at the frame's clock; a player without a timer reads none.
    const float elapsed =
        player.controlTimer ? player.controlTimer->ReadAt(QN::g_pGlobal->frameClock100ns) : 0.0f;
    // With reports 0.5 s apart, 0.2 s after the last one gives 0.4. After 0.7 s the raw value is
    // 1.4 and is cut to 1, so a late report leaves the player at the newer pose and does not carry
    // it beyond.
    const float progress = elapsed * (1.0f / player.interpDuration);
    return progress < 1.0f ? progress : 1.0f;
}

// The start shared by both first routines: the frame's events, sequence and interpolation forgotten.
void RestartPlayer(PlayerObject& player) {
    // Only bits 24-31 go. The sequence events in bits 1-19 stay, so a form change requested before
    // the first run is still there for the form loading.
    player.status &= ~PlayerObject::kFrameEventBits;
    player.frameFlags = 0;
    player.sequenceMask = 0;
    player.attackerId = -1;
    player.attackTarget = 0xFFFFFFFF;
    // Makes InterpolationProgress return 1 until a later report sets a duration.
    player.interpDuration = 0.0f;
    if (player.controlTimer) player.controlTimer->Control(tagQN_CONTROLTIMER::kRestart);
}

// Clears what would carry the player on: the turn and shift collected for control slot 4, the body
// velocity and the acceleration.
void StopMoving(PlayerObject& player) {
    player.rotationDelta = tagQN_QUATERNION{};
    player.displacement = {};
    player.localVelocity = {};
    player.ClearAcceleration();
}

void PlayerTaskInit(tagQN_TASK*) {
    GameState& state = State();
    // An existing manager is kept. A new one is handed to the game state as a raw pointer, which
    // PlayerTaskEnd deletes.
    if (!state.objectDataManager) {
        auto objects = std::make_unique<ObjectDataManager>();
        objects->Load();
        objects->SetCallback(SetupHandAttachSlots);
        state.objectDataManager = objects.release();
    }
    GetAutoPilotDestination(state) = {};
}

void PlayerTaskEnd(tagQN_TASK* task) {
    // The TCBs go before the manager, because the player routines reach it through the game state.
    // Its pointer is nulled after the deletion, so that Objects() reports none and the next
    // PlayerTaskInit builds a new one.
    task->DeleteAllTcb();
    GameState* state = FindGameState();
    if (!state) return;
    if (state->objectDataManager) state->objectDataManager->Clear();
    delete state->objectDataManager;
    state->objectDataManager = nullptr;
    state->SetOwnPlayer(nullptr);
}

// End routine of both TCB kinds: the player and everything it holds go.
void PlayerTcbEnd(tagQN_TASK*, tagQN_TCB* tcb) {
    // Takes ownership at once, so the player is freed on each way out of the routine, after the
    // explicit releases below. Clearing pWork makes PlayerOf return null for this TCB from here
    // on.
    std::unique_ptr<PlayerObject> player(PlayerOf(tcb));
    tcb->pWork = nullptr;
    if (!player) return;
    GameState* state = FindGameState();
    // Both cleanups need the player still intact: the one for other players compares ids through
    // the player's link, which is blanked and freed further down.
    if (IsOwn(*player))
        OwnPlayerEndCleanup(player.get());
    else
        OtherPlayerEndCleanup(player.get());
    player->machineRecord = nullptr;
    player->ReleaseMachineModel();
    player->ReleaseHumanModel();
    // The checker receives the address of the player's own field, so this has to happen while the
    // player object still exists.
    if (player->pickEntry)
        if (CXmPickingChecker* picking = GetPickingChecker()) picking->UnregistObject(&player->pickEntry);
    player->drawElement = nullptr;
    player->model3D = nullptr;
    if (player->controlTimer) player->controlTimer->Control(tagQN_CONTROLTIMER::kStop);
    player->controlTimer.reset();
    player->hudOverlay.reset();
    if (state) {
        // The list holds raw pointers, so the entry must leave it before the link is deleted. When
        // DeleteAllListedPlayers has already taken it out, nothing is found and nothing happens.
        std::erase(state->playerList, player->tcbLink);
        if (state->GetOwnPlayer() == player.get()) state->SetOwnPlayer(nullptr);
    }
    if (player->tcbLink) *player->tcbLink = {};
    delete player->tcbLink;
    player->tcbLink = nullptr;
}

// Steps 1-6 of a player's creation, shared by both kinds.
PlayerObject* CreatePlayerTcb(const char16_t* name, QnTcbRoutine first, std::uint32_t order,
                              std::uint32_t playerId, const Vect3DB& position, const Vect3D& rotation) {
    // Returns null when the Player task is absent, memory runs out or the TCB cannot be made;
    // whatever was made until then is freed.
    tagQN_TASK* task = State().tasks[GameState::SlotPlayer];
    if (!task) return nullptr;
    std::unique_ptr<PlayerObject> made = NewPlayerObject();
    std::unique_ptr<PlayerLink> link = AllocSmallRecord();
    if (!made || !link) return nullptr;
    PlayerObject* player = made.get();
    // Set before ApplyCoordData, whose first placement (mode 0) treats the own player differently
    // from others.
    player->playerId = static_cast<std::int32_t>(playerId);
    player->SetName(nullptr);
    const ObjectFactory* factory = FindObjectFactory();
    player->controlTimer = factory ? factory->NewControlTimer() : std::make_unique<tagQN_CONTROLTIMER>();
    player->controlTimer->Control(tagQN_CONTROLTIMER::kRun);
    player->ApplyCoordData(position, rotation, 0);
    tagQN_TCB* tcb = task->CreateTcbEx(name, first, player, order, 0, nullptr, PlayerTcbEnd);
    if (!tcb) return nullptr;
    // Ownership passes to the TCB only now that it exists; released earlier, a failed CreateTcbEx
    // would leak the player. From here PlayerTcbEnd frees both player and link. The link is not
    // entered in the player list here.
    made.release();
    *link = {player->playerId, tcb, 0.0f};
    player->tcbLink = link.release();
    return player;
}

}  // namespace

// Null while the root manager has no object manager, so callers test the result.
CXmPickingChecker* GetPickingChecker() {
    CXmObjectManager* objects = CXmRootManager::GetInstance().GetObjectManager();
    return objects ? objects->PickingChecker() : nullptr;
}

AutoPilotDestination& GetAutoPilotDestination(GameState& state) { return state.Part<AutoPilotDestination>(); }

tagQN_TASK* CreatePlayerTask() {
    return QN::g_pGlobal->pTask->CreateTask(u"Player", 0, kPlayerTaskOrder, 0, 0, PlayerTaskInit,
                                            PlayerTaskEnd);
}

PlayerObject* CreatePlayerPcTcb(std::uint32_t playerId, const Vect3DB& position, const Vect3D& rotation) {
    PlayerObject* player =
        CreatePlayerTcb(u"PlayerPcTcb", PlayerPcTcb, kPlayerPcOrder, playerId, position, rotation);
    // The game state's own player is replaced only after the creation succeeded; on failure it
    // stays as it was.
    if (!player) return nullptr;
    player->userId = static_cast<std::int32_t>(SessionPort::Get().OwnUserId());
    State().SetOwnPlayer(player);
    return player;
}

PlayerObject* CreatePlayerNpcTcb(std::uint32_t playerId, const Vect3DB& position, const Vect3D& rotation) {
    return CreatePlayerTcb(u"PlayerNpcTcb", PlayerNpcTcb, kPlayerNpcOrder, playerId, position, rotation);
}

void DeleteAllListedPlayers() {
    std::vector<PlayerLink*>& list = State().playerList;
    // Each entry is taken off before its TCB is deleted, and the list is looked at afresh each
    // time, because PlayerTcbEnd erases from this same vector and frees the link. A loop with an
    // iterator would be left with an invalid one.
    while (!list.empty()) {
        PlayerLink* last = list.back();
        list.pop_back();
        if (last && last->tcb) DeletePlayerTcb(last->tcb);
    }
}

void DeletePlayerTcb(tagQN_TCB* tcb) { DeletePlayerTcbNow(tcb); }

void DeletePlayerTcbNow(tagQN_TCB* tcb) {
    if (!tcb) return;
    // A player whose fresh load is still settling holds the load lock. Nobody else would count its
    // frames down, so the lock is freed here; otherwise other players would wait for their models
    // for good. The test comes before DeleteTcb, since the player is gone after it.
    if (const PlayerObject* player = PlayerOf(tcb); player && player->formSettling != 0)
        if (ObjectDataManager* objects = Objects()) objects->modelChangeBusy = 0;
    tcb->pTask->DeleteTcb(tcb);
}

void ResetShuttleMotionAfterAreaChange() {
    PlayerObject* own = State().GetOwnPlayer();
    // Leaves everything alone unless the own player has a machine model and its installed form is
    // a shuttle.
    if (!own || !own->machineModel || GetMachineKindByTemplateId(own->installedForm) != kShuttleKind) return;
    own->machineModel->SetMotionSlot(0, kShuttleStandMotion, 1, 0, 0.0f);
}

// First run of the own player. Its local pose is the one that counts, so the server poses are
// copied from it; PlayerNpcTcb copies the other way.
void PlayerPcTcb() {
    PlayerObject& player = *RunningPlayer();
    RestartPlayer(player);
    player.serverPose = player.pose;
    player.prevServerPose = player.serverPose;
    StopMoving(player);
    player.stateAccum = 0.0f;
    player.tcbStartTime = State().controlTimer.Control(tagQN_CONTROLTIMER::kRead);
    player.rideMode = 0;
    // Replaces the TCB's routine, so this one runs once, and calls the new one directly so that
    // loading starts in this same frame and not in the next.
    QnCurrentTcb()->routine = PlayerPcFormLoad;
    PlayerPcFormLoad();
}

// First run of another player. The server's pose is the one that counts, so the player is placed
// there and the older server pose is made equal to it, which leaves no movement between the two.
void PlayerNpcTcb() {
    PlayerObject& player = *RunningPlayer();
    RestartPlayer(player);
    player.pose = player.serverPose;
    player.prevServerPose = player.pose;
    StopMoving(player);
    player.tcbStartTime = State().controlTimer.Control(tagQN_CONTROLTIMER::kRead);
    QnCurrentTcb()->routine = PlayerNpcFormLoad;
    PlayerNpcFormLoad();
}

void UpdateOwnPlayerFrame() {
    PlayerObject& player = *RunningPlayer();
    GameState& state = State();
    // Cleared before the control routines run, because they collect in it what the player does
    // this frame.
    player.frameFlags = 0;
    ObjectDataManager* objects = state.objectDataManager;
    if (objects) objects->ClearStateValue();
    tagQN_VIEWPORT* viewport = WorldViewPort::Get().GameSceneViewport(state);
    QnSetViewport(viewport);
    if (CXmPickingChecker* picking = GetPickingChecker()) picking->SetViewport(viewport);
    if (objects) objects->SetPlayerPosition(player.pose.translation);
    // Each frame starts from gravity alone, straight down since z points up; what the routines set
    // last frame does not carry over.
    player.SetAcceleration({0.0f, 0.0f, -1.0f}, kGravity);
    player.heightAboveGround = GetHeightAboveGround(player);
    CheckGestureInput(&player);
    // Everything but the human form counts as the machine layer, no body included: form -1 gives
    // 0, while form 0 and any template id give 1.
    player.machineLayerActive = player.installedForm != PlayerObject::kHumanForm ? 1 : 0;
    if (player.machineLayerActive == 1) {
        if (player.machineModel) ResetMotionSlots(*player.machineModel);
        player.CallControlRoutine(PlayerObject::kMachineLayer, 0);
        // The human layer's slot 1 runs between the machine's 0 and 2: the battle-mode selection.
        player.CallControlRoutine(PlayerObject::kHumanLayer, 1);
        player.CallControlRoutine(PlayerObject::kMachineLayer, 2);
        MachineMotionStep(player);
        // Keeps where the player stood before slots 3 and 4 move it. The origin is stored along
        // with the position, because the position is relative to it and the origin can move.
        player.checkpointOrigin = state.worldOrigin;
        player.checkpointPosition = player.pose.translation;
        player.CallControlRoutine(PlayerObject::kMachineLayer, 3);
        player.CallControlRoutine(PlayerObject::kMachineLayer, 4);
        // For the own player the client's result is the reference, so the finished pose is copied
        // back once slot 4 is done.
        player.serverPose = player.pose;
        HookOwnTcbs(player, CollisionPlayerMachineTcb, RendMachineTcb, u"RendMachineTcb");
        // A routine may have changed the form: the human layer then runs in this frame too.
        player.machineLayerActive = player.installedForm != PlayerObject::kHumanForm ? 1 : 0;
    }
    // A second test and not an else, so that a change from machine to human continues here. A
    // change the other way, made by a human routine, waits for the next frame, as the machine part
    // has already been passed.
    if (player.machineLayerActive == 0) {
        if (player.humanModel) ResetMotionSlots(*player.humanModel);
        for (int slot = 0; slot < 3; ++slot) player.CallControlRoutine(PlayerObject::kHumanLayer, slot);
        HumanMotionStep(player);
        player.CallControlRoutine(PlayerObject::kHumanLayer, 3);
        player.CallControlRoutine(PlayerObject::kHumanLayer, 4);
        player.serverPose = player.pose;
        HookOwnTcbs(player, CollisionPlayerHumanTcb, RendHumanTcb, u"RendHumanTcb");
    }
    if (tagQN_TASK* hud = state.tasks[GameState::Slot2DObjectTask])
        hud->CreateTcb(u"PlayerLockOnReleseCheck", LockOnReleaseCheckTcb, 0, kLockOnCheckOrder, 0, nullptr,
                       nullptr);
}

// Differs from the own player's frame in that slot 1 is not called, and serverPose is not
// overwritten: it holds the server's report, which the player is moving towards.
void UpdateOtherPlayerFrame() {
    PlayerObject& player = *RunningPlayer();
    player.SetAcceleration({0.0f, 0.0f, -1.0f}, kGravity);
    player.heightAboveGround = GetHeightAboveGround(player);
    // Worked out before the control slots, so that all of them see one progress value for the
    // frame.
    player.interpProgress = InterpolationProgress(player);
    player.machineLayerActive = player.installedForm != PlayerObject::kHumanForm ? 1 : 0;
    if (player.machineLayerActive == 1) {
        if (player.machineModel) ResetMotionSlots(*player.machineModel);
        player.CallControlRoutine(PlayerObject::kMachineLayer, 0);
        player.CallControlRoutine(PlayerObject::kMachineLayer, 2);
        MachineMotionStep(player);
        player.CallControlRoutine(PlayerObject::kMachineLayer, 3);
        player.CallControlRoutine(PlayerObject::kMachineLayer, 4);
        HookOtherTcbs(player, kMachineDraw);
        player.machineLayerActive = player.installedForm != PlayerObject::kHumanForm ? 1 : 0;
    }
    if (player.machineLayerActive == 0) {
        if (player.humanModel) ResetMotionSlots(*player.humanModel);
        player.CallControlRoutine(PlayerObject::kHumanLayer, 0);
        player.CallControlRoutine(PlayerObject::kHumanLayer, 2);
        HumanMotionStep(player);
        player.CallControlRoutine(PlayerObject::kHumanLayer, 3);
        player.CallControlRoutine(PlayerObject::kHumanLayer, 4);
        HookOtherTcbs(player, kHumanDraw);
    }
}

// Frame of another player without a body: there is no model to move or draw, so only the machine
// layer's control slots run, and no jobs are posted.
void UpdateOtherNoBodyFrame() {
    PlayerObject& player = *RunningPlayer();
    // Comes first because it may end the settling and free the load lock, which lets the decision
    // below be made in the same frame. The request bit is then dropped and decided anew, so a
    // request whose reason has gone does not linger.
    PlayerObject::StepFormSettle(&player);
    player.status &= ~PlayerObject::kChangeVehicle;
    if (player.formSettling == 0) {
        // The form-change request is raised again while a form is loaded, or while a new one is requested
        // and no other load holds the lock.
        bool change = player.loadedForm != PlayerObject::kNoBody;
        // With form 0 loaded and a machine requested, a busy lock means no request this frame;
        // once modelChangeBusy is 0 the request is raised. Without a manager there is no lock to
        // wait for. A form that is still loaded raises it regardless of the lock.
        if (!change && player.requestedForm != PlayerObject::kNoBody) {
            const ObjectDataManager* objects = Objects();
            change = !objects || objects->modelChangeBusy == 0;
        }
        if (change) PlayerObject::AddStatus(&player, 1, PlayerObject::kChangeVehicle);
    }
    player.interpProgress = InterpolationProgress(player);
    // The slots run after the request is settled, so they can act on it in this frame.
    player.CallControlRoutine(PlayerObject::kMachineLayer, 0);
    player.CallControlRoutine(PlayerObject::kMachineLayer, 2);
    player.CallControlRoutine(PlayerObject::kMachineLayer, 3);
    player.CallControlRoutine(PlayerObject::kMachineLayer, 4);
}

void OwnPlayerEndCleanup(PlayerObject*) {
    GameState& state = State();
    // Does nothing outside battle mode, so the music is ended only when the flag was really set.
    if (!state.TestFlags(kBattleModeFlag)) return;
    state.SetFlags(kBattleModeFlag, 0);
    WorldViewPort::Get().EndBattleMusic(state);
}

void OtherPlayerEndCleanup(PlayerObject* player) {
    GameState* state = FindGameState();
    LockOnList* locks = state ? state->FindPart<LockOnList>() : nullptr;
    if (!locks) return;
    // Entries are matched by player id through their link; an entry that yields no player is kept.
    // Left in the list, an entry of this player would point at a link that is about to be freed.
    std::erase_if(*locks, [player](const LockOnEntry& entry) {
        const PlayerLink* link = entry.Player();
        return link && link->playerId == player->playerId;
    });
}

void RendMachineTcb() {
    PlayerObject& player = *RunningPlayer();
    // The model is tested again because the job runs later than the routine that posted it;
    // without a model the job still removes itself.
    if (player.machineModel) {
        player.machineModel->Update(player.pose);
        player.machineModel->Render();
    }
    DeleteRunningJob();
}

void RendMachineSimpleTcb() {
    PlayerObject& player = *RunningPlayer();
    if (player.machineModel) player.machineModel->UpdateTransform(player.pose);
    DeleteRunningJob();
}

void RendHumanTcb() {
    PlayerObject& player = *RunningPlayer();
    if (player.humanModel) {
        player.humanModel->UpdateTransform(player.pose);
        player.humanModel->Render();
    }
    DeleteRunningJob();
}

void RendHumanSimpleTcb() {
    PlayerObject& player = *RunningPlayer();
    if (player.humanModel) player.humanModel->UpdateTransformSimple(player.pose);
    DeleteRunningJob();
}
