/*
 * Steps the engine's frame loop by hand, one MainLoop call a frame, and logs in g_calls which
 * routine ran. A frame routine returns the routine of the next frame, and null ends the program
 * with a 0 from MainLoop. Time moves only when a test advances the manual clock, so frame times
 * are predictable. The last test leaves the fixture's private block and takes the global one
 * through QnInitialize and QnTerminate.
 */
#include "qn/QnObject.h"

#include <gtest/gtest.h>

#include <vector>

#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "qn/time/QnControlTimer.h"

namespace {

std::vector<const char*> g_calls;
int g_loadingStepsLeft = 0;

QnFrameRoutine TitleFrame() {
    g_calls.push_back("title");
    return TitleFrame;
}

// The shell's loader: one step a frame, then the title.
QnFrameRoutine LoadingFrame() {
    g_calls.push_back("load");
    // The count drops before the test: set to 9, the first call leaves 8 and stays here, the ninth
    // leaves 0 and hands over to the title.
    return --g_loadingStepsLeft > 0 ? QnFrameRoutine(LoadingFrame) : QnFrameRoutine(TitleFrame);
}

QnFrameRoutine AppInit() {
    g_calls.push_back("init");
    g_loadingStepsLeft = 9;
    return LoadingFrame;
}

QnFrameRoutine LastFrame() { return nullptr; }

class FrameLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_calls.clear();
        block.pAppInit = AppInit;
    }

    // loop is built on block and scoped on clock, so the order of these members matters.
    tagQN_GLOBAL block;
    CQnObject loop{&block};
    QnManualClock clock{1000000};
    QnScopedClock scoped{clock};
};

TEST_F(FrameLoopTest, TheFirstFrameRunsTheAppInitCallbackAndItsRoutine) {
    ASSERT_EQ(loop.MainLoop(), 1);
    EXPECT_EQ(g_calls, (std::vector<const char*>{"init", "load"}));
    for (int frame = 2; frame <= 9; ++frame) ASSERT_EQ(loop.MainLoop(), 1);
    EXPECT_EQ(g_calls.size(), 10u) << "nine loading steps take nine frames";
    EXPECT_STREQ(g_calls.back(), "load");
    loop.MainLoop();
    EXPECT_STREQ(g_calls.back(), "title") << "the title starts in the tenth frame";
}

TEST_F(FrameLoopTest, NoCallbackOrNoNextRoutineClosesTheProgram) {
    block.pAppInit = nullptr;
    EXPECT_EQ(loop.MainLoop(), 0);
    block.pAppInit = [] { return QnFrameRoutine(LastFrame); };
    // The callback runs in an object's first frame, so a new object is made. Init and LastFrame
    // share that frame, hence the immediate 0.
    CQnObject other(&block);
    EXPECT_EQ(other.MainLoop(), 0);
    EXPECT_EQ(other.MainLoop(), 0);
}

TEST_F(FrameLoopTest, FrameTimeAndClockComeFromTheEngineClock) {
    loop.MainLoop();
    EXPECT_EQ(block.frameTime, 0.0f);
    EXPECT_EQ(block.frameClock100ns, QnGetAudioTime()) << "the first frame has its clock too";
    for (int frame = 0; frame < 40; ++frame) {
        clock.AdvanceMs(20);
        // The clock stands still during the call, so its reading afterwards is also that of the
        // frame's start.
        loop.MainLoop();
        EXPECT_FLOAT_EQ(block.frameTime, 0.02f);
        EXPECT_EQ(block.frameClock100ns, QnGetAudioTime()) << "the clock as the frame began";
    }
    EXPECT_NEAR(block.frameRate, 50.0f, 0.01f);
    loop.MainLoop();  // no time passed
    EXPECT_EQ(block.frameTime, 0.0f);
}

TEST_F(FrameLoopTest, TheBlinkFlagTogglesEveryHalfSecondOfFrameTime) {
    loop.MainLoop();
    std::vector<bool> states;
    for (int frame = 0; frame < 6; ++frame) {
        clock.AdvanceMs(250);
        loop.MainLoop();
        states.push_back(block.flags & EngineFlagBlink);
    }
    // Summed frame time is 0.25, 0.5, 0.75, 1.0, 1.25 and 1.5 s; the flag flips at 0.5, 1.0 and
    // 1.5.
    EXPECT_EQ(states, (std::vector<bool>{false, true, true, false, false, true}));
}

void EndMain(tagQN_TASK*) { g_calls.push_back("end Main"); }

TEST(EngineLifetime, InitializeMakesTheObjectsAndTerminateEndsTheTasks) {
    tagQN_GLOBAL& block = *QN::g_pGlobal;
    QnMemoryFileSystem files;
    files.AddFile("kqoption.cfg", "x=1");
    block.pFileSystem = &files;
    g_calls.clear();

    ASSERT_NE(QnInitialize(nullptr), 0);
    EXPECT_TRUE(block.flags & EngineFlagReady);
    ASSERT_NE(block.pTask, nullptr);
    ASSERT_NE(block.pFile, nullptr);
    ASSERT_NE(block.pPath, nullptr);
    ASSERT_NE(block.pObject, nullptr);
    ASSERT_NE(block.pTimer, nullptr);
    EXPECT_TRUE(block.pTimer->IsRunning()) << "the animations read their time from the engine's timer";
    // Asked for in another case and with a leading ./, the name must still find kqoption.cfg.
    tagQN_FILE* file = block.pFile->CreateFileObject(u"./KQOPTION.CFG", kQnGenericRead, 3, 0, 1);
    ASSERT_NE(file, nullptr) << "the file object reads the file system that was set";
    block.pFile->DeleteFileObject(file);
    block.pTask->CreateTask(u"Main", 0, 0, 0, 0, nullptr, EndMain);

    QnTerminate();
    EXPECT_EQ(g_calls, (std::vector<const char*>{"end Main"}));
    EXPECT_FALSE(block.flags & EngineFlagReady);
    EXPECT_EQ(block.pTask, nullptr);
    EXPECT_EQ(block.pFileSystem, &files) << "what the application set stays";
    QnTerminate();
    // QnTerminate leaves this pointer alone, and files is a local that is about to go.
    block.pFileSystem = nullptr;
}

}  // namespace
