/*
 * Tests two controls whose look changes over time: a button that steps through three values, and
 * an edit box whose caret is an animation. Button tests send mouse messages through the UI manager
 * or call the button directly, then check its value, look, click sound and the commands its window
 * received. Edit box tests run on a manual clock, so frames advance by exact amounts, and they
 * read the caret's sprites from the drawer's records. Both fixtures build their pictures in memory
 * before the controls use them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/ui/animation/BrvLibrary.h"
#include "client/ui/animation/BrvPatternSet.h"
#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiAnimEditBox.h"
#include "client/ui/widgets/UiStateButton.h"
#include "platform/window/WindowMessages.h"
#include "qn/time/QnClock.h"
#include "qn/time/QnControlTimer.h"

namespace {

using platform::WM_LBUTTONDOWN;
using platform::WM_LBUTTONUP;
using uitest::Entry;
using uitest::NotifyWindow;

constexpr uint32_t kButtonFace = 1;
constexpr uint32_t kButton = 5;

// A state button at (10, 10) of a window at (100, 100): on screen from (110, 110), 40 x 20, with its
// caption beside it; six pictures.
class UiStateButtonTest : public uitest::UiTest {
  protected:
    UiStateButtonTest() {
        // Three values with two looks each: states 0 to 2 show a value equal to the committed one,
        // states 3 to 5 a changed one. The state is the value itself, or the value plus 3 once it
        // differs.
        std::vector<CUiFaceEntry> faces;
        for (uint16_t state = 0; state <= 5; ++state)
            faces.push_back(Entry(kButtonFace, 0, state, 0, 40, 20));
        AddFaces(faces);
        InstallAudio({"click.wav"});
        window_ = AddWindow<NotifyWindow>(0, 1, 100, 100, 300, 200);
        window_->Show(true);
        auto made = std::make_unique<CUiStateButton>();
        made->Setup(window_, 1 | CUiButton::kTextBeside, kButton, kButtonFace, u"caption", 10, 10, 0, 0);
        // The window owns the button from here on; the member only points to it.
        button = static_cast<CUiStateButton*>(window_->AddChild(std::move(made)));
        button->SetSoundByName(u"click.wav");
    }
    // The button covers x from 110 to 150 and y from 110 to 130, so 120 hits it and 300 misses.
    // Separate x values let a press end outside.
    void Click(int16_t downX, int16_t upX) {
        Send(WM_LBUTTONDOWN, downX, 115);
        Send(WM_LBUTTONUP, upX, 115);
    }
    // Counts the button's commands alone, since the window keeps its other notices too.
    int Commands() const {
        int count = 0;
        for (const NotifyWindow::Notice& n : window_->notices)
            count += n.sender == kButton && n.code == ui_notify::kCommand;
        return count;
    }
    // The button plays its sound under its own address, so this asks for its click and not for
    // another control's.
    bool Clicked() const { return button->GetSound()->IsPlaying(reinterpret_cast<uintptr_t>(button)); }

    NotifyWindow* window_ = nullptr;
    CUiStateButton* button = nullptr;
};

TEST_F(UiStateButtonTest, ClicksStepTheValueAndShowTheChangedLook) {
    EXPECT_EQ(button->GetState(), 0);
    const int32_t values[] = {1, 2, 0};
    // With 0 committed, values 1 and 2 show as 1 + 3 and 2 + 3, while 0 shows as 0.
    const uint16_t states[] = {4, 5, 0};
    for (int i = 0; i < 3; ++i) {
        Click(120, 120);
        EXPECT_EQ(button->GetValue(), values[i]);
        EXPECT_EQ(button->GetState(), states[i]) << "the third click is back at the committed value";
        EXPECT_EQ(Commands(), i + 1);
    }
    EXPECT_TRUE(Clicked());
}

TEST_F(UiStateButtonTest, ACommittedValueIsTheNewUnchangedLook) {
    // Passing true commits the value as well. The click then wraps from 2 to 0, which differs from
    // the committed 2 and shows as 0 + 3 = 3, and the click itself commits nothing.
    button->SetValue(2, true);
    EXPECT_EQ(button->GetState(), 2);
    Click(120, 120);
    EXPECT_EQ(button->GetValue(), 0);
    EXPECT_EQ(button->GetState(), 3);
    EXPECT_EQ(button->GetCommittedValue(), 2);
}

TEST_F(UiStateButtonTest, AReleaseOutsideKeepsTheValueButClicks) {
    Click(120, 300);
    EXPECT_EQ(button->GetValue(), 0);
    EXPECT_EQ(Commands(), 0);
    // The sound belongs to the press and release, not to the change of value: it plays although no
    // command was sent.
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(UiStateButtonTest, APressBesideTheTextIsTakenWithoutAChange) {
    const UiRect beside = button->GetBesideTextRect();
    ASSERT_GT(beside.width, 0);
    // The text's rectangle is relative to the window, so the window's x, 100, is added to reach
    // the middle of the text on screen.
    const auto x = int16_t(100 + beside.x + beside.width / 2);
    // Makes sure the point is off the button's own face, so that only the text can have taken the
    // press.
    ASSERT_FALSE(UiRectHolds(button->GetScreenRect(), x, 115));
    EXPECT_EQ(button->OnLButtonDown(x, 115), 1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->GetState(), 0) << "the press has no pressed look";
    button->OnLButtonUp(x, 115);
    EXPECT_EQ(button->GetValue(), 0);
    EXPECT_EQ(Commands(), 0);
}

TEST_F(UiStateButtonTest, ADisabledButtonTakesNoPress) {
    button->SetEnabled(false);
    EXPECT_EQ(button->OnLButtonDown(120, 115), 0);
    EXPECT_FALSE(button->IsPressed());
}

// A focused animated edit box with the caret animation of one note on a three-frame pattern.
class UiAnimEditBoxTest : public uitest::UiTest {
  protected:
    UiAnimEditBoxTest() {
        QN::g_pGlobal->pTimer = &timer;
        timer.Control(tagQN_CONTROLTIMER::kRestart);
        clock.AdvanceMs(1000);
        auto pattern = std::make_unique<CBrvPattern>();
        pattern->name = u"CARET";
        for (int i = 0; i < 3; ++i) {
            auto frame = std::make_unique<CBrvFrame>();
            frame->width = 8.0f;
            frame->height = 16.0f;
            frame->delay = 100;
            frame->sprite = uint32_t(sprites->CreateSprite(u"caret.dds", 0, 0, tagQN_FXRECT{0, 0, 8, 16}, 0,
                                                           static_cast<tagQN_STATEBLOCK*>(nullptr)));
            pattern->frames.Append(std::move(frame));
        }
        patterns.AddPattern(std::move(pattern));
        auto set = std::make_unique<CBrvAnimationSet>();
        set->SetEndTime(10000);
        auto note = std::make_unique<CBrvNote>();
        note->patternName = u"CARET";
        note->duration = 10000;
        // Counted from 1: the tests expect the pattern's frame 0 to be drawn first.
        note->startFrame = 1;
        set->AddNote(std::move(note));
        CBrvLibrary::GetInstance().Register(CUiAnimEditBox::kCaretAnimation, std::move(set));

        parent = AddWindow<NotifyWindow>(0, 1, 0, 0, 400, 300);
        parent->Show(true);
        // A second box, there to take the focus away from the animated one.
        other = AddControl<CUiEditBox>(*parent, 1, 11, 10, 100, 200, 24);
        box = AddControl<CUiAnimEditBox>(*parent, 1, 10, 10, 10, 200, 24);
        box->SetCaretAnimation(CUiAnimEditBox::kCaretAnimation, &patterns);
    }
    // The animation library is shared by the whole process, so the set registered above must not
    // reach the next test.
    ~UiAnimEditBoxTest() override { CBrvLibrary::DestroyInstance(); }

    // The caret animation's sprites of one draw of the box.
    std::vector<int32_t> DrawBox() {
        const std::size_t before = drawer->Records().size();
        box->Draw();
        std::vector<int32_t> drawn;
        for (std::size_t i = before; i < drawer->Records().size(); ++i) {
            const QnDraw2DRecord& r = drawer->Records()[i];
            // Caret sprites are told from the box's other sprites by being drawn as rotated ones.
            if (r.kind == QnDraw2DRecord::Kind::Sprite && r.rotated) drawn.push_back(r.id);
        }
        return drawn;
    }
    // Looks the number up in the pattern, because the engine hands it out at creation. The CARET
    // pattern and the frame must exist.
    int32_t FrameSprite(uint32_t i) const {
        return int32_t(patterns.FindPattern(u"CARET")->frames.At(i)->sprite);
    }

    // The order matters: the scoped clock refers to the manual one, and the timer is built after
    // both. Destruction runs the other way round.
    QnManualClock clock;
    QnScopedClock scopedClock{clock};
    tagQN_CONTROLTIMER timer;
    CBrvPatternSet patterns;
    NotifyWindow* parent = nullptr;
    CUiEditBox* other = nullptr;
    CUiAnimEditBox* box = nullptr;
};

TEST_F(UiAnimEditBoxTest, TheAnimationPlaysOnlyWithTheFocusFromItsFirstFrame) {
    ASSERT_EQ(box->GetCaretPlayer().GetTrackCount(), 1u);
    other->SetFocus();
    EXPECT_TRUE(DrawBox().empty()) << "no animation without the focus";
    box->SetFocus();
    EXPECT_EQ(DrawBox(), std::vector<int32_t>{FrameSprite(0)});
    clock.AdvanceMs(150);
    // 150 ms is more than a frame's delay of 100, but this draw still shows frame 0 and steps
    // afterwards, so its result is dropped and the next draw is checked.
    DrawBox();
    EXPECT_EQ(DrawBox(), std::vector<int32_t>{FrameSprite(1)}) << "the frame steps after its draw";
    other->SetFocus();
    EXPECT_TRUE(DrawBox().empty());
    // Time that passes without the focus doesn't count: the animation starts over instead of
    // resuming.
    clock.AdvanceMs(1000);
    box->SetFocus();
    EXPECT_EQ(DrawBox(), std::vector<int32_t>{FrameSprite(0)}) << "each focus starts from the first frame";
}

TEST_F(UiAnimEditBoxTest, AnUnknownAnimationLeavesThePlayerEmpty) {
    // Replaces the animation set up by the fixture, so a failed lookup clears the player and
    // doesn't leave the old caret playing.
    box->SetCaretAnimation(1, &patterns);
    EXPECT_EQ(box->GetCaretPlayer().GetSequence(), nullptr);
    box->SetFocus();
    EXPECT_TRUE(DrawBox().empty());
}

}  // namespace
