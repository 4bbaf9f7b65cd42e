/*
 * Drives the welcome notice through its option: the fixture builds the window from a layout of two
 * controls, and a test sets the check box, sends the button's command and reads back the window's
 * visibility and the shared OptionSettings. The box is the inverse of showWelcomeWindow, so
 * checked stands for 0. The settings are reached through a global accessor, so the fixture
 * destroys them at the end and no value passes to the next test.
 */
#include "client/gamewindow/NotificationWindow.h"

#include <gtest/gtest.h>

#include "client/core/OptionSettings.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "qn/time/QnClock.h"

namespace {

using gamewindowtest::AddNode;
using gamewindowtest::Layout;

// Window 290 with its check box (200) and its button (201), made by the creation table.
class NotificationWindowTest : public gamewindowtest::GameWindowTest {
  protected:
    NotificationWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        layouts.push_back(Layout(NotificationWindow::kId, 640, 200));
        AddNode<CUiCheckButtonNode>(*layouts.back(), NotificationWindow::kCheckBox, 20, 160, 16, 16);
        AddNode<CUiButtonNode>(*layouts.back(), NotificationWindow::kButton, 560, 160, 60, 20);
        LoadLayouts(layouts);
        Registry().CreateWindows();
        // The cast gives null when no window of this id was made or it has another type, so the
        // tests assert window before using it.
        window = dynamic_cast<NotificationWindow*>(Registry().GetWindow(NotificationWindow::kId));
    }
    ~NotificationWindowTest() override { DestroyOptionSettings(); }

    CUiCheckButton* Box() const {
        return dynamic_cast<CUiCheckButton*>(window->FindChild(NotificationWindow::kCheckBox));
    }
    // Calls the handler directly, so no mouse input or hit testing takes part.
    void Press() { window->OnNotify(NotificationWindow::kButton, ui_notify::kCommand, 0); }

    NotificationWindow* window = nullptr;
};

TEST_F(NotificationWindowTest, ACheckedBoxSwitchesTheNoticeOffForTheNextStart) {
    ASSERT_NE(window, nullptr);
    ASSERT_NE(Box(), nullptr);
    OptionSettings& options = *GetOptionSettings();
    options.showWelcomeWindow = 1;
    // Cleared so that the 1 expected after the press was set during this test.
    options.changed = 0;
    ShowWelcomeNotice();
    ASSERT_TRUE(window->IsShown());
    EXPECT_FALSE(Box()->GetCheck()) << "the notice is on";
    Box()->SetCheck(true, false);
    Press();
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(options.showWelcomeWindow, 0);
    EXPECT_EQ(options.changed, 1);

    ShowWelcomeNotice();
    EXPECT_FALSE(window->IsShown()) << "no notice at the next start";
    // Show opens the window whatever the option says, unlike ShowWelcomeNotice just before.
    window->Show();
    EXPECT_TRUE(Box()->GetCheck()) << "shown anyway, the box tells the notice is off";
    Box()->SetCheck(false, false);
    Press();
    EXPECT_EQ(options.showWelcomeWindow, 1);
}

TEST_F(NotificationWindowTest, TheNumberHasEightDigitsAtMost) {
    ASSERT_NE(window, nullptr);
    EXPECT_GE(window->Number(), 0);
    // The bound is exclusive: 99,999,998 is the largest number accepted.
    EXPECT_LT(window->Number(), 99'999'999);
    EXPECT_EQ(window->Digits().Sprites().size(), 10u) << "ten digit pictures from the 8 x 2 cells";
    EXPECT_EQ(window->Digits().CellWidth(), 16);
    EXPECT_EQ(window->Digits().CellHeight(), 24);
}

}  // namespace
