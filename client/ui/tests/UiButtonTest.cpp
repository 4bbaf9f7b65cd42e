/*
 * Drives push buttons, check buttons and a window's frame buttons with mouse and key messages,
 * then checks the picture state, the commands sent to the parent window and the sounds. The
 * fixture supplies a face with a picture for each state and a visible window that records notices.
 * Points in messages are screen coordinates, while buttons are placed relative to their window.
 * Push buttons are expected to fire on the release and check buttons on the press, which decides
 * where each test looks for the command.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "platform/window/WindowMessages.h"

namespace {

using uitest::Entry;
using uitest::NotifyWindow;

constexpr uint32_t kButtonFace = 1;
constexpr uint32_t kCommand = ui_notify::kCommand;

class UiButtonTest : public uitest::UiTest {
  protected:
    UiButtonTest() {
        // One 40 x 20 picture in each state a check button can take.
        std::vector<CUiFaceEntry> faces;
        // The states as the tests below expect them: 0 normal, 1 disabled, 2 pressed or checked, 3
        // hover, 4 disabled and checked, 5 hover and checked.
        for (uint16_t state = 0; state <= 5; ++state)
            faces.push_back(Entry(kButtonFace, 0, state, 0, 40, 20));
        AddFaces(faces);
        window_ = AddWindow<NotifyWindow>(0, 1, 100, 100, 300, 200);
        window_->Show(true);
    }
    // A button of the class at (10, 10) in the window: on screen from (110, 110), 40 x 20.
    template <class B>
    B* AddButton(uint32_t id, uint32_t style = 1) {
        auto made = std::make_unique<B>();
        made->Setup(window_, style, id, kButtonFace, u"", 10, 10, 0, 0);
        // The window takes ownership, so the returned pointer must not be deleted by the test.
        return static_cast<B*>(window_->AddChild(std::move(made)));
    }
    // The commands the window has received from one button. Notices pile up over a whole test, so
    // a button needs its own id to be counted alone.
    int Commands(uint32_t id) const {
        int count = 0;
        for (const NotifyWindow::Notice& n : window_->notices) count += n.sender == id && n.code == kCommand;
        return count;
    }

    NotifyWindow* window_ = nullptr;
};

// One message to send, with its point on the screen; the key matters for keyboard messages only.
struct Step {
    uint32_t message;
    int16_t x, y;
    uintptr_t key = 0;
};

// A message sequence for a fresh push button, with the number of commands and the picture state
// expected after the last step. With disableInHandler the window disables the button while it
// handles the command.
struct PressCase {
    const char* name;
    std::vector<Step> steps;
    bool disableInHandler;
    int commands;
    uint16_t finalState;
};

TEST_F(UiButtonTest, PushButtonPressMoveAndReleaseSequences) {
    using namespace platform;
    // The button covers x 110 to 149 and y 110 to 129, so (120, 120) and (121, 121) are on it,
    // (300, 250) is in the window but off the button, and (90, 90) is outside the window as well.
    // The first two cases differ only in the move: it is the move that cancels a press, not the
    // place of the release.
    const std::vector<PressCase> cases = {
        {"press, move out, release: the move cancelled the press",
         {{WM_LBUTTONDOWN, 120, 120}, {WM_MOUSEMOVE, 300, 250}, {WM_LBUTTONUP, 300, 250}},
         false,
         0,
         0},
        {"press, release outside without a move: it fires",
         {{WM_LBUTTONDOWN, 120, 120}, {WM_LBUTTONUP, 300, 250}},
         false,
         1,
         0},
        {"press and release inside: it fires and shows hover",
         {{WM_LBUTTONDOWN, 120, 120}, {WM_LBUTTONUP, 121, 121}},
         false,
         1,
         3},
        {"disabled in its own handler: the disabled picture stays",
         {{WM_LBUTTONDOWN, 120, 120}, {WM_LBUTTONUP, 121, 121}},
         true,
         1,
         1},
        {"a press outside does nothing", {{WM_LBUTTONDOWN, 90, 90}, {WM_LBUTTONUP, 120, 120}}, false, 0, 0},
    };
    // A new id for each case keeps the commands of earlier buttons out of the count.
    uint32_t id = 40;
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        CUiButton* button = AddButton<CUiButton>(++id);
        window_->onNotice = [&](uint32_t sender, uint32_t code) {
            // The handler runs inside the release, so the button must not put its hover picture
            // (3) over the disabled one (1) afterwards.
            if (c.disableInHandler && sender == id && code == kCommand) button->SetEnabled(false);
        };
        for (const Step& s : c.steps) Send(s.message, s.x, s.y, s.key);
        EXPECT_EQ(Commands(id), c.commands);
        EXPECT_EQ(button->GetState(), c.finalState);
        EXPECT_FALSE(button->IsPressed());
        // The handler refers to this round's button and case, which go out of scope with the
        // round.
        window_->onNotice = nullptr;
        button->SetVisible(false);  // hidden, it gets no more messages; the next case makes its own
    }
}

TEST_F(UiButtonTest, SpaceOnAFocusedPushButtonPressesAndFiresOnRelease) {
    CUiButton* button = AddButton<CUiButton>(40);
    // Sent once before the focus is given, to show that the focus and not the key alone makes the
    // press.
    Send(platform::WM_KEYDOWN, 0, 0, platform::VK_SPACE);
    EXPECT_EQ(button->GetState(), 0) << "not focused: Space does nothing";
    button->SetFocus();
    Send(platform::WM_KEYDOWN, 0, 0, platform::VK_SPACE);
    EXPECT_EQ(button->GetState(), 2);
    EXPECT_EQ(Commands(40), 0) << "the command waits for the release";
    Send(platform::WM_KEYUP, 0, 0, platform::VK_SPACE);
    EXPECT_EQ(Commands(40), 1);
    EXPECT_EQ(button->GetState(), 0) << "the release point (0, 0) is off the button";
}

TEST_F(UiButtonTest, ACheckButtonTogglesOnThePressAndSpaceOnlyPressesIt) {
    CUiCheckButton* check = AddButton<CUiCheckButton>(41);
    // The press alone toggles and notifies. State 2 is then the checked picture, which is why it
    // remains after the release and returns when the mouse leaves.
    Send(platform::WM_LBUTTONDOWN, 120, 120);
    EXPECT_TRUE(check->GetCheck());
    EXPECT_EQ(check->GetState(), 2);
    EXPECT_EQ(Commands(41), 1) << "on the press";
    Send(platform::WM_LBUTTONUP, 120, 120);
    EXPECT_EQ(Commands(41), 1) << "the release does nothing";
    Send(platform::WM_MOUSEMOVE, 121, 121);
    EXPECT_EQ(check->GetState(), 5) << "hover and checked";
    Send(platform::WM_MOUSEMOVE, 300, 250);
    EXPECT_EQ(check->GetState(), 2);

    check->SetFocus();
    Send(platform::WM_KEYDOWN, 0, 0, platform::VK_SPACE);
    Send(platform::WM_KEYUP, 0, 0, platform::VK_SPACE);
    EXPECT_EQ(check->GetState(), 2);
    EXPECT_TRUE(check->GetCheck()) << "Space does not toggle";
    EXPECT_EQ(Commands(41), 1);
    // Unchecked without a sound, so that the state after the next move can only come from the
    // press that Space left behind: 0 instead of the hover picture 3.
    check->SetCheck(false, false);
    Send(platform::WM_MOUSEMOVE, 121, 121);
    EXPECT_EQ(check->GetState(), 0) << "Space left it pressed: no hover picture from now on";
}

TEST_F(UiButtonTest, SetCheckOnADisabledCheckButtonShowsItsPictureSilently) {
    InstallAudio({"click.wav"});
    CUiCheckButton* check = AddButton<CUiCheckButton>(41);
    check->SetSoundByName(u"click.wav");
    ASSERT_NE(check->GetSound(), nullptr);
    // A playing sound is looked up by the address of the button that started it.
    const auto key = reinterpret_cast<uintptr_t>(check);
    check->SetEnabled(false);
    // The second argument asks for the sound. The state goes to 4 here and back to 1 below, the
    // disabled pictures with and without the check.
    check->SetCheck(true, false);
    EXPECT_EQ(check->GetState(), 4);
    EXPECT_FALSE(check->GetSound()->IsPlaying(key));
    EXPECT_EQ(Commands(41), 0) << "no notification";
    check->SetCheck(false, true);
    EXPECT_EQ(check->GetState(), 1);
    EXPECT_TRUE(check->GetSound()->IsPlaying(key)) << "asked for, the sound plays";
}

TEST_F(UiButtonTest, AClickPlaysTheButtonsSoundKeyedByTheButton) {
    InstallAudio({"click.wav"});
    CUiButton* button = AddButton<CUiButton>(40);
    button->SetSoundByName(u"click.wav");
    Send(platform::WM_LBUTTONDOWN, 120, 120);
    // The sound goes with the command, so nothing may play between press and release.
    EXPECT_FALSE(button->GetSound()->IsPlaying(reinterpret_cast<uintptr_t>(button)));
    Send(platform::WM_LBUTTONUP, 120, 120);
    EXPECT_TRUE(button->GetSound()->IsPlaying(reinterpret_cast<uintptr_t>(button)));
}

TEST_F(UiButtonTest, AZeroWidthButtonTakesItsCaptionsWidthWithItsSidesAndMargins) {
    // A face of three pieces side by side: the body 16 wide, the sides 4 and 6. With the margins 3
    // and 5 the four extras are all different, so leaving one out shows in the sum.
    std::vector<CUiFaceEntry> across = {Entry(5, 2, 0, 0, 16, 20), Entry(5, 2, 0, 1, 4, 20),
                                        Entry(5, 2, 0, 2, 6, 20)};
    across[0].offsetX = 3;
    across[0].rightMargin = 5;
    AddFaces(across);
    const int16_t caption = Manager().MeasureText(u"OK", Manager().GetDefaultFont()).x;
    ASSERT_GT(caption, 0);

    auto on = std::make_unique<CUiButton>();
    // Width and height 0 ask the button to size itself. With the caption on it, the width is the
    // caption plus 4 + 6 + 3 + 5 = 18.
    on->Setup(window_, 1, 50, 5, u"OK", 10, 40, 0, 0);
    EXPECT_EQ(on->GetRect().width, caption + 4 + 6 + 3 + 5) << "caption, both side pieces, both margins";
    EXPECT_EQ(on->GetRect().height, 20) << "top, body and bottom heights (no top or bottom piece)";

    auto beside = std::make_unique<CUiButton>();
    beside->Setup(window_, 1 | CUiButton::kTextBeside, 51, 5, u"OK", 10, 70, 0, 0);
    EXPECT_EQ(beside->GetRect().width, 4 + 16 + 6) << "its three pieces";
    const UiRect& text = beside->GetBesideTextRect();
    // The text rectangle is relative to the window, like the button's own: 10 + 26 = 36.
    EXPECT_EQ(text.x, 10 + 26) << "the caption sits right of it";
    EXPECT_EQ(text.width, caption);
    window_->AddChild(std::move(beside));
    // One pixel into the caption: 100 for the window, 36 for the text, 1 more, so 137. The button
    // itself ends at 135, so the press can only hit the caption.
    const int16_t aside = int16_t(100 + 36 + 1);
    Send(platform::WM_LBUTTONDOWN, aside, int16_t(100 + 70 + 10));
    EXPECT_EQ(Commands(51), 0) << "pressed on its caption, not fired yet";
    Send(platform::WM_LBUTTONUP, aside, int16_t(100 + 70 + 10));
    EXPECT_EQ(Commands(51), 1) << "a press on the caption beside counts";
}

// The window's close button and see-through toggle are made from the manager's frame-button faces.
TEST_F(UiButtonTest, FrameButtonsCloseTheWindowAndToggleSeeThroughWithTheDefaultSounds) {
    InstallAudio({"on.wav", "off.wav"});
    AddFaces({Entry(2200, 0, 0, 0, 14, 12), Entry(2200, 0, 2, 0, 14, 12), Entry(2350, 0, 0, 0, 16, 12),
              Entry(2350, 0, 2, 0, 16, 12)});
    Manager().SetFrameButtonSpriteSet(0, 2200);
    Manager().SetFrameButtonSpriteSet(2, 2350);
    Manager().SetDefaultSound(2, u"on.wav");
    Manager().SetDefaultSound(3, u"off.wav");
    ASSERT_NE(Manager().GetDefaultSound(2), nullptr);

    // Slot 0 is pointed at a face that was never added, then set back before the real window is
    // made, since a window takes its frame buttons from the manager when it is created.
    Manager().SetFrameButtonSpriteSet(0, 9999);
    CUiWindow* unloaded = AddWindow(ui_style::kCloseButton, 9, 0, 0, 50, 50);
    EXPECT_EQ(unloaded->FrameButtonCount(), 0) << "a face that is not loaded makes no button";
    Manager().SetFrameButtonSpriteSet(0, 2200);

    CUiWindow* w =
        AddWindow(ui_style::kCloseButton | ui_style::kSeeThroughButton, 2, 400, 300, 200, 100, kButtonFace);
    ASSERT_EQ(w->FrameButtonCount(), 2);
    // The frame buttons are children whose ids are the manager's slot numbers, 0 for close and 2
    // for see-through.
    auto* close = dynamic_cast<CUiButton*>(w->FindChild(0));
    auto* toggle = dynamic_cast<CUiCheckButton*>(w->FindChild(2));
    ASSERT_NE(close, nullptr);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(dynamic_cast<CUiCheckButton*>(close), nullptr) << "the close button is a push button";
    EXPECT_EQ(toggle->GetRect().width, 16) << "sized by its picture";
    w->Show(true);
    Manager().DrawAll();  // the caption pass places the frame buttons
    // Read only after the draw: before it the frame buttons have not been placed.
    const UiRect c = close->GetScreenRect(), t = toggle->GetScreenRect();
    EXPECT_EQ(c.x + c.width, 400 + 200) << "the close button at the right edge";
    EXPECT_EQ(t.x + t.width, c.x + 2) << "the toggle left of it, overlapping by 2";

    // The close button's own columns, right of the toggle's overhang.
    const int16_t closeX = int16_t(c.x + c.width - 2), closeY = int16_t(c.y + 1);
    // The default sounds are keyed by the window, not by the toggle that was pressed.
    const auto key = reinterpret_cast<uintptr_t>(w);
    Send(platform::WM_LBUTTONDOWN, int16_t(t.x + 1), int16_t(t.y + 1));
    EXPECT_TRUE(w->IsSeeThrough());
    EXPECT_TRUE(toggle->GetCheck());
    EXPECT_TRUE(Manager().GetDefaultSound(2)->IsPlaying(key)) << "default sound 2: see-through on";
    Send(platform::WM_LBUTTONUP, int16_t(t.x + 1), int16_t(t.y + 1));
    // This press must go nowhere: while the window is see-through the close button gets no mouse,
    // so it is not left pressed for the steps that follow.
    Send(platform::WM_LBUTTONDOWN, closeX, closeY);
    EXPECT_TRUE(w->IsVisible()) << "see-through: only the toggle gets the mouse";
    Send(platform::WM_LBUTTONDOWN, int16_t(t.x + 1), int16_t(t.y + 1));
    EXPECT_FALSE(w->IsSeeThrough());
    EXPECT_FALSE(toggle->GetCheck());
    EXPECT_TRUE(Manager().GetDefaultSound(3)->IsPlaying(key)) << "default sound 3: see-through off";
    // Set from code this time, to check that the flag drives the toggle as well as the toggle the
    // flag.
    w->SetSeeThrough(true);
    EXPECT_TRUE(toggle->GetCheck()) << "the toggle follows the flag";
    w->SetSeeThrough(false);

    Send(platform::WM_LBUTTONDOWN, closeX, closeY);
    EXPECT_TRUE(w->IsVisible()) << "a push button fires on the release";
    Send(platform::WM_LBUTTONUP, closeX, closeY);
    EXPECT_FALSE(w->IsVisible()) << "closed";
}

}  // namespace
