#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/npc/BGObjectsTask.h"
#include "client/npc/HaitemFile.h"
#include "client/npc/tests/NpcWorldFixture.h"
#include "client/player/PlayerObject.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace npctest {

// What the task asked of the directory, passed on to the game state's.
class RecordingDirectory : public GameStateDirectory {
  public:
    struct Call {
        char what;  // 'c' create, 'r' remove
        std::uint32_t kind;
        std::uint64_t key;
        bool space;
        bool operator==(const Call&) const = default;
    };
    bool CreateObject(std::uint32_t kind, std::uint64_t key, tagQNF_FRAME*& frame,
                      tagQNF_DRAWELEMENT*& element, bool space) override {
        calls.push_back({'c', kind, key, space});
        return GameStateDirectory::CreateObject(kind, key, frame, element, space);
    }
    bool RemoveObject(std::uint32_t kind, std::uint64_t key) override {
        calls.push_back({'r', kind, key, false});
        return GameStateDirectory::RemoveObject(kind, key);
    }
    bool SetTransform(std::uint32_t kind, std::uint64_t key, const tagQN_3DQST& transform) override {
        placed.push_back(key);
        return GameStateDirectory::SetTransform(kind, key, transform);
    }

    std::vector<Call> calls;
    std::vector<std::uint64_t> placed;
};

inline constexpr std::uint32_t kPlacedKind = 20001;
inline constexpr std::uint32_t kNpcId = 1000;

// The NPC world with the engine's scheduler, the task "BGObjectsTask" over a recording directory and the own
// player at the origin; NPC 1000 is there all day, acting, with a reaction.
class PlacedWorldTest : public NpcWorldTest {
  protected:
    PlacedWorldTest() {
        QN::g_pGlobal->pTask = &scheduler;
        GetGameState()->SetOwnPlayer(&own);
        AddNpcModel("guard.DET", {});
        AddMotion("stand.AET", 100);
        AddMotion("bow.AET", 100);
        data.actions = {Action(1, {{u"stand.AET", 1}}), Action(2, {{u"bow.AET", 0}})};
        data.schedules = {Schedule(7, 0, 24, {1, 2}, {u"Hello.", u"Thanks."})};
        data.models = {{40, u"guard.DET"}};
        data.records = {Npc(kNpcId, {7}), Npc(1001, {7})};
        WriteFiles(data);
        task = CreateBGObjectsTask();
        EXPECT_TRUE(manager->LoadGroupData(kGroupFile, kGroup));
        manager->SetCurrentGroup(kGroup);
        auto recording = std::make_unique<RecordingDirectory>();
        directory = recording.get();
        FindBGObjectsWork()->directory = std::move(recording);
    }
    ~PlacedWorldTest() override {
        DeleteBGObjectsTask();
        GetGameState()->SetOwnPlayer(nullptr);
    }

    // One frame of the scheduler at the frame step, then the directory's draw and reset as the game does.
    void Step(float frameStep = 1.0f / 60.0f) {
        QN::g_pGlobal->frameTime = frameStep;
        scheduler.ExecuteAllTask();
        WorldObjectDirectory()->RenderAll();
        WorldObjectDirectory()->ResetFrame();
    }
    static Vect3DB At(std::int32_t x, std::int32_t y = 0, std::int32_t z = 0) {
        Vect3DB position;
        position.x = x;
        position.y = y;
        position.z = z;
        return position;
    }
    std::uint64_t Place(std::uint32_t kind, std::int32_t x, std::int32_t y = 0) {
        return AddOctreeKeyData(kind, At(x, y), Vect3D{});
    }
    std::vector<std::uint64_t> RegisteredKeys() const {
        std::vector<std::uint64_t> keys;
        for (const BGObjectKeyData& record : FindBGObjectsWork()->registered) keys.push_back(record.key);
        return keys;
    }

    CQnTask scheduler;
    PlayerObject own;
    NpcData data;
    tagQN_TASK* task = nullptr;
    RecordingDirectory* directory = nullptr;
};

}  // namespace npctest
