// Text fitting, number grouping and labels, on the fixed metrics: 8 pixels a character, 16 a line.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/UiText.h"
#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiLabel.h"

namespace {

using uitest::NotifyWindow;

// Groups are counted from the last digit, and a separator goes in only where digits remain to its
// left: 123456 becomes 123,456 while 123 stays bare.
TEST(UiTextGrouping, NumbersAndDigitsGroupByThousands) {
    const struct {
        uint64_t value;
        const char16_t* text;
    } numbers[] = {
        {0, u"0"},
        {1000, u"1,000"},
        {1234567, u"1,234,567"},
        {123, u"123"},
        {123456, u"123,456"},
        {std::numeric_limits<int64_t>::max(), u"9,223,372,036,854,775,807"},
        // Money is unsigned: the top half of the range is never shown as a negative sum.
        {std::numeric_limits<uint64_t>::max(), u"18,446,744,073,709,551,615"},
    };
    for (const auto& n : numbers) {
        // Starting from a filled string shows that the result replaces the old content and isn't
        // appended to it.
        std::u16string out = u"old";
        UiFormatGroupedNumber(out, n.value);
        EXPECT_EQ(out, n.text) << n.value;
    }
    std::u16string out = u"old";
    // Input without digits gets no separator: the empty text clears the output, and a lone minus
    // comes through as it is.
    UiInsertThousandsSeparators(u"", out, u",");
    EXPECT_EQ(out, u"");
    UiInsertThousandsSeparators(u"-", out, u",");
    EXPECT_EQ(out, u"-");
    UiInsertThousandsSeparators(u"1234567", out, u"'");
    EXPECT_EQ(out, u"1'234'567") << "the separator is the caller's";
}

class UiTextTest : public uitest::UiTest {};

// A text that isn't narrower than the maximum is cut at the maximum less the ellipsis's 24 pixels,
// and a character that this point falls inside is dropped. For 60 that is x 36, so 4 characters
// stay and the result is 32 + 24 = 56 wide. For 10 the lone ellipsis is wider than the maximum, so
// a caller can't count on the result fitting.
TEST_F(UiTextTest, ATextAsWideAsTheMaximumEndsInAnEllipsisOnePixelMoreKeepsIt) {
    const struct {
        const char16_t* text;
        int32_t maxWidth;
        const char16_t* shown;
    } cases[] = {
        {u"ABCDEFGHIJ", 80, u"ABCDEFG..."},  // 80 wide: cut before the character at 80 - 24
        {u"ABCDEFGHIJ", 81, u"ABCDEFGHIJ"},  // one pixel narrower than the maximum
        {u"ABCDEFGHIJ", 60, u"ABCD..."},     // x 36 lies in the fifth character
        {u"ABCDEFGHIJ", 10, u"..."},         // narrower than the ellipsis: only it
        {u"ABCDEFGHIJ", -5, u"ABCDEFGHIJ"},  // compared unsigned: a negative maximum keeps the text
        {u"", 10, u""},
    };
    for (const auto& c : cases) {
        std::u16string out = u"old";
        EXPECT_TRUE(UiEllipsizeText(c.text, out, c.maxWidth));
        EXPECT_EQ(out, c.shown) << c.maxWidth;
    }
    // Comes last because the cases above need the font set to measure with. A failure leaves the
    // output untouched, so a caller that ignores the result goes on with the old string.
    QN::g_pGlobal->pFontSet = nullptr;
    std::u16string out = u"old";
    EXPECT_FALSE(UiEllipsizeText(u"ABC", out, 10)) << "nothing can measure";
    EXPECT_EQ(out, u"old");
}

class UiLabelTest : public uitest::UiTest {
  protected:
    UiLabelTest() {
        window_ = AddWindow<NotifyWindow>(0, 1, 100, 100, 400, 300);
        window_->Show(true);
    }
    // The window takes ownership of the label; the returned pointer is good only while the window
    // keeps that child. At (10, 20) in the window, the label starts at (110, 120) on screen.
    CUiLabel* AddLabel(uint32_t style, std::u16string_view text, int16_t width, int16_t height) {
        auto label = std::make_unique<CUiLabel>();
        label->Create(window_, style, 7, text, 10, 20, width, height);
        return static_cast<CUiLabel*>(window_->AddChild(std::move(label)));
    }
    // The strings the label draws now.
    std::vector<QnDraw2DRecord> DrawnStrings(CUiLabel& label) {
        const size_t from = drawer->Records().size();
        label.Draw();
        std::vector<QnDraw2DRecord> strings;
        for (size_t i = from; i < drawer->Records().size(); ++i)
            if (drawer->Records()[i].kind == QnDraw2DRecord::Kind::String)
                strings.push_back(drawer->Records()[i]);
        return strings;
    }
    // The x of the one string the label draws with this text.
    int16_t DrawnX(CUiLabel& label, std::u16string_view text) {
        label.SetText(text);
        const std::vector<QnDraw2DRecord> strings = DrawnStrings(label);
        // An ASSERT can't stand in a function that returns a value, so the failure is only noted
        // here and the -1 below keeps an empty vector from being read.
        EXPECT_EQ(strings.size(), 1u);
        return strings.empty() ? int16_t(-1) : strings[0].topLeft.x;
    }

    NotifyWindow* window_ = nullptr;
};

TEST_F(UiLabelTest, AZeroSideIsMeasuredAndAGivenOneKept) {
    CUiLabel& zeroWidth = *AddLabel(1, u"Hello", 0, 20);
    EXPECT_EQ(zeroWidth.GetRect().width, 40);
    EXPECT_EQ(zeroWidth.GetRect().height, 20);
    CUiLabel& zeroHeight = *AddLabel(1, u"Hello", 100, 0);
    EXPECT_EQ(zeroHeight.GetRect().width, 100);
    EXPECT_EQ(zeroHeight.GetRect().height, 16);
    zeroHeight.SetText(u"Hi");
    // Measuring on request also replaces a width given at creation: two characters make 16 where
    // 100 was asked for.
    zeroHeight.MeasureText();
    EXPECT_EQ(zeroHeight.GetRect().width, 16);
}

TEST_F(UiLabelTest, AlignedTextMovesOnlyForNarrowerTexts) {
    // The label's screen x is 100 + 10.
    CUiLabel& right = *AddLabel(1 | CUiLabel::kAlignRight, u"", 100, 20);
    EXPECT_EQ(DrawnX(right, u"ABCDE"), 110 + 60) << "40 pixels in 100";
    EXPECT_EQ(DrawnX(right, u"ABC"), 110 + 76) << "a narrower text: 24 pixels";
    // Depends on the call before it: the label keeps its offset between texts, so the 76 here is
    // left over from the 24-pixel text. Reordering these calls changes the expected values.
    EXPECT_EQ(DrawnX(right, u"ABCDEFGHIJKLMNO"), 110 + 76)
        << "120 pixels, wider than the label: the offset stays";
    CUiLabel& centred = *AddLabel(1 | CUiLabel::kAlignCentre, u"", 101, 20);
    EXPECT_EQ(DrawnX(centred, u"ABCDE"), 110 + 30) << "(101 - 40) / 2 truncated";
    CUiLabel& both = *AddLabel(1 | CUiLabel::kAlignRight | CUiLabel::kAlignCentre, u"", 100, 20);
    EXPECT_EQ(DrawnX(both, u"ABCDE"), 110 + 60) << "right wins";
    CUiLabel& plain = *AddLabel(1, u"", 100, 20);
    plain.SetTextOffset({3, 4});
    plain.SetText(u"AB");
    const std::vector<QnDraw2DRecord> strings = DrawnStrings(plain);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].topLeft.x, 113);
    EXPECT_EQ(strings[0].topLeft.y, 124);
}

TEST_F(UiLabelTest, TheEllipsisStyleStaysInsideTheClientAreaAndEmptyTextDrawsNothing) {
    CUiLabel& label = *AddLabel(1 | CUiLabel::kEllipsis, u"ABCDEFGHIJKLMNOP", 80, 20);
    // A plain label would be shifted by this offset. Here the cut text fills the client area
    // exactly, 7 + 3 characters of 8 pixels in 80, so any shift to the right would push its end
    // out of the clip.
    label.SetTextOffset({30, 30});
    const std::vector<QnDraw2DRecord> strings = DrawnStrings(label);
    ASSERT_EQ(strings.size(), 1u);
    const QnDraw2DRecord& s = strings[0];
    EXPECT_EQ(s.text, u"ABCDEFG...");
    EXPECT_EQ(s.topLeft.x, 110) << "the offset has no effect";
    EXPECT_EQ(s.topLeft.y, 120);
    EXPECT_TRUE(s.clipOn);
    EXPECT_EQ(s.clip.x, 110);
    EXPECT_EQ(s.clip.y, 120);
    EXPECT_EQ(s.clip.width, 80);
    EXPECT_EQ(s.clip.height, 20);
    EXPECT_LE(int(s.text.size()) * tagQN_FONTSET::kFixedAdvance, s.clip.width) << "the text fits the clip";
    // A clip left on the stack would go on cutting whatever is drawn after the label.
    EXPECT_EQ(Manager().GetClipStack().Depth(), 0u) << "popped";

    for (uint32_t style : {1u, 1u | CUiLabel::kEllipsis, 1u | CUiLabel::kAlignRight}) {
        CUiLabel& empty = *AddLabel(style, u"", 80, 20);
        EXPECT_TRUE(DrawnStrings(empty).empty()) << std::hex << style;
    }
}

}  // namespace
