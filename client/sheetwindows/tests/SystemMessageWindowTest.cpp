/*
 * Checks the system message window itself: its text, its accept click, its need for a complete
 * layout and its placement on the screen. Errors reach it through a TCB on the window-render task,
 * so that the text appears once the scheduler has run, while the layout tests open the window
 * directly. A box that is shown keeps its message until it is hidden, after which the same window
 * can take the next one.
 */
#include "client/sheetwindows/SystemMessageWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/sheetwindows/SysErrMsgBox.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "qn/QnGlobal.h"
#include "tests/support/SampleResources.h"

namespace {

using gamewindowtest::AddNode;
using gamewindowtest::Layout;

// The system message window of the sample set (window 0, its text and accept button, its two sheets),
// and the window-render task the error box is made on.
class SystemMessageWindowTest : public gamewindowtest::GameWindowTest {
  protected:
    SystemMessageWindowTest() {
        LoadSampleUi();
        // sys_err_msg_box::CreateTcb puts the box on the task in this slot, so the slot must be
        // filled before a test raises an error.
        GetGameState()->tasks[GameState::SlotRendWin] =
            QN::g_pGlobal->pTask->CreateTask(u"RendWin", 0, 0, 0, 0, nullptr, nullptr);
    }
    ~SystemMessageWindowTest() override { DestroyGameState(); }

    static std::size_t SystemWindowCount() {
        std::size_t count = 0;
        const CUiPtrList<CUiWindow>& windows = CUiManager::GetInstance().Windows();
        for (const CUiWindow* w = windows.Front(); w; w = windows.Next(w))
            count += w->GetId() == SystemMessageWindow::kId ? 1 : 0;
        return count;
    }
    // Gives null until the first box is made; after that it finds the window even while it is
    // hidden.
    static SystemMessageWindow* Box() {
        return GameWindowRegistry::GetInstance().Find<SystemMessageWindow>(SystemMessageWindow::kId);
    }
};

TEST_F(SystemMessageWindowTest, TheCodeLineFollowsANonZeroCodeAndASecondErrorMakesNoSecondWindow) {
    struct Case {
        std::int32_t code;
        std::u16string shown;
    };
    for (const Case& c : {Case{0, u"切断されました"}, Case{5, u"切断されました\nエラーコード：5"}}) {
        // The box of the previous case must be hidden first, because a shown box keeps its message
        // and the new case's text would be dropped.
        if (SystemMessageWindow* box = Box()) box->Hide();
        ASSERT_NE(sys_err_msg_box::CreateTcb(u"切断されました", c.code), nullptr);
        QN::g_pGlobal->pTask->ExecuteAllTask();
        ASSERT_NE(Box(), nullptr);
        EXPECT_EQ(Box()->text, c.shown) << c.code;
        // The message is checked twice, in the window's own text and in the label that draws it,
        // since the one could change without the other.
        const CUiControl* label = Box()->FindChild(testsupport::kSampleSystemMessageText.id);
        EXPECT_EQ(label->GetText(), c.shown) << c.code;
    }
    // The box from code 5 is still shown at this point, so the frame drops this error.
    ASSERT_NE(sys_err_msg_box::CreateTcb(u"もう一つ", 7), nullptr);
    QN::g_pGlobal->pTask->ExecuteAllTask();
    EXPECT_EQ(SystemWindowCount(), 1u);
    EXPECT_EQ(Box()->text, u"切断されました\nエラーコード：5") << "the box in front keeps its message";
}

// The logon's connecting panel switches the UI's input off; a box raised then, by the error task or shown
// again, takes the click on its accept button, and the session leaves.
TEST_F(SystemMessageWindowTest, TheBoxTakesItsAcceptClickWhenTheInputWasOff) {
    // The order of the cases matters: the second one shows the window that the first one made and
    // that its accept click hid.
    struct Case {
        const char* way;
        void (*show)();
    } cases[] = {{"raised by the error task",
                  [] {
                      // A failed ASSERT only returns from this lambda, so the loop checks the box
                      // again after calling it.
                      ASSERT_NE(sys_err_msg_box::CreateTcb(u"切断されました", 61), nullptr);
                      QN::g_pGlobal->pTask->ExecuteAllTask();
                  }},
                 {"shown again", [] { Box()->Show(); }}};
    for (const Case& c : cases) {
        // The phase goes back to 2 for each case, because the previous accept click left it at 3
        // and the check below would pass without a click.
        GetGameState()->GameSessionPhase = 2;
        Manager().DisableInput();
        c.show();
        ASSERT_NE(Box(), nullptr) << c.way;
        ASSERT_TRUE(Box()->IsShown()) << c.way;
        // Showing the box has to switch the input on again, otherwise the click on its accept
        // button wouldn't get through.
        EXPECT_TRUE(Manager().IsInputEnabled()) << c.way;
        Click(*Box()->FindChild(testsupport::kSampleSystemMessageButton.id));
        EXPECT_EQ(GetGameState()->GameSessionPhase, 3) << c.way << ": the accept click leaves the session";
        EXPECT_FALSE(Box()->IsShown()) << c.way;
    }
}

TEST_F(SystemMessageWindowTest, ALayoutWithoutTheTextOrTheButtonShowsNoMessage) {
    // Each pass provides just one of the two ids the window needs. The node is a label in both
    // passes, so 201 is present but isn't a button.
    for (std::uint32_t kept : {200u, 201u}) {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& layout = *layouts.emplace_back(Layout(SystemMessageWindow::kId, 480, 160));
        AddNode<CUiLabelNode>(layout, kept, 24, 24, 200, 40);
        // The sample set already holds a layout for this window id, so the registry is emptied
        // before the incomplete one is loaded.
        CUiLayoutRegistry::GetInstance().Clear();
        LoadLayouts(layouts);
        SystemMessageWindow& box = Open<SystemMessageWindow>();
        EXPECT_FALSE(box.IsBound()) << "only " << kept;
        // An unbound box ignores the message altogether: its own text stays empty, as does the
        // control that does exist.
        box.SetMessage(u"lost");
        EXPECT_EQ(box.text, u"") << "only " << kept;
        EXPECT_EQ(box.FindChild(kept)->GetText(), u"") << "only " << kept;
        // The window is deleted so that the next pass builds a new one from the other layout.
        Manager().DeleteWindow(&box);
    }
}

// On a 1024 x 768 screen: the window spans the width, centred on the height, its controls moved by half
// the width gained; the sheets are drawn round the middle 800 x 600, from (112, 84).
TEST_F(SystemMessageWindowTest, TheWindowSpansTheScreenAndTheSheetsStandRoundItsMiddle) {
    const auto savedWidth = QN::g_pGlobal->backBufferWidth, savedHeight = QN::g_pGlobal->backBufferHeight;
    // The sizes must be in place before the window is opened and refreshed, as its placement is
    // worked out from them.
    QN::g_pGlobal->backBufferWidth = 1024;
    QN::g_pGlobal->backBufferHeight = 768;
    SystemMessageWindow& box = Open<SystemMessageWindow>();
    const testsupport::SampleWindow sample = testsupport::kSampleSystemMessageWindow;
    box.Refresh();
    EXPECT_EQ(box.GetRect().x, 0);
    EXPECT_EQ(box.GetRect().y, 768 / 2 - sample.height / 2);
    EXPECT_EQ(box.GetRect().width, 1024);
    EXPECT_EQ(box.GetRect().height, sample.height);
    const CUiControl& accept = *box.FindChild(testsupport::kSampleSystemMessageButton.id);
    // The shift is half the difference in width; a window 800 wide, for example, would have its
    // button moved by (1024 - 800) / 2 = 112.
    EXPECT_EQ(accept.GetRect().x, testsupport::kSampleSystemMessageButton.x + (1024 - sample.width) / 2);

    const std::vector<QnDraw2DRecord> records = DrawFrame();
    ASSERT_FALSE(records.empty());
    // Looks for a sprite whose top left corner is exactly at the point; records of other kinds at
    // the same place don't count.
    const auto sheetSprite = [&](int x, int y) {
        for (const QnDraw2DRecord& r : records)
            if (r.kind == QnDraw2DRecord::Kind::Sprite && r.topLeft.x == x && r.topLeft.y == y) return true;
        return false;
    };
    EXPECT_TRUE(sheetSprite(112, 84)) << "the darkening over the middle 800 x 600";
    // 84 + 300 is 384, the middle of the screen's height. Taking off half the window's height
    // gives the window's own top, and the frame's band starts that much further up.
    const int frameTop = 84 + 600 / 2 - sample.height / 2 - testsupport::kSampleSystemFrameBand;
    EXPECT_TRUE(sheetSprite(112, frameTop)) << "the frame's band round the window";
    QN::g_pGlobal->backBufferWidth = savedWidth;
    QN::g_pGlobal->backBufferHeight = savedHeight;
}

}  // namespace
