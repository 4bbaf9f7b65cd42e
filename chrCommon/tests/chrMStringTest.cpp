#include "chrCommon/chrMString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace devUZI {
namespace {

TEST(chrMString, EmptyAssignmentsLeaveTheTextInPlace) {
    chrMString text("kept");
    text.Assign("");
    EXPECT_STREQ(text.GetText(), "kept");
    text.Assign(nullptr);
    EXPECT_STREQ(text.GetText(), "kept");
    text = chrMString();
    EXPECT_STREQ(text.GetText(), "kept");
    text.AssignBytes(0, "x");
    EXPECT_STREQ(text.GetText(), "kept");
    text.Clear();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.GetCapacity(), 0);
}

TEST(chrMString, ConstructionAndAssignmentCopy) {
    EXPECT_EQ(chrMString(nullptr).GetBuffer(), nullptr);
    EXPECT_EQ(chrMString("").GetBuffer(), nullptr);
    chrMString a("abc");
    EXPECT_EQ(a.GetLength(), 3);
    chrMString b(a);
    b += "d";
    EXPECT_STREQ(a.GetText(), "abc");
    EXPECT_STREQ(b.GetText(), "abcd");
    a = b;
    EXPECT_STREQ(a.GetText(), "abcd");
    EXPECT_NE(a.GetBuffer(), b.GetBuffer());
    a = a;
    EXPECT_STREQ(a.GetText(), "abcd");
    chrMString longer("a much longer text");
    longer.Assign("ab");  // fits: the buffer stays
    EXPECT_STREQ(longer.GetText(), "ab");
    EXPECT_EQ(longer.GetCapacity(), 18);
}

TEST(chrMString, AppendingToItselfDoubles) {
    chrMString text("abc");
    text += text;  // the buffer grows
    EXPECT_STREQ(text.GetText(), "abcabc");
    text.SetCapacity(20);
    text += text;  // the buffer is large enough
    EXPECT_STREQ(text.GetText(), "abcabcabcabc");
    text.AppendBytes(3, text.GetText() + 9);
    EXPECT_STREQ(text.GetText(), "abcabcabcabcabc");
    text += 'x';
    EXPECT_STREQ(text.GetText(), "abcabcabcabcabcx");
}

TEST(chrMString, CapacityChanges) {
    chrMString text("abcdef");
    text.SetCapacity(3);
    EXPECT_STREQ(text.GetText(), "abc");
    EXPECT_EQ(text.GetCapacity(), 3);
    text.SetCapacity(0);
    EXPECT_EQ(text.GetBuffer(), nullptr);

    chrMString none;
    none.SetCapacity(5);
    EXPECT_STREQ(none.GetText(), "");
    EXPECT_EQ(none.GetCapacity(), 5);

    chrMString large("abc");
    large.SetCapacity(50);
    char* buffer = large.EnsureCapacity(10);
    EXPECT_EQ(buffer, large.GetBuffer());  // a larger buffer stays in use
    EXPECT_EQ(large.GetCapacity(), 50);
    large.EnsureCapacity(60);
    EXPECT_EQ(large.GetCapacity(), 60);
    EXPECT_STREQ(large.GetText(), "abc");
}

TEST(chrMString, EraseCharsStepsOverDoubleByteCharacters) {
    struct Case {
        const char* text;
        std::int32_t start;
        std::int32_t count;
        const char* result;
    };
    const Case kCases[] = {
        {"abcdef", 0, -1, ""},
        {"ab\x82\xa0"
         "cd",
         2, 1, "abcd"},  // the third byte leads a two-byte character
        {"abcdef", 2, 100, "ab"},
        {"abcdef", -3, 2, "cdef"},
        {"abcdef", 1, 2, "adef"},
        {"abcdef", 6, 1, "abcdef"},
        {"abcdef", 10, 1, "abcdef"},
        {"abcdef", 2, 0, "abcdef"},
        {"\x82\xa0\x82\xa2z", 0, 2, "z"},
        {"ab\x82", 2, 1, "ab"},  // a lead byte at the very end is one character
    };
    for (const auto& c : kCases) {
        chrMString text(c.text);
        text.EraseChars(c.start, c.count);
        EXPECT_STREQ(text.GetText(), c.result) << c.text << " " << c.start << " " << c.count;
    }
    chrMString none;
    none.EraseChars(0, 1);
    EXPECT_EQ(none.GetBuffer(), nullptr);
}

std::string Printed(const char* format, double value) {
    std::string text(2000, '\0');
    text.resize(std::size_t(std::snprintf(text.data(), text.size(), format, value)));
    return text;
}

template <class... Args>
std::pair<std::int32_t, std::string> Formatted(const char* format, Args... args) {
    chrMString text;
    const std::int32_t written = text.Format(format, args...);
    return {written, text.GetText()};
}

TEST(chrMString, FormatFitsWhatItWrites) {
    // Widths and float lengths that a rough estimate of the length gets wrong.
    const struct {
        const char* format;
        std::pair<std::int32_t, std::string> actual;
        std::string expected;
    } kCases[] = {
        {"%%0%dd", Formatted("%%0%dd", 4), "%04d"},
        {"%301d", Formatted("%301d", 1), std::string(300, ' ') + "1"},
        {"%f", Formatted("%f", 0x1p1000), Printed("%f", 0x1p1000)},
        {"%s", Formatted("%s", std::string(200, 'x').c_str()), std::string(200, 'x')},
        {"%s-%d", Formatted("%s-%d", "ab", 7), "ab-7"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(c.actual.second, c.expected) << c.format;
        EXPECT_EQ(c.actual.first, std::int32_t(c.expected.size())) << c.format;
    }
}

TEST(chrMString, FormatReplacesTheTextEvenWithNothing) {
    chrMString text("old text");
    EXPECT_EQ(text.Format("%s", ""), 0);
    EXPECT_STREQ(text.GetText(), "");
    EXPECT_EQ(text.Format("%d", 12), 2);
    EXPECT_STREQ(text.GetText(), "12");
}

TEST(chrMString, FormatMayReadItsOwnText) {
    // With the buffer as the text needs it (it grows) and with room to spare (it stays in use).
    for (const std::int32_t capacity : {0, 50}) {
        chrMString text("abc");
        if (capacity > 0) text.SetCapacity(capacity);
        text.Format("%s%s%s", text.GetText(), text.GetText(), text.GetText());
        EXPECT_STREQ(text.GetText(), "abcabcabc") << capacity;
        text.Format("x%s", text.GetText() + 6);
        EXPECT_STREQ(text.GetText(), "xabc") << capacity;
    }
    chrMString roomy("abc");
    roomy.SetCapacity(50);
    const char* buffer = roomy.GetBuffer();
    roomy.Format("%s!", roomy.GetText());
    EXPECT_EQ(roomy.GetBuffer(), buffer);
    EXPECT_EQ(roomy.GetCapacity(), 50);
}

}  // namespace
}  // namespace devUZI
