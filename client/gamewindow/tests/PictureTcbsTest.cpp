/*
 * Checks that picture reloads are queued as TCBs that run once, and that they take effect only
 * when the scheduler runs a frame. The fixture puts its own CQnTask behind the global scheduler
 * pointer and creates the two tasks the reloads are hung on: character renders go to "RendWin",
 * item reloads to "2DObjectTask". Recording windows add a line to the shared calls list for each
 * request they get, so a test creates TCBs, runs Frame and compares the list.
 */
#include "client/gamewindow/PictureTcbs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ThumbnailTcbs.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/support/GameWindows.h"

namespace {

// What the picture windows were asked, in order: "render 254 1", "item 255 203 7000/540001".
std::vector<std::string> calls;

// Both a window that can be registered by id and a receiver of the picture calls. Each line holds
// the window's own id, so the list shows who was asked as well as what.
class RecordingPictureWindow : public GameWindow, public PictureWindow {
  public:
    using GameWindow::GameWindow;
    void RenderPicture(std::int32_t flag) override {
        calls.push_back("render " + std::to_string(Id()) + " " + std::to_string(flag));
    }
    void ReloadItemPicture(std::int32_t control, const KQ_ItemIDPack& item) override {
        calls.push_back("item " + std::to_string(Id()) + " " + std::to_string(control) + " " +
                        std::to_string(item._itemID) + "/" + std::to_string(item._templateID));
    }
};

// The engine's scheduler with the game state's "2DObjectTask" and "RendWin"; frames are run by hand.
class PictureTcbsTest : public gamewindowtest::GameWindowTest {
  protected:
    PictureTcbsTest() {
        // The pointer is global, so the old scheduler is kept here and put back by the destructor.
        savedScheduler_ = QN::g_pGlobal->pTask;
        QN::g_pGlobal->pTask = &tasks;
        GetGameState()->tasks[GameState::Slot2DObjectTask] =
            tasks.CreateTask(u"2DObjectTask", 0, 0, 0, 0, nullptr, nullptr);
        GetGameState()->tasks[GameState::SlotRendWin] =
            tasks.CreateTask(u"RendWin", 0, 0, 0, 0, nullptr, nullptr);
        // The list has namespace scope and would otherwise still hold the lines of the test
        // before.
        calls.clear();
    }
    ~PictureTcbsTest() override {
        // The TCBs go first, while the game state still holds its pointers to the tasks. The
        // global pointer is restored before the member tasks is destroyed, which happens after
        // this body.
        tasks.DeleteAllTask();
        DestroyGameState();
        QN::g_pGlobal->pTask = savedScheduler_;
    }
    static void AddPictureWindow(std::int32_t id, bool shown = false) {
        GameWindow* window = testsupport::AddGameWindow(std::make_unique<RecordingPictureWindow>(id));
        if (shown) window->Show();
    }
    void Frame() { tasks.ExecuteAllTask(); }
    static std::size_t Tcbs(GameState::TaskSlot slot) { return GetGameState()->tasks[slot]->Tcbs().size(); }

    CQnTask tasks;

  private:
    CQnTask* savedScheduler_ = nullptr;
};

TEST_F(PictureTcbsTest, TheCharacterPictureRendersInTheNextFrameOfTheWindowTaskForItsWindowsOnly) {
    // 242 is registered although it should render nothing, so its empty result comes from its id
    // and not from a missing window. 253 is left out to cover the missing window.
    for (std::int32_t id : {106, 109, 224, 254, 255, 242}) AddPictureWindow(id);
    struct Case {
        std::int32_t windowId;
        std::int32_t flag;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {106, 0, {"render 106 0"}},
        {109, 0, {"render 109 0"}},
        {224, 0, {"render 224 0"}},
        {254, 1, {"render 254 1"}},
        {255, 1, {"render 255 1"}},
        {242, 1, {}},  // a picture window of no listed id
        {253, 1, {}},  // no window
    };
    for (const Case& c : cases) {
        calls.clear();
        tagQN_TCB* tcb = CreateReloadPictureCharaTcb(c.windowId, c.flag);
        ASSERT_NE(tcb, nullptr) << c.windowId;
        EXPECT_EQ(std::u16string(tcb->name), u"ReloadPictureCharaTcbTcb");
        EXPECT_EQ(tcb->order, kWindowTcbPriority);
        // The count of 1 before the frame and 0 after it must hold for 242 and 253 too: the TCB is
        // made without regard to the id and ends even when it finds nothing to render.
        EXPECT_EQ(Tcbs(GameState::SlotRendWin), 1u) << c.windowId;
        EXPECT_TRUE(calls.empty()) << "nothing inside the caller's frame";
        Frame();
        EXPECT_EQ(calls, c.calls) << c.windowId;
        EXPECT_EQ(Tcbs(GameState::SlotRendWin), 0u) << "ends after one run: " << c.windowId;
    }
}

TEST_F(PictureTcbsTest, AnItemPictureReloadsOnlyInTheCharacterPictureWindowShownOrNot) {
    // 255 stays hidden and is still served, while 254 is shown and gets nothing, so the id decides
    // and not the visibility.
    AddPictureWindow(255);
    AddPictureWindow(254, true);
    struct Case {
        std::int32_t windowId;
        std::vector<std::string> calls;
    } cases[] = {{255, {"item 255 203 7000/540001"}}, {254, {}}, {256, {}}};
    for (const Case& c : cases) {
        calls.clear();
        // The pack takes the item id first and the template id second, hence "7000/540001" in the
        // list.
        tagQN_TCB* tcb = CreateReloadItemThumbnailsTcb(c.windowId, 203, {7000, 540001});
        ASSERT_NE(tcb, nullptr);
        EXPECT_EQ(std::u16string(tcb->name), u"ReloadItemThumbnailsTcb");
        EXPECT_EQ(tcb->order, kWindowTcbPriority);
        EXPECT_EQ(Tcbs(GameState::Slot2DObjectTask), 1u);
        Frame();
        EXPECT_EQ(calls, c.calls) << c.windowId;
        EXPECT_EQ(Tcbs(GameState::Slot2DObjectTask), 0u) << c.windowId;
    }
}

TEST_F(PictureTcbsTest, EachReloadWaitsForItsOwnTaskAndWithoutItNothingIsMade) {
    AddPictureWindow(255);
    // Only the render task is taken away here, so the item reload must still succeed; it fails
    // once its own slot is emptied below.
    GetGameState()->tasks[GameState::SlotRendWin] = nullptr;
    EXPECT_EQ(CreateReloadPictureCharaTcb(255, 1), nullptr);
    EXPECT_NE(CreateReloadItemThumbnailsTcb(255, 203, {7000, 540001}), nullptr) << "the other task is there";
    GetGameState()->tasks[GameState::Slot2DObjectTask] = nullptr;
    EXPECT_EQ(CreateReloadItemThumbnailsTcb(255, 203, {7000, 540001}), nullptr);
}

// Several reloads asked in one frame each keep their own window and item.
TEST_F(PictureTcbsTest, ReloadsAskedTogetherKeepTheirOwnWorkAndRunInOneFrame) {
    AddPictureWindow(255);
    AddPictureWindow(254);
    CreateReloadItemThumbnailsTcb(255, 200, {7000, 540001});
    CreateReloadItemThumbnailsTcb(255, 207, {7007, 540002});
    CreateReloadPictureCharaTcb(254, 0);
    CreateReloadPictureCharaTcb(255, 1);
    Frame();
    // A sorted copy is compared because the order in which the two tasks run is not what this test
    // fixes; it wants all four requests with their own arguments.
    std::vector<std::string> sorted = calls;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"item 255 200 7000/540001", "item 255 207 7007/540002",
                                                "render 254 0", "render 255 1"}));
    // A second frame must add nothing, so the count stays at 4.
    Frame();
    EXPECT_EQ(calls.size(), 4u) << "each ran once";
}

}  // namespace
