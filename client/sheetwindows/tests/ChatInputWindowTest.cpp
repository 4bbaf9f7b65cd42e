/*
 * Checks the chat bar from the key press to the line it hands to the chat sender, which the base
 * fixture records in a vector. Enter submits the focused input: a text goes out with its chat kind
 * and is remembered, while an empty line closes the bar. The recall keys, the bar's placing and
 * the input method indicators are handled once a frame, so those tests set up a state, run OnFrame
 * and then look.
 */
#include "client/sheetwindows/ChatInputWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/sheetwindows/tests/CommunityFixture.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiEditBox.h"
#include "platform/text/Utf8.h"
#include "platform/window/WindowMessages.h"

namespace {

using namespace communitytest;

// Answers each message with 0, so the application window can exist without doing anything of its
// own.
intptr_t IgnoreMessages(platform::AppWindow*, std::uint32_t, std::uintptr_t, intptr_t) { return 0; }

class ChatInputWindowTest : public CommunityWindowsTest {
  protected:
    ChatInputWindowTest() {
        // A live application window, so that the key messages keep its key state.
        RecordingScreen::window.Create({u"ChatBar", 0, IgnoreMessages, 0}, u"ChatBar", platform::WS_VISIBLE,
                                       kScreenWidth, kScreenHeight);
        bar = &Open<ChatInputWindow>();
        // The cast gives null when the control is absent or of another type; the first test
        // asserts both pointers before it relies on them.
        input = dynamic_cast<CUiEditBox*>(bar->FindChild(ChatInputWindow::kInputLine));
        alliance = dynamic_cast<CUiCheckButton*>(bar->FindChild(ChatInputWindow::kAllianceSwitch));
    }
    // The line typed into the focused input and sent with Enter.
    void Submit(const std::u16string& text) {
        // Typed characters go to the focused control, and an empty submit closes the bar, so the
        // focus is set anew for each line.
        bar->FocusInput();
        Type(text);
        PressKey(platform::VK_RETURN);
    }
    // Sends one half of a key press, so that a test can hold a key down while a frame runs.
    void Key(std::uintptr_t key, bool down) {
        RecordingScreen::window.Send(down ? platform::WM_KEYDOWN : platform::WM_KEYUP, key, 0);
    }

    ChatInputWindow* bar = nullptr;
    CUiEditBox* input = nullptr;
    CUiCheckButton* alliance = nullptr;
};

TEST_F(ChatInputWindowTest, ALineGoesToAllianceChatByItsFirstWordOrTheSwitch) {
    ASSERT_NE(input, nullptr);
    ASSERT_NE(alliance, nullptr);
    struct Case {
        bool allianceOn;
        std::u16string typed;
        std::int32_t kind;
    };
    // The first word must match whole: "/alliance" alone counts as alliance chat (kind 3),
    // "/alliancex" does not (kind 0). With the switch on, even "/party" goes out as kind 3. The
    // text is passed on unchanged, command word included.
    const Case cases[] = {
        {false, u"/alliance x", 3}, {false, u"/alliancex", 0}, {false, u"/alliance", 3}, {false, u"hello", 0},
        {false, u"/party", 0},      {true, u"hello", 3},       {true, u"/party", 3},
    };
    for (const Case& c : cases) {
        // The recorded lines pile up over the loop; without this the count of 1 would fail from
        // the second case on.
        lines.clear();
        alliance->SetCheck(c.allianceOn, false);
        Submit(c.typed);
        ASSERT_EQ(lines.size(), 1u) << platform::Utf16ToUtf8(c.typed);
        EXPECT_EQ(lines[0].text, c.typed);
        EXPECT_EQ(lines[0].chatKind, c.kind)
            << platform::Utf16ToUtf8(c.typed) << (c.allianceOn ? " with the switch" : "");
        EXPECT_TRUE(lines[0].commands && lines[0].expand) << "the sender runs commands and placeholders";
        EXPECT_EQ(input->GetText(), u"") << "the input is emptied";
        EXPECT_EQ(bar->LastLine(), c.typed);
    }
}

TEST_F(ChatInputWindowTest, EnterOnAnEmptyLineClosesTheBarAndTheNextEnterOpensIt) {
    // The bar is made the active window first, so that finding no top window afterwards shows that
    // the empty line closed it.
    Registry().ActivateWindow(bar);
    Submit(u"");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Manager().GetTopWindow(), nullptr) << "no window active";
    // The Enter that closed the bar is also reported here. If it were not swallowed once, the same
    // press would open the bar again at once.
    bar->OnEnterPressed();
    EXPECT_EQ(Manager().GetTopWindow(), nullptr) << "the press that closed the bar is used up";
    bar->OnEnterPressed();
    EXPECT_EQ(Manager().GetTopWindow(), bar);
    EXPECT_TRUE(input->HasFocus());
}

TEST_F(ChatInputWindowTest, CtrlQBringsBackTheLastLineSentAlsoACommand) {
    for (const std::u16string line : {u"hello there", u"/team"}) {
        Submit(line);
        bar->FocusInput();
        bar->OnFrame();
        EXPECT_EQ(input->GetText(), u"") << "not without the keys";
        Key(platform::VK_CONTROL, true);
        Key('Q', true);
        // The keys are looked at during the frame, so Ctrl and Q must both still be down when it
        // runs and are released after it.
        bar->OnFrame();
        Key('Q', false);
        Key(platform::VK_CONTROL, false);
        EXPECT_EQ(input->GetText(), line);
        EXPECT_EQ(input->GetCaretPos(), line.size());
        // The recalled text would otherwise stand in front of the next line typed.
        input->Clear();
    }
}

TEST_F(ChatInputWindowTest, TheBarSpansTheScreenAtItsBottom) {
    bar->OnFrame();
    EXPECT_EQ(bar->GetRect().width, kScreenWidth);
    EXPECT_EQ(bar->GetRect().y, kScreenHeight - bar->GetRect().height);
    const CUiControl* indicator = bar->FindChild(ChatInputWindow::kImeOpenIndicator);
    // The indicator shares the row with the input, which gets the screen's width less the
    // indicator's.
    EXPECT_EQ(input->GetRect().width, kScreenWidth - indicator->GetRect().width);
}

// The indicator shows the input method's state each frame: opened on the focused input line, then closed.
TEST_F(ChatInputWindowTest, TheIndicatorFollowsTheInputMethod) {
    const CUiControl* open = bar->FindChild(ChatInputWindow::kImeOpenIndicator);
    const CUiControl* closed = bar->FindChild(ChatInputWindow::kImeClosedIndicator);
    bar->OnFrame();
    EXPECT_FALSE(open->IsVisible()) << "no input method yet";
    EXPECT_TRUE(closed->IsVisible());
    // A Japanese keyboard layout, bound to the window by its context message.
    RecordingScreen::window.Ime().SetKeyboardLayout(0xE0010411);
    // The layout takes effect with this message, so it has to come before the input method is
    // opened.
    RecordingScreen::window.Send(platform::WM_IME_SETCONTEXT, 1, 0);
    bar->FocusInput();
    for (const bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "opened" : "closed");
        Manager().SetImeOpen(opened);
        // Stops here if the input method did not take the state; the indicator checks below would
        // then compare against a state never reached.
        ASSERT_EQ(Manager().IsImeOpen(), opened);
        bar->OnFrame();
        EXPECT_EQ(open->IsVisible(), opened);
        EXPECT_EQ(closed->IsVisible(), !opened);
    }
}

}  // namespace
