/*
 * Drives an amount selector through real controls in a test window and checks the value, the text
 * field, the label and the slider against each other. The fixture builds a slider, a maximum
 * label, a number field and six buttons and binds them with SetControls. The large table test
 * binds a fresh selector to the same controls for each case, while the others use the fixture's
 * own selector. Selectors with nothing bound are tested as well, since amounts have to work
 * without controls.
 */
#include "client/gamewindow/AmountSelector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/gamewindow/tests/WindowControlsFixture.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiNumberEdit.h"
#include "client/ui/widgets/UiScrollBar.h"

namespace {

// The ids run on from 10, which puts the six buttons at 13 to 18. The fixture relies on this run:
// it loops from kPlusOne to kPlusHundred and uses the distance from kPlusOne as array index, so
// kToMinimum (16) is buttons[3].
enum : std::uint32_t {
    kSlider = 10,
    kMaximumLabel,
    kField,
    kPlusOne,
    kMinusOne,
    kToMaximum,
    kToMinimum,
    kPlusTen,
    kPlusHundred
};

class AmountSelectorTest : public gamewindowtest::WindowControlsTest {
  protected:
    AmountSelectorTest() {
        auto slider = std::make_unique<CUiScrollBar>();
        slider->Create(window, 1, kSlider, kUiNoSpriteSet, kUiNoSpriteSet, 0, 100, 200, 10, false);
        // The window takes over the slider, and the raw pointer from AddChild is what the tests
        // keep using.
        sliderControl = static_cast<CUiScrollBar*>(window->AddChild(std::move(slider)));
        label = Add<CUiLabel>(kMaximumLabel);
        field = Add<CUiNumberEdit>(kField, 0, 40, 200, 20);
        for (std::uint32_t id = kPlusOne; id <= kPlusHundred; ++id)
            buttons[id - kPlusOne] = Add<CUiButton>(id);
        // The buttons go in by rising id: plus one, minus one, to maximum, to minimum, plus ten,
        // plus hundred.
        selector.SetControls(sliderControl, label, field, buttons[0], buttons[1], buttons[2], buttons[3],
                             buttons[4], buttons[5]);
    }

    CUiScrollBar* sliderControl = nullptr;
    CUiLabel* label = nullptr;
    CUiNumberEdit* field = nullptr;
    CUiButton* buttons[6] = {};
    AmountSelector selector;
};

// Each case sets bounds and a start value, runs one step and compares the text, the caret and the
// slider position. The small lambdas before the table turn a value, a slider position, a typed
// text or a member function into such a step.
TEST_F(AmountSelectorTest, ValuesStayBetweenTheBoundsAndTheSliderMovesInUnitsOrHundredths) {
    using Step = std::function<void(AmountSelector&, CUiScrollBar&, CUiNumberEdit&)>;
    auto value = [](std::uint64_t v) {
        return [v](AmountSelector& s, CUiScrollBar&, CUiNumberEdit&) { s.SetValue(v); };
    };
    auto slide = [](std::int16_t p) {
        return [p](AmountSelector& s, CUiScrollBar& bar, CUiNumberEdit&) {
            // The bar is moved first because SetFromSlider takes the amount from the position it
            // finds there.
            bar.SetPos(p, true);
            s.SetFromSlider();
        };
    };
    auto typed = [](std::u16string text) {
        return [text](AmountSelector& s, CUiScrollBar&, CUiNumberEdit& field) {
            field.SetText(text);
            s.SetFromText();
        };
    };
    auto call = [](void (AmountSelector::*op)()) {
        return [op](AmountSelector& s, CUiScrollBar&, CUiNumberEdit&) { (s.*op)(); };
    };
    struct Case {
        const char* what;
        std::uint64_t minimum, maximum, start;
        Step step;
        std::u16string shown;
        std::int16_t position;
    };
    // Up to a maximum of 999 a position is one unit. Above that the slider has 100 positions: 37
    // of 1000 gives 1000 * 37 / 100 = 370, and 149999 of 150000 gives 99.99, cut to 99. Sums stop
    // at the maximum, so 9 plus 10 with maximum 15 is 15. Where the minimum lies above the
    // maximum, the minimum wins in the text while the slider stays at 0. A value with the sign bit
    // set becomes 0, not the maximum.
    const Case cases[] = {
        {"maximum 999 slides one unit a step", 0, 999, 0, slide(998), u"998", 998},
        {"maximum 1000: position 37 is 370", 0, 1000, 0, slide(37), u"370", 37},
        {"maximum 1000: position 100 is exactly the maximum", 0, 1000, 0, slide(100), u"1000", 100},
        {"maximum 150000 at 149999 slides to 99", 0, 150000, 0, value(149999), u"149999", 99},
        {"a typed number above the maximum shows the maximum", 0, 500, 0, typed(u"9999"), u"500", 500},
        {"an empty field shows the minimum", 3, 500, 10, typed(u""), u"3", 3},
        {"minimum 1 over maximum 0: a value (position 1 lies outside the range 0 to 0)", 1, 0, 0, value(0),
         u"1", 0},
        {"minimum 1 over maximum 0: plus one", 1, 0, 0, call(&AmountSelector::Increment), u"1", 0},
        {"minimum 1 over maximum 0: to maximum", 1, 0, 0, call(&AmountSelector::SetToMaximum), u"1", 0},
        {"minimum 1 over maximum 0: minus one", 1, 0, 0, call(&AmountSelector::Decrement), u"1", 0},
        {"plus hundred at 950 of 1000", 0, 1000, 950, call(&AmountSelector::AddHundred), u"1000", 100},
        {"plus ten near the maximum", 0, 15, 9, call(&AmountSelector::AddTen), u"15", 15},
        {"minus one at the minimum stays", 5, 100, 5, call(&AmountSelector::Decrement), u"5", 5},
        {"minus one at 0 does not wrap", 0, 100, 0, call(&AmountSelector::Decrement), u"0", 0},
        {"a value with the sign bit set is 0", 0, 100, 7, value(~0ull), u"0", 0},
        {"to minimum", 2, 100, 50, call(&AmountSelector::SetToMinimum), u"2", 2},
    };
    for (const Case& c : cases) {
        // The controls are shared by all cases, so the range and position left by the case before
        // are undone first.
        sliderControl->SetRange(0, 999);
        sliderControl->SetPos(0, true);
        // A new selector keeps the amounts of one case out of the next.
        AmountSelector fresh;
        fresh.SetControls(sliderControl, label, field, buttons[0], buttons[1], buttons[2], buttons[3],
                          buttons[4], buttons[5]);
        fresh.SetMaximum(c.maximum);
        fresh.SetMinimum(c.minimum);
        // The start value goes in after both bounds, so that it is held against the bounds of this
        // case.
        fresh.SetValue(c.start);
        c.step(fresh, *sliderControl, *field);
        EXPECT_EQ(field->GetText(), c.shown) << c.what;
        EXPECT_EQ(field->GetCaretPos(), c.shown.size()) << c.what << ": the caret after the last digit";
        EXPECT_EQ(sliderControl->GetPos(), c.position) << c.what;
    }
}

// The range end is the maximum itself up to 999 and a fixed 100 from 1000 on, so it drops from 999
// to 100 when the maximum grows by one. The label shows the full maximum in either case.
TEST_F(AmountSelectorTest, TheMaximumSetsTheLabelAndTheSliderRange) {
    struct Case {
        std::uint64_t maximum;
        std::u16string label;
        std::int16_t rangeEnd;
    } cases[] = {{999, u"/ 999", 999}, {1000, u"/ 1000", 100}, {150000, u"/ 150000", 100}, {0, u"/ 0", 0}};
    for (const Case& c : cases) {
        selector.SetMaximum(c.maximum);
        EXPECT_EQ(label->GetText(), c.label);
        EXPECT_EQ(sliderControl->GetMin(), 0);
        EXPECT_EQ(sliderControl->GetMax(), c.rangeEnd) << c.maximum;
    }
}

// Nine digits keep a typed amount at 999999999 or less.
TEST_F(AmountSelectorTest, TheFieldRefusesATenthCharacter) {
    field->SetFocus();
    Type(u"1234567890");
    EXPECT_EQ(field->GetText(), u"123456789");
}

// The numbered accessors follow the storage order, which differs from the argument order of
// SetControls: to maximum is passed before to minimum, yet control 6 is to minimum and control 7
// is to maximum.
TEST_F(AmountSelectorTest, AccessorsGiveStorageIdsAndEnablingReachesTheThumb) {
    EXPECT_EQ(selector.GetControl2Id(), std::int32_t(kSlider));
    EXPECT_EQ(selector.GetControl3Id(), std::int32_t(kField));
    EXPECT_EQ(selector.GetControl4Id(), std::int32_t(kPlusOne));
    EXPECT_EQ(selector.GetControl6Id(), std::int32_t(kToMinimum))
        << "storage keeps to-minimum before to-maximum";
    EXPECT_EQ(selector.GetControl7Id(), std::int32_t(kToMaximum));
    EXPECT_EQ(selector.GetControl8Id(), std::int32_t(kPlusTen));
    EXPECT_EQ(selector.GetControl9Id(), std::int32_t(kPlusHundred));
    selector.DisableAll();
    // The thumb is asked as well as a button, because disabling has to reach the part of the
    // slider that is dragged.
    EXPECT_FALSE(sliderControl->Thumb().IsEnabled());
    EXPECT_FALSE(buttons[5]->IsEnabled());
    selector.EnableControl9(true);
    EXPECT_TRUE(buttons[5]->IsEnabled());
    selector.EnableAll();
    EXPECT_TRUE(sliderControl->Thumb().IsEnabled());

    // With nothing bound an id reads as -1, and the slider, text and enabling calls must leave the
    // amount at 4.
    AmountSelector bare;
    EXPECT_EQ(bare.GetControl2Id(), -1);
    bare.SetMaximum(10);
    bare.SetValue(4);
    bare.SetFromSlider();
    bare.SetFromText();
    bare.EnableAll();
    EXPECT_EQ(bare.GetValue(), 4u) << "a selector without controls still keeps its amounts";
}

}  // namespace

// PressButton tells by its result whether the id was one of the six buttons. The slider and the
// field are bound too, but their ids return false and leave 50 unchanged, as does the unknown id
// 999.
TEST_F(AmountSelectorTest, EachButtonStepsTheValueAndOtherIdsAreNotItsButtons) {
    struct Case {
        std::uint32_t id;
        bool pressed;
        std::uint64_t value;
    };
    for (const Case& c : {Case{kPlusOne, true, 51}, Case{kMinusOne, true, 49}, Case{kToMaximum, true, 500},
                          Case{kToMinimum, true, 1}, Case{kPlusTen, true, 60}, Case{kPlusHundred, true, 150},
                          Case{kField, false, 50}, Case{kSlider, false, 50}, Case{999, false, 50}}) {
        // Bounds and value are set again for each id, so that every step starts from 50: plus
        // hundred gives 150 and to minimum gives 1.
        selector.SetMaximum(500);
        selector.SetMinimum(1);
        selector.SetValue(50);
        EXPECT_EQ(selector.PressButton(c.id), c.pressed) << c.id;
        EXPECT_EQ(selector.GetValue(), c.value) << c.id;
    }
    AmountSelector bare;
    EXPECT_FALSE(bare.PressButton(kPlusOne)) << "no buttons bound";
}
