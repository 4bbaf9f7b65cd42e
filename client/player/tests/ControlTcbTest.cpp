/*
 * Drives the control TCB's routine over held keys and checks which actions are left once the user
 * interface has had its say. The fixture installs two small ports whose flags a test sets; the
 * test then calls ControlTcb() and reads the action states from the control input. The last test
 * runs the routine through a real task instead, to show that the task's init creates the TCB and
 * that it polls on each run.
 */
#include "client/player/ControlTcb.h"

#include <gtest/gtest.h>

#include "client/core/ShellPort.h"
#include "client/core/UiPort.h"
#include "qn/task/QnTask.h"
#include "tests/support/ControlInputWorld.h"

namespace {

using A = ControlInput::Action;
constexpr uint8_t kKeypadPlus = 0x4E;
constexpr uint8_t kKeyZ = 0x2C;

class WindowsOnTop : public UiPort {
  public:
    bool HasTopWindow() const override { return top; }
    bool top = false;
};

class BlockingShell : public ShellPort {
  public:
    bool IsBlockingWindowOpen() const override { return blocking; }
    bool IsWindowInteractionBlocking() const override { return interaction; }
    bool blocking = false, interaction = false;
};

// The player holds Z (Accel) and KEYPAD + (Camera_ZoomIn) with the cursor at the steering centre.
class ControlTcbTest : public testsupport::ControlInputWorld {
  protected:
    // The installed ports are remembered in the initialiser list, before the body replaces them.
    // Taken any later, the addresses would be those of the test's own ports.
    ControlTcbTest() : ui_(&UiPort::Get()), shell_(&ShellPort::Get()) {
        UiPort::Install(&windows);
        ShellPort::Install(&shell);
        Key(kKeypadPlus);
        Key(kKeyZ);
        PointAt(400, 400);
        GetGameState()->areaNumber = 1;
    }
    // Puts the earlier ports back while windows and shell still exist, as members are destroyed
    // only after this body.
    ~ControlTcbTest() override {
        UiPort::Install(ui_);
        ShellPort::Install(shell_);
    }

    WindowsOnTop windows;
    BlockingShell shell;

  private:
    UiPort* ui_;
    ShellPort* shell_;
};

TEST_F(ControlTcbTest, TheUserInterfaceHoldsTheInputBackAsFarAsItsWindowsNeed) {
    struct Case {
        bool top, blocking, interaction, inGame;
        int accel, zoom;
        const char* what;
    } const cases[] = {
        {false, false, false, true, 1, 1, "in the game without a blocking window every action stays"},
        {false, false, true, true, 1, 1, "the windows keeping the mouse alone change nothing"},
        {true, false, false, true, 0, 0, "a window on top clears every action"},
        {true, true, true, true, 0, 0, "the window on top wins over the camera keys"},
        {false, true, true, true, 0, 1,
         "a blocking window keeps the camera keys while the windows keep the mouse"},
        {false, true, false, true, 0, 0, "a blocking window clears every action otherwise"},
        {false, false, true, false, 0, 1, "before the game is entered the camera keys work"},
        {false, false, false, false, 0, 0, "before the game is entered nothing else"},
    };
    // The keys stay held over all rows and each call polls them anew, so an action cleared in one
    // row can be 1 again in a later one. Accel stands for the ordinary actions and Camera_ZoomIn
    // for the camera keys.
    for (const Case& c : cases) {
        windows.top = c.top;
        shell.blocking = c.blocking;
        shell.interaction = c.interaction;
        GetGameState()->gameLoginFlag = c.inGame ? 1 : 0;
        ControlTcb();
        EXPECT_EQ(Control().GetActionState(A::Accel), c.accel) << c.what;
        EXPECT_EQ(Control().GetActionState(A::Camera_ZoomIn), c.zoom) << c.what;
    }
}

TEST_F(ControlTcbTest, InSpaceMoveDashIsOnEveryFrameUnlessTheInterfaceClearsIt) {
    GetGameState()->gameLoginFlag = 1;
    ControlTcb();
    EXPECT_EQ(Control().GetActionState(A::Move_Dash), 0) << "a ground area";
    GetGameState()->areaNumber = 42;
    // The fixture's two keys belong to other actions, so the dash comes from the area alone. The
    // second pass shows that it stays on and does not alternate.
    for (int frame = 0; frame < 2; ++frame) {
        ControlTcb();
        EXPECT_EQ(Control().GetActionState(A::Move_Dash), 1) << frame;
    }
    windows.top = true;
    ControlTcb();
    EXPECT_EQ(Control().GetActionState(A::Move_Dash), 0);
}

TEST_F(ControlTcbTest, TheControlTasksInitCreatesTheTcbThatPollsEachFrame) {
    CQnTask tasks;
    QN::g_pGlobal->pTask = &tasks;
    GetGameState()->gameLoginFlag = 1;
    tagQN_TASK* control = tasks.CreateTask(u"Control", 0, 4, 0, 0, InitControlTask, nullptr);
    ASSERT_EQ(control->Tcbs().size(), 1u);
    EXPECT_EQ(control->Tcbs()[0]->name, u"Control");
    tasks.ExecuteAllTask();
    EXPECT_EQ(Control().GetActionState(A::Accel), 1);
    // Once the key is up, the next run of the task has to bring the action back to 0.
    ReleaseAll();
    tasks.ExecuteAllTask();
    EXPECT_EQ(Control().GetActionState(A::Accel), 0);
    tasks.DeleteAllTask();

    GetGameState()->objectDataManager = nullptr;
    // The routine has to get through with no object data to take a control input from, and
    // creating the TCB with a null argument gives null.
    ControlTcb();
    EXPECT_EQ(CreateControlTcb(nullptr), nullptr);
}

}  // namespace
