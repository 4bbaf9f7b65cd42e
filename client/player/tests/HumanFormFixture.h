#pragma once
// The human form on the headless engine: a Player task running the player's frame routine, the
// "Collision" and "Rend3DGs" tasks its jobs go into, a flat ground of 40 by 40 inside the origin's cell
// written as a collision map, a real human model whose motion table chains its motions the way the game's
// data does, and the manual clock stepped 1/60 s a frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/ItemObjectsPort.h"
#include "client/core/SessionPort.h"
#include "client/model/HumanModel.h"
#include "client/model/objdata/ControlInput.h"
#include "client/model/tests/ModelFixture.h"
#include "client/player/ControlSets.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "client/world/coords/CollisionQueries.h"
#include "qn/QnGlobal.h"
#include "qn/collision/QnCollisionMap.h"
#include "qn/formats/AnimationFile.h"
#include "qn/formats/CollisionMapFile.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "tests/support/ScopedPort.h"

namespace humanformtest {

constexpr float kFrame = 1.0f / 60.0f;
// The ground's far edge on x and y; its near edges are at 0.
constexpr float kGroundEdge = 40.0f;
const tagQN_3DVECTOR kGroundCentre{20.0f, 20.0f, 0.0f};

// The square of ground every query finds.
class FlatGround : public ItemObjectsPort {
  public:
    FlatGround() {
        const float e = kGroundEdge;
        const std::vector<QnCollisionTriangle> square{{{0, 0, 0, e, 0, 0, e, e, 0}},
                                                      {{0, 0, 0, e, e, 0, 0, e, 0}}};
        map_ = tagQNF_COLLISIONMAP::FromFile(WriteCollisionMapFile(square));
        entry_.collisionMap = map_.get();
    }
    int CollectItemLineCandidates(const tagQN_3DLINE&, std::vector<CollisionEntry*>& list) override {
        list.push_back(&entry_);
        return 1;
    }
    int CollectItemSphereCandidates(const tagQN_3DSPHERE&, std::vector<CollisionEntry*>& list) override {
        list.push_back(&entry_);
        return 1;
    }

  private:
    std::unique_ptr<tagQNF_COLLISIONMAP> map_;
    CollisionEntry entry_;
};

// The own player's id and the gestures it told the server.
class RecordingSession : public SessionPort {
  public:
    std::uint32_t OwnPlayerId() override { return kOwnId; }
    bool SendActionInfo(std::int32_t action, float radius) override {
        sent.emplace_back(action, radius);
        return true;
    }
    static constexpr std::uint32_t kOwnId = 0x11;
    std::vector<std::pair<std::int32_t, float>> sent;
};

// How a motion plays: a looping stand-in, a short one (5 frames to its follow-on) or a turn (a quarter
// turn of the root to the right over 30 frames), and what follows it (-1: it loops).
struct MotionRow {
    const char16_t* file;
    std::int32_t next;
};

inline std::vector<MotionRow> MotionRows() {
    std::vector<MotionRow> rows(176, {u"loop.AET", -1});
    const auto chain = [&](std::int32_t from, std::int32_t to) { rows[from] = {u"short.AET", to}; };
    chain(100, 101), chain(101, 102), chain(108, 109), chain(109, 110);
    chain(105, 106), chain(106, 82), chain(113, 114), chain(114, 82);
    for (const std::int32_t turn : {88, 89, 90, 150, 151, 152, 161}) chain(turn, 82);
    for (const std::int32_t turn : {30, 31, 32, 33}) chain(turn, 0);
    chain(36, 75), chain(37, 75);
    chain(48, 50), chain(50, 52), chain(55, 57), chain(57, 59), chain(62, 63), chain(68, 69);
    for (std::int32_t gesture = 169; gesture <= 175; ++gesture) chain(gesture, 82);
    rows[91] = {u"turn.AET", -1};
    return rows;
}

class HumanFormTest : public modeltest::ModelTest {
  protected:
    HumanFormTest() : scopedClock_(clock) {
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        savedTasks_ = g.pTask;
        savedFrameTime_ = g.frameTime;
        g.pTask = &tasks;
        g.frameTime = kFrame;
        for (const ControlSide side : {ControlSide::kOwn, ControlSide::kOther})
            savedSets_.push_back(GetControlSetInstaller(ControlBody::kHuman, side));
        AddMotions();
        GameState& state = *GetGameState();
        state.areaNumber = 1;
        playerTask = tasks.CreateTask(u"Player", 0, 0x30000, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotCollision] =
            tasks.CreateTask(u"Collision", 0, 0x50000, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotRend3DGs] =
            tasks.CreateTask(u"Rend3DGs", 0, 0x3000000, 0, 0, nullptr, nullptr);
    }
    ~HumanFormTest() override {
        tasks.DeleteAllTask();
        GameState& state = *GetGameState();
        state.SetOwnPlayer(nullptr);
        state.playerList.clear();
        players_.clear();
        SetControlSetInstaller(ControlBody::kHuman, ControlSide::kOwn, savedSets_[0]);
        SetControlSetInstaller(ControlBody::kHuman, ControlSide::kOther, savedSets_[1]);
        QN::g_pGlobal->frameTime = savedFrameTime_;
        QN::g_pGlobal->pTask = savedTasks_;
    }

    // A player in human form at the position with its model loaded, driven by the frame routine, its set
    // installed by the installer.
    PlayerObject& Player(bool own, void (*install)(PlayerObject*),
                         const tagQN_3DVECTOR& position = kGroundCentre) {
        players_.push_back(std::make_unique<PlayerObject>());
        PlayerObject& player = *players_.back();
        player.playerId = own ? static_cast<std::int32_t>(RecordingSession::kOwnId) : 0x22;
        player.installedForm = player.requestedForm = player.loadedForm = PlayerObject::kHumanForm;
        player.pose.translation = position;
        player.serverPose = player.pose;
        player.humanModel = std::make_unique<HumanModel>();
        EXPECT_TRUE(player.humanModel->LoadModelFile(u"resource/OBJECT/OBJ_0001/Human_M.hmd"));
        player.humanModel->SetBoundingSphere({{0, 0, 1}, 0.5f});
        player.model3D = player.humanModel->Get3DObject();
        if (own) GetGameState()->SetOwnPlayer(&player);
        playerTask->CreateTcbEx(own ? u"PlayerPcTcb" : u"PlayerNpcTcb",
                                own ? UpdateOwnPlayerFrame : UpdateOtherPlayerFrame, &player,
                                own ? 0x1000 : 0x2000, 0, nullptr, nullptr);
        install(&player);
        return player;
    }

    // The players' TCBs go; the players stay until the test ends.
    void ClearPlayers() {
        playerTask->DeleteAllTcb();
        GetGameState()->SetOwnPlayer(nullptr);
    }

    // Frames with the actions held (every other action reads 0), as the control TCB polls them.
    void Frame(int frames = 1, const std::vector<std::uint32_t>& held = {},
               const tagQN_3DVECTOR& steering = {}) {
        for (int i = 0; i < frames; ++i) {
            Input().ClearActions();
            for (const std::uint32_t action : held) Input().SetActionState(action, 1);
            Input().SteeringVector = steering;
            clock.Advance100ns(166667);
            tasks.ExecuteAllTask();
        }
    }
    // Frames until the player's slot 0 plays the motion (at most the limit); false when it never did.
    bool FramesUntil(const PlayerObject& player, std::int32_t motion,
                     std::initializer_list<std::uint32_t> held = {}, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (Motion(player) == motion) return true;
            Frame(1, held);
        }
        return Motion(player) == motion;
    }

    static std::int32_t Motion(const PlayerObject& player, std::uint32_t slot = 0) {
        return player.humanModel->GetPlayingMotion(slot);
    }
    static PlayerRoutine State(const PlayerObject& player) {
        return player.GetActionSlot(PlayerObject::kHumanLayer, 2).routine;
    }
    ControlInput& Input() { return *objects.GetControlInput(); }

    QnManualClock clock;
    CQnTask tasks;
    tagQN_TASK* playerTask = nullptr;
    RecordingSession session;
    FlatGround ground;
    ScopedPort<SessionPort> installedSession{&session};
    ScopedPort<ItemObjectsPort> installedGround{&ground};

  private:
    void AddMotions() {
        const QnAnimationKey still{};
        QnAnimationKey quarter{.time = 29};
        // A quarter turn to the right about z (a negative heading).
        quarter.rotation = {0, 0, -0.70710678f, 0.70710678f};
        const auto motion = [&](const std::string& name, float length, QnAnimationKey last) {
            last.time = length - 1;
            files.AddFile(
                "resource/MOTION/" + name,
                WriteAnimationFile({.length = length, .tracks = {{.frame = "skel", .keys = {still, last}}}}));
        };
        motion("loop.AET", 30, {});
        motion("short.AET", 6, {});
        motion("turn.AET", 30, quarter);
        testsupport::PartFileFixture parts;
        std::int32_t id = 0;
        // The file counts the follow-on from 1.
        for (const MotionRow& row : MotionRows())
            parts.entries.push_back({.id = id++,
                                     .name = row.file,
                                     .valueA = 0,
                                     .valueB = 1,
                                     .linked = row.next < 0 ? -1 : row.next + 1});
        files.AddFile("resource/OBJECT/human.bin", testsupport::WritePartFile(parts));
        testsupport::HumanModelFileFixture file;
        file.attachPoints.resize(10);
        // The ground point (2), the body (7) and the upper-body layer (9) on the skeleton's root.
        for (const std::uint32_t point : {2u, 7u, 9u}) file.attachPoints[point] = {point, 0, 0};
        files.AddFile("resource/OBJECT/OBJ_0001/Human_M.hmd", testsupport::WriteHumanModelFile(file));
    }

    QnScopedClock scopedClock_;
    CQnTask* savedTasks_ = nullptr;
    float savedFrameTime_ = 0.0f;
    std::vector<std::unique_ptr<PlayerObject>> players_;
    std::vector<ControlSetInstaller> savedSets_;
};

}  // namespace humanformtest
