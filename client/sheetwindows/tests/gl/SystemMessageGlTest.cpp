// The system message window of the sample set drawn through the OpenGL back end on the window test kit:
// run under a virtual X server (the test registration starts one). The sample's darkening sheet covers the
// screen's middle 800 x 600 (here the whole screen), its frame sheet a band round the window, and the
// window's face and accept button lie over them. The picture read back shows the darkening above and below
// the band, the band's colour just outside the window, the window across the screen's width in the middle
// and the message's dark ink in its text control. Last the box of an error raised while the logon had the
// UI's input off is accepted with the mouse, through the X server.
#include <gtest/gtest.h>

#include "client/core/GameState.h"
#include "client/logon/LogonScene.h"
#include "client/sheetwindows/SysErrMsgBox.h"
#include "client/sheetwindows/SystemMessageWindow.h"
#include "platform/window/desktop/testing/SystemPointer.h"
#include "qn/task/QnTask.h"
#include "tests/support/SampleResources.h"
#include "tests/support/WindowKitGl.h"

namespace {

constexpr uint32_t kWidth = 800, kHeight = 600;

class SystemMessageGlTest : public testsupport::WindowKitGlTest {
  protected:
    SystemMessageGlTest() : WindowKitGlTest(u"SystemMessageGlTest", kWidth, kHeight) {}
    void TearDown() override {
        kit.reset();
        DestroyGameState();
        WindowKitGlTest::TearDown();
    }

    // The scene of a logon's task; it outlives the kit's tasks.
    LogonScene scene;
};

// Pixels of the rectangle far from the colour in some channel: ink drawn over a flat face.
int InkOver(const QnImage& image, const UiRect& r, uint32_t face) {
    int count = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            const uint32_t p = image.argb[size_t(y) * image.width + size_t(x)];
            for (int shift : {0, 8, 16})
                if (std::abs(int((p >> shift) & 0xFF) - int((face >> shift) & 0xFF)) > 0x40) {
                    ++count;
                    break;
                }
        }
    return count;
}

TEST_F(SystemMessageGlTest, TheMessageStandsInTheMiddleOfTheDarkenedScreen) {
    kit->LoadSampleUi();
    SystemMessageWindow& box = kit->Open<SystemMessageWindow>();
    ASSERT_TRUE(box.IsBound());
    box.SetMessage(u"Lost");
    const QnImage image = DrawFrame();  // the frame's notification stretches the window first

    const testsupport::SampleWindow window = testsupport::kSampleSystemMessageWindow;
    const int top = int(kHeight) / 2 - window.height / 2;
    EXPECT_EQ(box.GetScreenRect().x, 0);
    EXPECT_EQ(box.GetScreenRect().y, top);
    EXPECT_EQ(box.GetScreenRect().width, int(kWidth));
    Expect(image, 4, 4, testsupport::kSampleDarkeningColour, "the darkened screen's corner");
    Expect(image, int(kWidth) - 4, int(kHeight) - 4, testsupport::kSampleDarkeningColour,
           "the darkened screen's far corner");
    Expect(image, 4, top - testsupport::kSampleSystemFrameBand / 2, testsupport::kSampleSystemFrameColour,
           "the frame's band above the window");
    Expect(image, 4, top + window.height / 2, testsupport::kSampleSystemMessageColour,
           "the window's face across the screen");

    const UiRect text = box.FindChild(testsupport::kSampleSystemMessageText.id)->GetScreenRect();
    EXPECT_EQ(text.x, testsupport::kSampleSystemMessageText.x + (int(kWidth) - window.width) / 2)
        << "the text control kept in the middle";
    EXPECT_GT(InkOver(image, text, testsupport::kSampleSystemMessageColour), 10) << "the message's ink";
    const UiRect accept = box.FindChild(testsupport::kSampleSystemMessageButton.id)->GetScreenRect();
    Expect(image, accept.x + 2, accept.y + 2, testsupport::kSampleSystemButtonColour, "the accept button");

    box.SetMessage(u"");
    const QnImage empty = DrawFrame();
    EXPECT_EQ(InkOver(empty, text, testsupport::kSampleSystemMessageColour), 0) << "no message, no ink";
}

// The logon's connecting panel has switched the UI's input off when the game server's login fails: the
// error's box is shown, its accept button pressed and released with the system pointer, and the window's
// messages handed to the UI as the program's frames hand them; the session leaves and the logon scene,
// held while the box showed, runs on towards its authorisation panel.
TEST_F(SystemMessageGlTest, TheAcceptButtonClickedWithTheMouseLeavesForTheLogonThoughTheInputWasOff) {
    kit->LoadSampleUi();
    QN::g_pGlobal->pWindow = window.get();
    CQnTask& tasks = *QN::g_pGlobal->pTask;
    GameState& state = *GetGameState();
    state.tasks[GameState::SlotRendWin] = tasks.CreateTask(u"RendWin", 0, 0, 0, 0, nullptr, nullptr);
    tagQN_TASK* logon = tasks.CreateTaskEx(u"Logon", &scene, 1, 0, 0, nullptr, nullptr);
    state.tasks[GameState::SlotLogon] = logon;
    state.GameSessionPhase = 2;
    CUiManager& manager = CUiManager::GetInstance();
    manager.DisableInput();
    ASSERT_NE(sys_err_msg_box::CreateTcb(u"Lost", 61), nullptr);
    tasks.ExecuteAllTask();
    ASSERT_TRUE(sys_err_msg_box::IsShown());
    ASSERT_TRUE(logon->suspended) << "the logon waits for the box";
    DrawFrame();  // the frame's notification stretches the box across the screen

    // One frame of the program: the window's messages go to the UI, then everything is drawn.
    const auto runFrame = [&] {
        platform::WindowMessage message;
        while (window->Peek(message, true)) manager.MsgProc(message.message, message.wParam, message.lParam);
        DrawFrame();
    };
    const SystemMessageWindow* box = kit->Registry().Find<SystemMessageWindow>(SystemMessageWindow::kId);
    ASSERT_NE(box, nullptr);
    const UiRect accept = box->FindChild(testsupport::kSampleSystemMessageButton.id)->GetScreenRect();
    ASSERT_TRUE(
        platform::MoveSystemCursor(*window, {accept.x + accept.width / 2, accept.y + accept.height / 2}));
    runFrame();
    ASSERT_TRUE(platform::PressSystemLeftButton(*window, true));
    runFrame();
    ASSERT_TRUE(platform::PressSystemLeftButton(*window, false));
    runFrame();

    EXPECT_EQ(state.GameSessionPhase, 3) << "the session leaves";
    EXPECT_FALSE(sys_err_msg_box::IsShown());
    EXPECT_EQ(scene.GetRequest(), 5);
    EXPECT_EQ(scene.GetDirection(), 0);
    EXPECT_FALSE(logon->suspended) << "the logon runs on";
}

}  // namespace
