/*
 * Fills the back-scene chain with one of two backdrops, an earth sky or a space scene. A
 * backdrop's init routine gives its task a loader TCB and a renderer TCB, and its end routine
 * deletes the elements again. The loader fills BackgroundSlots in the view state, and the renderer
 * reads the same slots, works out transforms and queues self-deleting draw TCBs. Null slots are
 * skipped, so a backdrop appears piece by piece while it loads.
 */
#include "client/render/Backgrounds.h"

#include <span>

#include "client/core/GameState.h"
#include "client/core/TaskPair.h"
#include "client/player/PlayerObject.h"
#include "client/render/RenderChains.h"
#include "client/render/ViewState.h"
#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/task/QnTask.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
// 2 pi / 3000 radians per control-timer unit.
constexpr double kCloudTurnRate = 0.0020943952;
constexpr uint32_t kLoaderOrder = 32;
// Higher than kLoaderOrder in the same task, so that the renderer comes after the loader and can
// use what was loaded in that frame.
constexpr uint32_t kRendererOrder = 0x10010;
constexpr uint32_t kObjectOrder = 16;
// Must stay between kObjectOrder and kBallOrder: the depth clear has to follow the sky objects and
// come before the earth and moon.
constexpr uint32_t kFlushOrder = 0x800;
constexpr uint32_t kBallOrder = 0x1000;
constexpr float kSiderealMonthDays = 27.3217f;
// The reciprocal of kSiderealMonthDays; change the two together, or the moon's phase will jump at
// the end of a month.
constexpr float kPerSiderealMonth = 0.0366009f;

struct SlotFile {
    tagQNF_DRAWELEMENT* BackgroundSlots::*slot;
    const char16_t* file;
};

constexpr SlotFile kEarthFiles[] = {
    {&BackgroundSlots::skyBase, u"./OBJECT/terrain/EARTHSKY_BASE.DET"},
    {&BackgroundSlots::sun, u"./OBJECT/terrain/SUN_EARTH.DET"},
    {&BackgroundSlots::highClouds, u"./OBJECT/terrain/CLOUD_HIGH.DET"},
    {&BackgroundSlots::lowClouds, u"./OBJECT/terrain/CLOUD_LOW.DET"},
};
constexpr SlotFile kSpaceFiles[] = {
    {&BackgroundSlots::starMap, u"./OBJECT/terrain/STARMAP_BASE.DET"},
    {&BackgroundSlots::sun, u"./OBJECT/terrain/SUN_SPACE.DET"},
    {&BackgroundSlots::earthBall, u"./OBJECT/terrain/EARTHBALL.DET"},
    {&BackgroundSlots::moonBall, u"./OBJECT/terrain/MOONBALL.DET"},
};

// The earth sky's task data: each cloud layer's angle at its time base (a control-timer reading).
struct EarthSkyData {
    GameState* state = nullptr;
    float highBase = 0.0f;
    float lowBase = 0.0f;
    float highAngle = 0.0f;
    float lowAngle = 0.0f;
};

// A queued background object: drawn once at its transform.
struct BackgroundObject {
    tagQN_3DQST transform;
    // Borrowed from a background slot; the draw TCB does not delete it.
    tagQNF_DRAWELEMENT* element = nullptr;
};

// Loads the first empty slot's element that loads; the TCB ends once a frame loads nothing.
void LoadNextElement(std::span<const SlotFile> files) {
    BackgroundSlots& slots = GetViewState().backgrounds;
    CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy;
    for (const SlotFile& file : files) {
        tagQNF_DRAWELEMENT*& slot = slots.*file.slot;
        // A filled slot is passed over, and without a hierarchy they are all passed over, which
        // ends the loader. The sun slot is in both file lists, so a sun loaded by one background
        // is kept by the other's loader.
        if (slot || !hierarchy) continue;
        slot = hierarchy->CreateDrawElement(file.file, 17, 0, 1);
        // One load a frame spreads the cost. Four files that load take four frames, and the fifth
        // frame ends the TCB. A file that fails does not block those after it and is tried again
        // next frame, as long as another one loaded.
        if (slot) return;
    }
    QnDeleteCurrentTcb();
}

void DeleteElements(std::span<const SlotFile> files) {
    GameState* state = FindGameState();
    if (!state) return;
    BackgroundSlots& slots = GetViewState(*state).backgrounds;
    for (const SlotFile& file : files) {
        tagQNF_DRAWELEMENT*& slot = slots.*file.slot;
        if (!slot) continue;
        if (CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy) hierarchy->DeleteDrawElement(slot);
        // Cleared even when the hierarchy is already gone, so no renderer or second deletion meets
        // a stale pointer.
        slot = nullptr;
    }
}

// A cloud layer's turn now; past a full turn the layer starts again from a new time base.
float CloudAngle(tagQN_CONTROLTIMER& timer, float& base, float& baseAngle) {
    // With base 0 and baseAngle 0, a timer reading of 750 gives 750 x 0.0020943952 = 1.5708, a
    // quarter turn.
    float angle = static_cast<float>((timer.Control(3) - base) * kCloudTurnRate + baseAngle);
    // Moving angle and base together keeps the motion continuous: at reading 3001 the angle 6.2853
    // becomes 0.0021 and counting goes on from 3001. One call takes off a single turn; after a
    // longer gap the following calls take off the rest.
    if (angle > kTwoPi) {
        angle -= kTwoPi;
        baseAngle = angle;
        base = timer.Control(3);
    }
    return angle;
}

tagQN_3DQST TurnedAboutVertical(float angle) {
    tagQN_3DQST transform;
    QuaternionFromEuler(transform.rotation, 0.0f, 0.0f, angle);
    return transform;
}

void QueueIfLoaded(uint32_t order, const tagQN_3DQST& transform, tagQNF_DRAWELEMENT* element) {
    if (element) QueueBSObject(order, transform, element);
}

// Runs once in the back-scene chain with the BackgroundObject stored in its own TCB, so the
// deletion has to come last.
void RendBSObjectTcb() {
    BackgroundObject& object = CurrentWork<BackgroundObject>();
    object.element->UpdateDrawElement(object.transform, 0, 0.0f);
    object.element->RenderDrawElement();
    QnDeleteCurrentTcb();
}

void RendBSFlushAndZClearTcb() {
    // Pending draws must go out while the old depth values still stand; clearing first would let
    // them be tested against an empty depth buffer.
    if (CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy) hierarchy->FlushRendering(0x40B9, -1, -1);
    Clear();
    QnDeleteCurrentTcb();
}

}  // namespace

void CreateBackgroundTasks(GameState& state) {
    if (!state.screenSpacePair) state.screenSpacePair = new TaskPair();
    CQnTask& tasks = *QN::g_pGlobal->pTask;
    TaskPair& pair = *state.screenSpacePair;
    pair.SetTask(
        tasks.CreateTaskEx(u"ScreenSpace", &state, 0x100010, 0, 0, InitScreenSpaceTask, EndScreenSpaceTask),
        1);
    pair.SetTask(tasks.CreateTaskEx(u"EarthScreenSpace", &state, 0x100020, 0, 0, InitEarthScreenSpaceTask,
                                    EndEarthScreenSpaceTask),
                 0);
    // Neither background runs until its task in the pair is resumed.
    pair.SuspendAll();
}

void DeleteBackgroundTasks(GameState& state) {
    if (!state.screenSpacePair) return;
    // The tasks go before the pair that holds them. The null pointer afterwards makes a second
    // call do nothing and lets CreateBackgroundTasks allocate again.
    state.screenSpacePair->DeleteTasks();
    delete state.screenSpacePair;
    state.screenSpacePair = nullptr;
}

void InitEarthScreenSpaceTask(tagQN_TASK* task) {
    GameState& state = *GetGameState();
    const float now = state.controlTimer.Control(3);
    // Owned by the task and freed in EndEarthScreenSpaceTask. Both layers start at angle 0 from
    // the same reading, so the clouds do not jump on the first frame.
    task->pData = new EarthSkyData{&state, now, now, 0.0f, 0.0f};
    task->CreateTcb(u"ReadBGObjectFile", ReadBGObjectFile, 0, kLoaderOrder, 0, nullptr, nullptr);
    task->CreateTcb(u"RendSky", RendSky, 0, kRendererOrder, 0, nullptr, nullptr);
}

void EndEarthScreenSpaceTask(tagQN_TASK* task) {
    delete static_cast<EarthSkyData*>(task->pData);
    task->pData = nullptr;
    DeleteElements(kEarthFiles);
}

// Needs no task data, unlike the earth sky: the space transforms are worked out afresh each frame
// from the game clock and the player's position.
void InitScreenSpaceTask(tagQN_TASK* task) {
    task->CreateTcb(u"ReadBGObjectFile", ReadSpaceBGObjectFile, 0, kLoaderOrder, 0, nullptr, nullptr);
    task->CreateTcb(u"RendSpaceBG", RendSpaceBG, 0, kRendererOrder, 0, nullptr, nullptr);
}

void EndScreenSpaceTask(tagQN_TASK*) { DeleteElements(kSpaceFiles); }

void ReadBGObjectFile() { LoadNextElement(kEarthFiles); }
void ReadSpaceBGObjectFile() { LoadNextElement(kSpaceFiles); }

void RendSky() {
    GameState& state = *GetGameState();
    // Valid only in a TCB of the earth sky task, whose pData InitEarthScreenSpaceTask has set.
    auto& sky = *static_cast<EarthSkyData*>(QnCurrentTcb()->pTask->pData);
    const BackgroundSlots& slots = GetViewState(state).backgrounds;
    const tagQN_3DQST base;
    QueueIfLoaded(kObjectOrder, base, slots.skyBase);
    QueueIfLoaded(kObjectOrder, base, slots.sun);
    // CloudAngle may move the layer's time base, so each layer passes its own base and angle. It
    // is called even while the element is still loading.
    const tagQN_3DQST high = TurnedAboutVertical(CloudAngle(state.controlTimer, sky.highBase, sky.highAngle));
    QueueIfLoaded(kObjectOrder, high, slots.highClouds);
    const tagQN_3DQST low = TurnedAboutVertical(CloudAngle(state.controlTimer, sky.lowBase, sky.lowAngle));
    QueueIfLoaded(kObjectOrder, low, slots.lowClouds);
}

void RendSpaceBG() {
    const BackgroundSlots& slots = GetViewState().backgrounds;
    QueueIfLoaded(kObjectOrder, TurnedAboutVertical(StarmapAngle()), slots.starMap);
    QueueIfLoaded(kObjectOrder, tagQN_3DQST{}, slots.sun);
    // Earth and moon are drawn over stars and sun whatever their depth.
    QueueBSFlushAndZClear(kFlushOrder);
    tagQN_3DQST earth;
    // Leaves the transform at its default when there is no own player; the earth is queued all the
    // same.
    PlaceEarthBall(earth);
    QueueIfLoaded(kBallOrder, earth, slots.earthBall);
    tagQN_3DQST moon;
    PlaceMoonBall(moon);
    QueueIfLoaded(kBallOrder, moon, slots.moonBall);
}

void QueueBSObject(uint32_t order, const tagQN_3DQST& transform, tagQNF_DRAWELEMENT* element) {
    // Without a back-scene chain the draw is dropped. The transform is copied into the TCB's work,
    // so callers may pass a local or a temporary.
    if (tagQN_TASK* chain = GetGameState()->tasks[GameState::SlotRend3DBs])
        chain->CreateTcbWith<BackgroundObject>(u"RendBSObjectTcb", order, RendBSObjectTcb,
                                               BackgroundObject{transform, element});
}

void QueueBSFlushAndZClear(uint32_t order) {
    if (tagQN_TASK* chain = GetGameState()->tasks[GameState::SlotRend3DBs])
        chain->CreateTcb(u"RendBSFlushAndZClearTcb", RendBSFlushAndZClearTcb, 0, order, 0, nullptr, nullptr);
}

// Negative, so the stars turn backwards about the vertical as the day goes on: a dayFraction of
// 0.25 gives -1.5708.
float StarmapAngle() { return -GetGameState()->gameClock.dayFraction * kTwoPi; }

void PlaceEarthBall(tagQN_3DQST& transform) {
    const GameState& state = *GetGameState();
    const PlayerObject* own = state.GetOwnPlayer();
    if (!own) return;
    transform.rotation = {};
    transform.scale = {1.0f, 1.0f, 1.0f};
    // The pose is scaled to kilometres before the world origin, itself in kilometres, is added;
    // the sum becomes float only at the end.
    const tagQN_L3DVECTOR local = tagQN_L3DVECTOR::From(own->pose.translation * 0.001f);
    const tagQN_3DVECTOR km = tagQN_L3DVECTOR{local.x + state.worldOrigin.x, local.y + state.worldOrigin.y,
                                              local.z + state.worldOrigin.z}
                                  .ToFloat();
    // The vector from the player to the earth's centre, as the back scene is drawn around the
    // viewer. A player at kilometre (9000, 10000, 0) gets (10, 0, 0).
    transform.translation = {(10000.0f - km.x) * 0.01f, (10000.0f - km.y) * 0.01f, (0.0f - km.z) * 0.01f};
}

void PlaceMoonBall(tagQN_3DQST& transform) {
    const GameClock& clock = GetGameState()->gameClock;
    transform.rotation = {};
    transform.scale = {3.0f, 3.0f, 3.0f};
    // The integer division drops the part of the day that dayFraction then supplies, so it is not
    // counted twice.
    const float days = static_cast<float>(clock.minutes / 1440u) + clock.dayFraction;
    const float months = static_cast<float>(static_cast<int32_t>(days * kPerSiderealMonth));
    // Only the part of the current month counts. Day 30 is 1.098 months, so one whole month comes
    // off, 2.6783 days remain, and the phase is 0.098 of a turn, about 0.616 radians.
    const float phase = (days - months * kSiderealMonthDays) * kPerSiderealMonth * kTwoPi;
    tagQN_QUATERNION turn;
    QuaternionFromEuler(turn, 0.0f, 0.0f, StarmapAngle() - phase);
    // 3844 units are 384,400 km at the earth ball's scale. The player's position is not
    // subtracted, so the moon keeps its distance wherever the player goes.
    transform.translation = turn.Rotate({0.0f, 3844.0f, 0.0f});
}

GameState* GetGameStateThunk() { return GetGameState(); }

// Angles are in radians and z is the turn about the vertical. The returned reference is out
// itself.
tagQN_QUATERNION& QuaternionFromEuler(tagQN_QUATERNION& out, float x, float y, float z) {
    out = tagQN_QUATERNION::FromEuler({x, y, z});
    return out;
}
