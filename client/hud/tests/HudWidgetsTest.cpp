/*
 * Checks the HUD's range widget, status marker, player detail panel and the marker set that owns
 * such widgets. Plain TEST cases set fields or call pure lookups and compare results. The cases on
 * HudWidgetTest also need the fixed font, the screen size, the 2D recorder or the clock. Text
 * widths can be worked out by hand there, at 8 pixels a character. Several tests feed one widget a
 * run of positions whose order matters, because the result in the middle of the screen depends on
 * the position before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/hud/HudMarkerSet.h"
#include "client/hud/PlayerDetailPanel.h"
#include "client/hud/RangeWidget.h"
#include "client/hud/StatusMarker.h"
#include "client/hud/tests/HudWidgetFixture.h"
#include "client/playerdata/ActionState.h"

namespace {

using hudtest::HudWidgetTest;
using Kind = QnDraw2DRecord::Kind;
using Point = std::pair<int, int>;

// Turns a drawing vector into a pair, which the test macros can compare and print in a failure
// message.
Point P(tagQN_FX2DVECTOR v) { return {v.x, v.y}; }

TEST_F(HudWidgetTest, RangeWidgetDrawsItsLabelOnlyWhenLocked) {
    RangeWidget widget;
    widget.Setup(RangeWidget::kBar, nullptr, nullptr, nullptr);
    widget.maximum = 100.0f;
    widget.SetValue(12.5f);
    widget.SetPosition(200, 300);
    // Modes 0 to 2 are the unlocked ones. Drawn() moves its mark to the end of the records, so
    // each round looks at the strings of its own Draw() call alone.
    for (int32_t mode : {0, 1, 2}) {
        widget.SetMode(mode);
        widget.Draw();
        EXPECT_TRUE(Drawn(Kind::String).empty()) << "mode " << mode;
    }
    widget.SetMode(RangeWidget::kLocked);
    widget.Draw();
    const std::vector<QnDraw2DRecord> label = Drawn(Kind::String);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].text, u"12.50");
    EXPECT_EQ(label[0].colour, 0xffff4000u);
    EXPECT_EQ(label[0].font, 5);
    // Below the bar, centred on cx + 1: five characters of 8 pixels.
    EXPECT_EQ(P(label[0].topLeft), Point(201 - 20, 320));

    // The widget is still locked here, so the missing string comes from labelShown and not from
    // the mode.
    widget.labelShown = 0;
    widget.Draw();
    EXPECT_TRUE(Drawn(Kind::String).empty()) << "the owner hid the label";
    // labelShown goes back to 1 first, which leaves the unknown style as the one reason for
    // drawing no label.
    widget.style = 7;
    widget.labelShown = 1;
    widget.Draw();
    EXPECT_TRUE(Drawn(Kind::String).empty()) << "a style that is neither bar nor dial";
}

// The ids do not run in step with the modes: for style 1, mode 2 gives 0x2014 and mode 3 gives
// 0x2013. Style 0 has the ids from 0x2021, while style -1 gives the same id as style 1. A mode
// outside 0 to 3 gives 0, whichever style goes with it.
TEST(RangeWidget, SequencesFollowModeAndStyle) {
    struct Case {
        int32_t mode, style;
        uint32_t id;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 0x2011},
                                           {1, 1, 0x2012},
                                           {2, 1, 0x2014},
                                           {3, 1, 0x2013},
                                           {0, 0, 0x2021},
                                           {3, 0, 0x2023},
                                           {2, -1, 0x2014},
                                           {4, 0, 0},
                                           {-1, 1, 0}})
        EXPECT_EQ(RangeWidget::SequenceId(c.mode, c.style), c.id) << c.mode << " " << c.style;
}

// SetValue clamps against the maximum held at the time of the call, so the maximum is set first.
// With 50 as the maximum, -3 becomes 0, 20 stays and 80 becomes 50.
TEST(RangeWidget, ValueIsClampedToTheRange) {
    RangeWidget widget;
    widget.maximum = 50.0f;
    for (auto [given, kept] :
         std::vector<std::pair<float, float>>{{-3.0f, 0.0f}, {20.0f, 20.0f}, {80.0f, 50.0f}}) {
        widget.SetValue(given);
        EXPECT_EQ(widget.value, kept) << given;
    }
}

// The bar's point runs from 33 pixels left of the centre when empty to 34 right of it when full,
// as 67 and 134 around x 100. The dial's two points lie 46 pixels from the centre: left and right
// at a full value, both straight below at zero, where the angle is 90. A maximum of 0 must not
// upset the division: the bar then stands at its empty end, but the dial looks as it does when
// full.
TEST(RangeWidget, BarAndDialPoints) {
    struct Case {
        float maximum, value;
        Point bar, dialA, dialB;
        float angle;
    };
    // Centre (100, 200).
    const std::vector<Case> cases = {
        {100.0f, 100.0f, {134, 200}, {54, 200}, {146, 200}, 0.0f},
        {100.0f, 0.0f, {67, 200}, {100, 246}, {100, 246}, 90.0f},
        {0.0f, 0.0f, {67, 200}, {54, 200}, {146, 200}, 0.0f},
    };
    for (const Case& c : cases) {
        RangeWidget widget;
        // Position and value are written directly, so neither the label side chosen by SetPosition
        // nor the clamp of SetValue plays a part.
        widget.position = {100, 200};
        widget.maximum = c.maximum;
        widget.value = c.value;
        EXPECT_EQ(P(widget.BarPoint()), c.bar) << c.maximum << " " << c.value;
        const RangeWidget::DialPoints dial = widget.Dial();
        EXPECT_EQ(P(dial.a), c.dialA) << c.maximum << " " << c.value;
        EXPECT_EQ(P(dial.b), c.dialB) << c.maximum << " " << c.value;
        EXPECT_EQ(dial.angle, c.angle);
    }
}

// The label's side has a memory. Near the top it goes above, near the bottom below, and in between
// it keeps the side it had, so it does not flicker as the target moves.
TEST_F(HudWidgetTest, RangeLabelTurnsAboveNearTheTopAndBelowNearTheBottom) {
    SetScreen(1024, 768);
    RangeWidget widget;
    struct Step {
        int16_t y;
        int32_t above;
    };
    // The order of the steps is the test: y 400 gives 1 after 50 but 0 after 700. At 96 the label
    // is already above, so that step shows that 96 does not turn it below.
    for (const Step& step : std::vector<Step>{{50, 1}, {400, 1}, {700, 0}, {400, 0}, {95, 1}, {96, 1}}) {
        widget.SetPosition(10, step.y);
        EXPECT_EQ(widget.labelAbove, step.above) << step.y;
    }
    // The widget still stands at (10, 96) from the last step. The label is centred one pixel to
    // the right, at 11, and its height depends on style and side: 23 up or 7 down for the dial, 20
    // down for the bar.
    widget.style = RangeWidget::kDial;
    EXPECT_EQ(P(widget.LabelPoint()), Point(11, 96 - 23));
    widget.labelAbove = 0;
    EXPECT_EQ(P(widget.LabelPoint()), Point(11, 96 + 7));
    widget.style = RangeWidget::kBar;
    EXPECT_EQ(P(widget.LabelPoint()), Point(11, 96 + 20));
}

// Kinds 2 and 8 give 0x7001 and 0x7007, but 9 skips to 0x7009 and 10 to 0x7010, so the id cannot
// be had by adding a constant to the kind. Kinds without a sequence, negative ones included, give
// -1.
TEST(StatusMarker, KindsChooseTheirSequences) {
    struct Case {
        int32_t kind, id;
    };
    for (const Case& c : std::vector<Case>{
             {1, -1}, {2, 0x7001}, {8, 0x7007}, {9, 0x7009}, {10, 0x7010}, {11, -1}, {0, -1}, {-2, -1}})
        EXPECT_EQ(StatusMarker::SequenceId(c.kind), c.id) << c.kind;
}

ActionState WithKind(int32_t kind) {
    ActionState state;
    state.action = kind;
    return state;
}

// Three outcomes of SetState: a kind with a sequence stores kind and position, one without leaves
// both as they were, and 0 resets the kind but leaves the position.
TEST(StatusMarker, AKindWithoutSequenceKeepsTheStateAndZeroClearsIt) {
    StatusMarker marker;
    marker.SetState(WithKind(3), {40, 50});
    EXPECT_EQ(marker.kind, 3);
    EXPECT_EQ(P(marker.position), Point(40, 50));
    marker.SetState(WithKind(11), {1, 2});
    EXPECT_EQ(marker.kind, 3);
    EXPECT_EQ(P(marker.position), Point(40, 50)) << "kind 11 has no sequence";
    marker.SetState(WithKind(0), {5, 6});
    EXPECT_EQ(marker.kind, 0);
    EXPECT_EQ(P(marker.position), Point(40, 50)) << "going back to 0 stores no position";
    EXPECT_EQ(marker.GetSequence(), nullptr);
    EXPECT_EQ(marker.Draw(), 0) << "not visible";
}

// Bit 0x01 of sideFlags puts the pointer at the anchor's x and bit 0x10 at its y; without the bit
// that coordinate lies 48 less. Anchors near an edge set or clear the bits and those in the middle
// band keep them, so (600, 400) gives 0x00 after the lower right corner and 0x11 after the upper
// left one.
TEST_F(HudWidgetTest, PanelSidesFollowTheAnchorsBand) {
    SetScreen(1024, 768);
    PlayerDetailPanel panel(nullptr);
    // The content comes before the anchor, because the frame's x depends on the bar's width when
    // it hangs to the left: 900 - 48 - 144 + 5 = 713. SetContent also makes the panel visible.
    panel.SetContent(0, 3, u"Ann", nullptr, nullptr);
    panel.expanded = 1;
    const int16_t w = panel.BarWidth();
    EXPECT_EQ(w, 3 * 8 + 120);
    struct Step {
        int16_t x, y;
        uint16_t sides;
        Point pointer, frame;
        int32_t orientation;
    };
    const std::vector<Step> steps = {
        {900, 700, 0x00, {852, 652}, {int(900 - 48 - w + 5), 618}, 1},
        {600, 400, 0x00, {552, 352}, {int(600 - 48 - w + 5), 318}, 1},
        {100, 50, 0x11, {100, 50}, {79, 83}, 2},
        {600, 400, 0x11, {600, 400}, {579, 433}, 2},
        {100, 700, 0x01, {100, 652}, {79, 618}, 0},
        {900, 50, 0x10, {852, 50}, {int(900 - 48 - w + 5), 83}, 3},
    };
    for (const Step& s : steps) {
        panel.SetAnchor(s.x, s.y);
        EXPECT_EQ(panel.sideFlags, s.sides) << s.x << "," << s.y;
        EXPECT_EQ(P(panel.pointerPosition), s.pointer) << s.x << "," << s.y;
        EXPECT_EQ(P(panel.framePosition), s.frame) << s.x << "," << s.y;
        EXPECT_EQ(panel.orientation, s.orientation) << s.x << "," << s.y;
        EXPECT_EQ(panel.visible, 1);
    }
    // A negative coordinate hides the panel. The anchor is stored all the same, but pointer and
    // frame are not worked out again, so the pointer is still at the last step's place.
    panel.SetAnchor(-1, 10);
    EXPECT_EQ(panel.visible, 0);
    EXPECT_EQ(P(panel.anchor), Point(-1, 10));
    EXPECT_EQ(P(panel.pointerPosition), Point(852, 50)) << "the old places stay";
    panel.visible = 0;
    panel.SetAnchor(300, 300);
    EXPECT_EQ(panel.visible, 0) << "placing never shows it";
}

// The near zone is a circle, not a square: (20, 20) away is a squared distance of 800 and counts
// as near, while (21, 20) and (29, 0) both give 841 and do not.
TEST(PlayerDetailPanel, HoverHoldsWithinAboutTwentyEightPixels) {
    PlayerDetailPanel panel(nullptr);
    panel.anchor = {100, 100};
    struct Case {
        int16_t x, y;
        bool near;
    };
    for (const Case& c : std::vector<Case>{{128, 100, true},
                                           {100, 72, true},
                                           {120, 120, true},
                                           {129, 100, false},
                                           {100, 129, false},
                                           {121, 120, false}})
        EXPECT_EQ(panel.IsNearAnchor(c.x, c.y), c.near) << c.x << "," << c.y;
}

// The full name takes 26 * 8 = 208 pixels, so the short one is cut and ends in three dots; 18
// characters would fill the 144 pixels. The narrow bar adds 88 to the short name's width, the wide
// bar 120 to the full one's.
TEST_F(HudWidgetTest, PanelShortNameFitsIntoHundredFortyFourPixels) {
    PlayerDetailPanel panel(nullptr);
    panel.SetContent(1, 2, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", u"Lancer", nullptr);
    EXPECT_EQ(panel.wideWidth, 26 * 8 + 120);
    EXPECT_LT(panel.shortName.size(), panel.name.size());
    EXPECT_EQ(panel.shortName.substr(panel.shortName.size() - 3), u"...");
    EXPECT_EQ(panel.narrowWidth, int16_t(panel.shortName.size() * 8 + 88));
    EXPECT_EQ(panel.vehicleName, u"Lancer");
    EXPECT_EQ(panel.teamName, u"");
    EXPECT_EQ(panel.visible, 1);
    EXPECT_EQ(panel.Draw(), 0) << "no skin";
}

// 5000 characters need 5000 * 8 + 120 = 40120 pixels, more than an int16_t holds; cast without a
// limit, that would become -25416.
TEST_F(HudWidgetTest, AHugeNameKeepsTheBarWidthPositive) {
    PlayerDetailPanel panel(nullptr);
    const std::u16string name(5000, u'W');
    panel.SetContent(0, 0, name.c_str(), nullptr, nullptr);
    EXPECT_EQ(panel.wideWidth, INT16_MAX) << "32,767 pixels at most, not a wrapped negative width";
    EXPECT_GT(panel.narrowWidth, 0);
}

TEST(HudMarkerSet, CreatingAgainReplacesTheWidgetAndReleaseEmptiesIt) {
    HudMarkerSet set;
    set.CreateStatusMarker();
    // The mark tells the first marker from the second. Comparing addresses would not do, since a
    // new object may get the freed one's address.
    set.statusMarker->kind = 4;
    set.CreateStatusMarker();
    EXPECT_EQ(set.statusMarker->kind, 0) << "a fresh marker; the first one is deleted";
    set.CreateDetailPanel();
    set.CreateDirectionMarker();
    EXPECT_EQ(set.detailPanel->skin, nullptr);
    set.Release();
    EXPECT_EQ(set.statusMarker, nullptr);
    EXPECT_EQ(set.detailPanel, nullptr);
    EXPECT_EQ(set.directionMarker, nullptr);
}

TEST_F(HudWidgetTest, MarkerSetFlags) {
    HudMarkerSet set;
    set.SetOnScreen(true);
    EXPECT_TRUE(set.IsOnScreen());
    EXPECT_EQ(set.flags, HudMarkerSet::kOnScreen);
    // The arming time is read from the control timer in seconds, so the timer restarts first and
    // 2000 ms later the time is 2.0.
    State().controlTimer.Control(tagQN_CONTROLTIMER::kRestart);
    clock.AdvanceMs(2000);
    set.SetDirectionArmed(true);
    EXPECT_TRUE(set.IsDirectionArmed());
    EXPECT_FLOAT_EQ(set.timeArmed, 2.0f);
    clock.AdvanceMs(1000);
    // Disarming takes away its own flag alone: the on-screen flag set at the start must survive
    // it.
    set.SetDirectionArmed(false);
    EXPECT_FALSE(set.IsDirectionArmed());
    EXPECT_TRUE(set.IsOnScreen());
    EXPECT_FLOAT_EQ(set.timeArmed, 2.0f) << "disarming keeps the time";
}

}  // namespace
