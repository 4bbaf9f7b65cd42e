/*
 * Plays city titles from a sequence file to their end on a clock the tests move by hand. The
 * fixture points the QN globals at its own task system, in-memory files and timer, and creates the
 * HUD and render tasks. Each Frame step adds 100 ms and runs all tasks once; the tests then look
 * at whether the title's control TCB still exists and whether its set is in the library.
 */
#include "client/hud/CityNameTitle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/core/GameState.h"
#include "client/core/HudTaskData.h"
#include "client/hud/HudTask.h"
#include "client/ui/animation/BrvAnimationSet.h"
#include "client/ui/animation/BrvFileWriters.h"
#include "client/ui/animation/BrvLibrary.h"
#include "client/ui/animation/BrvPlayer.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "qn/time/QnControlTimer.h"
#include "tests/support/OutputCapture.h"

namespace {

// The HUD task made by the game scene's start, the 2D render task, sequence files under "ANIM" and a
// running control timer on a manual clock.
class CityNameTitleTest : public testing::Test {
  protected:
    CityNameTitleTest() : scoped_(clock) {
        // The whole global record is copied before any pointer changes, so the destructor can
        // restore it in one assignment.
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pTask = &tasks;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        g.pTimer = &timer;
        timer.Control(tagQN_CONTROLTIMER::kRestart);
        CBrvAnimationSet::ResetBaseFolder();
        files.AddFolder("ANIM");
        CBrvAnimationSet set;
        // A short end time lets a few 100 ms frames finish the title.
        set.SetEndTime(0.5f);
        set.SetDefaultMode(2);
        files.AddFile("ANIM/city.asq", BrvWriteSequenceFile(set).value());
        GameState& state = *GetGameState();
        hud = state.tasks[GameState::Slot2DObjectTask] = CreateHudTcbs(u"2DObjectTask", 0x100100);
        render = state.tasks[GameState::SlotRend2D] =
            tasks.CreateTask(u"Rend2D", 0, 0x5000000, 0, 0, nullptr, nullptr);
    }
    ~CityNameTitleTest() override {
        // The tasks go first, while the library and the game state still exist. The globals are
        // restored last, so this teardown still runs against the fixture's own objects.
        tasks.DeleteAllTask();
        CBrvLibrary::DestroyInstance();
        CBrvAnimationSet::ResetBaseFolder();
        DestroyGameState();
        *QN::g_pGlobal = saved_;
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.AdvanceMs(100);
            tasks.ExecuteAllTask();
        }
    }
    bool Running() const { return tasks.SearchTcb(hud, u"ControlCityNameTcb") != nullptr; }

    testsupport::OutputCapture output;
    QnManualClock clock{10'000'000};
    CQnTask tasks;
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    tagQN_CONTROLTIMER timer;
    tagQN_TASK* hud = nullptr;
    tagQN_TASK* render = nullptr;

  private:
    // Members are built in the order of declaration, so this must stay below the clock it is
    // given.
    QnScopedClock scoped_;
    tagQN_GLOBAL saved_;
};

TEST_F(CityNameTitleTest, TheHudTaskHoldsNoCityAtFirst) {
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->name, u"2DObjectTask");
    EXPECT_EQ(hud->order, 0x100100u);
    EXPECT_EQ(static_cast<const HudTaskData*>(hud->pData)->currentCityId, -1);
    DeleteHudTask();
    EXPECT_EQ(tasks.SearchTask(u"2DObjectTask"), nullptr);
}

TEST_F(CityNameTitleTest, ATitlePlaysToItsEndOnceAndItsSetStaysRegistered) {
    tagQN_TCB* control = ShowCityName(hud, 4, u"city.asq", u"", 0);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->order, kCityNameOrder);
    EXPECT_EQ(control->flag, 0u) << "no pattern";
    EXPECT_NE(CBrvLibrary::GetInstance().Find(4), nullptr);
    Frame();
    EXPECT_TRUE(Running());
    // These frames add 3000 ms, well past the sequence's end, while the single frame before them
    // was too short to reach it.
    Frame(30);
    EXPECT_FALSE(Running()) << "the sequence reached its end";
    // The file is emptied on purpose: a second title can then come only from the set kept in the
    // library.
    files.AddFile("ANIM/city.asq", std::vector<uint8_t>{});
    EXPECT_NE(ShowCityName(hud, 4, u"city.asq", u"", 0), nullptr) << "the registered set plays again";
}

TEST_F(CityNameTitleTest, ARepeatingTitleNeverEndsUntilItsTaskDoes) {
    ASSERT_NE(ShowCityName(hud, 4, u"city.asq", u"", 1), nullptr);
    // Twice the frames that finished the title played once, 6000 ms in all, so still running means
    // that it repeats.
    Frame(60);
    EXPECT_TRUE(Running());
    tasks.DeleteTask(hud, 0);
    Frame();
    // Deleting the HUD task must also take away what the title had put into the render task.
    EXPECT_TRUE(render->Tcbs().empty());
}

TEST_F(CityNameTitleTest, FilesThatFailShowNoTitle) {
    EXPECT_EQ(ShowCityName(nullptr, 4, u"city.asq", u"", 0), nullptr);
    EXPECT_EQ(ShowCityName(hud, 5, u"missing.asq", u"", 0), nullptr);
    EXPECT_EQ(CBrvLibrary::GetInstance().Find(5), nullptr) << "the next entry tries again";
    EXPECT_EQ(ShowCityName(hud, 6, u"../city.asq", u"", 0), nullptr);
    EXPECT_EQ(ShowCityName(hud, 7, u"city.asq", u"missing.pat", 0), nullptr);
    EXPECT_NE(CBrvLibrary::GetInstance().Find(7), nullptr) << "the set stays registered";
    // The same arguments failed two steps above. That first call had registered set 7 before the
    // pattern failed, so this one starts from the registered set.
    EXPECT_NE(ShowCityName(hud, 7, u"city.asq", u"missing.pat", 0), nullptr)
        << "the pattern is not loaded again";
}

}  // namespace
