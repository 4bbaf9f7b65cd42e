/*
 * Checks that the collision task creates, equips and deletes the area table, on an engine with
 * in-memory files and its own task list. The fixture puts these into the engine's globals and
 * restores the old ones afterwards. A recording port takes the place of the upper layers, so a
 * switch of area can be compared with the calls it caused.
 */
#include "client/world/collision/CollisionTask.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/core/AreaActionsPort.h"
#include "client/core/GameState.h"
#include "client/world/coords/AreaTable.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/task/QnTask.h"
#include "tests/support/AreaAttributeFiles.h"
#include "tests/support/ScopedPort.h"

namespace {

struct Call {
    int kind, phase, from, to, value;
    bool operator==(const Call&) const = default;
};

// Each override adds the attribute kind its method is registered for, so an action under the wrong
// kind shows up in the comparison.
class RecordedActions : public AreaActionsPort {
  public:
    int LoadBackNpcDataADF(int p, int f, int t, int v) override { return Record(5, p, f, t, v); }
    int ZoneMapAreaHandler(int p, int f, int t, int v) override { return Record(3, p, f, t, v); }
    int AreaMapAreaHandler(int p, int f, int t, int v) override { return Record(4, p, f, t, v); }
    int CutSceneAreaHandler(int p, int f, int t, int v) override { return Record(7, p, f, t, v); }
    std::vector<Call> calls;

  private:
    int Record(int kind, int p, int f, int t, int v) {
        calls.push_back({kind, p, f, t, v});
        return 0;
    }
};

// The collision task on an engine with the attribute file in its files.
class CollisionTaskTest : public testing::Test {
  protected:
    CollisionTaskTest() {
        // Copied before the members' addresses go in; the destructor restores the copy while those
        // members still exist.
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
        QN::g_pGlobal->pTask = &tasks;
        files.AddFile("resource/DATA/dat_0001/ara0001.ADI",
                      testsupport::WriteAdiFile({{1, {{3, 30}, {4, 40}, {5, 50}, {7, 70}, {1, 10}}}}));
    }
    ~CollisionTaskTest() override {
        // The tasks go first because the end callback of a collision task still reads the game
        // state.
        tasks.DeleteAllTask();
        DestroyGameState();
        *QN::g_pGlobal = saved_;
    }

    GameState& state = *GetGameState();
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnTask tasks;
    RecordedActions actions;

  private:
    ScopedPort<AreaActionsPort> installed_{&actions};
    tagQN_GLOBAL saved_;
};

TEST_F(CollisionTaskTest, ItsStartMakesTheAreaTableWithTheActionsAndItsEndDeletesIt) {
    tagQN_TASK* task = CreateCollisionTask();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->order, 0x50000u);
    ASSERT_NE(state.areaTable, nullptr);
    ASSERT_NE(state.areaTable->FindArea(1), nullptr);
    ASSERT_NE(state.areaTable->FindArea(1)->attributes, nullptr) << "the attribute file was read";

    // No area was current, so from is -1. The calls follow the order of the pairs in the file, and
    // kind 1 is queued because of its defer flag.
    state.areaTable->SetCurrentArea(1);
    EXPECT_EQ(actions.calls,
              (std::vector<Call>{{3, 1, -1, 1, 30}, {4, 1, -1, 1, 40}, {5, 1, -1, 1, 50}, {7, 1, -1, 1, 70}}))
        << "the upper layers' actions through their port; the city names wait";

    tasks.DeleteTask(task);
    EXPECT_EQ(state.areaTable, nullptr);
}

TEST_F(CollisionTaskTest, ATableInTheSlotIsKeptAndStillGetsTheActions) {
    auto* kept = new AreaTable();
    // With the slot filled beforehand the start skips its creation branch. The task's end deletes
    // this table all the same, so the test must not.
    state.areaTable = kept;
    tagQN_TASK* task = CreateCollisionTask();
    EXPECT_EQ(state.areaTable, kept);
    EXPECT_EQ(kept->FindArea(1)->attributes, nullptr) << "no second Initialize";
    // Loaded by hand, since SetCurrentArea returns before any action when the zone has no
    // attributes.
    kept->LoadAdi();
    kept->AttachAttributes();
    kept->SetCurrentArea(1);
    EXPECT_EQ(actions.calls.size(), 4u);
    tasks.DeleteTask(task);
    EXPECT_EQ(state.areaTable, nullptr);
    // The callback ignores its argument, so it can be called directly with null.
    CollisionTaskEnd(nullptr);
    EXPECT_EQ(state.areaTable, nullptr) << "an empty slot stays empty";
}

}  // namespace
