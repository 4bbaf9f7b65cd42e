/*
 * Checks printf-style formatting of UTF-16 text against tables of expected results. Each row
 * formats its text while the table is built, and ExpectAll then compares the rows and names the
 * failing format in UTF-8. The last two tests go beyond the tables: one calls WideFormat on small
 * buffers to check truncation and the returned length, the other checks that WideFormatString
 * returns long results whole.
 */
#include "platform/text/WideFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/text/Utf8.h"

namespace platform {
namespace {

struct FormatCase {
    // Only labels a failure. The format that is run stands in the WideFormatString call of the
    // row, so a label may carry a note such as "(negative)".
    const char16_t* format;
    std::u16string actual;
    std::u16string expected;
};

void ExpectAll(const FormatCase* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(cases[i].actual, cases[i].expected) << Utf16ToUtf8(cases[i].format);
    }
}

TEST(WideFormat, Integers) {
    // The width counts the sign, so -42 in %06d gives three zeros, not four. The h prefix keeps
    // the low 16 bits: 65535 reads as -1 when signed, and 70000 - 65536 leaves 4464.
    const FormatCase kCases[] = {
        {u"%d", WideFormatString(u"%d", 42), u"42"},
        {u"%d", WideFormatString(u"%d", -7), u"-7"},
        {u"%i", WideFormatString(u"%i", -7), u"-7"},
        {u"%u", WideFormatString(u"%u", 4294967295u), u"4294967295"},
        {u"%x %X", WideFormatString(u"%x %X", 255, 255), u"ff FF"},
        {u"%04x", WideFormatString(u"%04x", 0x1f), u"001f"},
        {u"%06d", WideFormatString(u"%06d", -42), u"-00042"},
        {u"%-5d|", WideFormatString(u"%-5d|", 42), u"42   |"},
        {u"%+d % d", WideFormatString(u"%+d % d", 5, 5), u"+5  5"},
        {u"%#x %o", WideFormatString(u"%#x %o", 255, 8), u"0xff 10"},
        {u"%.3d", WideFormatString(u"%.3d", 7), u"007"},
        {u"%08x", WideFormatString(u"%08x", 0xdeadbeefu), u"deadbeef"},
        {u"%hd %hu", WideFormatString(u"%hd %hu", 65535, 70000), u"-1 4464"},
    };
    ExpectAll(kCases, std::size(kCases));
}

// "l" is 32 bits in these formats and "I64" 64 bits: reading either with the wrong width would take
// the next argument's bytes, which the value after it shows.
TEST(WideFormat, SizePrefixesReadTheRightWidth) {
    const FormatCase kCases[] = {
        {u"%ld %d", WideFormatString(u"%ld %d", std::int32_t(-1), 2), u"-1 2"},
        {u"%lu %d", WideFormatString(u"%lu %d", std::uint32_t(0xFFFFFFFFu), 3), u"4294967295 3"},
        {u"%lx", WideFormatString(u"%lx", std::uint32_t(0xABCDu)), u"abcd"},
        {u"%I64d %d", WideFormatString(u"%I64d %d", INT64_MIN, 6), u"-9223372036854775808 6"},
        {u"%I64u", WideFormatString(u"%I64u", UINT64_MAX), u"18446744073709551615"},
        {u"%I64x", WideFormatString(u"%I64x", std::uint64_t(0x123456789abcdef0ull)), u"123456789abcdef0"},
        {u"%I64X", WideFormatString(u"%I64X", std::uint64_t(0xabcull)), u"ABC"},
        {u"%lld %llu", WideFormatString(u"%lld %llu", -5ll, 5ull), u"-5 5"},
        {u"%I32d", WideFormatString(u"%I32d", -3), u"-3"},
        {u"%Iu", WideFormatString(u"%Iu", std::size_t(1) << 40), u"1099511627776"},
        {u"%zu", WideFormatString(u"%zu", std::size_t(12)), u"12"},
    };
    ExpectAll(kCases, std::size(kCases));
}

TEST(WideFormat, TextsAndCharacters) {
    const char* nullNarrow = nullptr;
    const char16_t* nullWide = nullptr;
    // In the narrow rows two bytes make one character. Width and precision count converted
    // characters, not bytes: %.1S keeps one whole character of the four bytes, and %4S puts three
    // spaces before its single one.
    const FormatCase kCases[] = {
        {u"%s", WideFormatString(u"%s", u"abc"), u"abc"},
        {u"%ls %ws", WideFormatString(u"%ls %ws", u"a", u"b"), u"a b"},
        {u"%5s|%-5s|", WideFormatString(u"%5s|%-5s|", u"abc", u"abc"), u"  abc|abc  |"},
        {u"%.2s", WideFormatString(u"%.2s", u"abc"), u"ab"},
        {u"%S", WideFormatString(u"%S", "abc"), u"abc"},
        {u"%hs", WideFormatString(u"%hs", "\x82\xa0"), u"\u3042"},
        {u"%.1S", WideFormatString(u"%.1S", "\x82\xa0\x82\xa2"), u"\u3042"},
        {u"%4S", WideFormatString(u"%4S", "\x82\xa0"), u"   \u3042"},
        {u"%s", WideFormatString(u"%s", nullWide), u"(null)"},
        {u"%S", WideFormatString(u"%S", nullNarrow), u"(null)"},
        {u"%c", WideFormatString(u"%c", u'Z'), u"Z"},
        {u"%c", WideFormatString(u"%c", 0x3042), u"\u3042"},
        {u"%3c|", WideFormatString(u"%3c|", u'x'), u"  x|"},
        {u"%C %hc", WideFormatString(u"%C %hc", 'A', 'b'), u"A b"},
        {u"%lc", WideFormatString(u"%lc", 0x3044), u"\u3044"},
    };
    ExpectAll(kCases, std::size(kCases));
}

TEST(WideFormat, FloatsPointersAndPercent) {
    // %p pads with zeros to the full pointer size, two digits a byte, hence the two expected
    // texts. The L prefix is given a plain double.
    const FormatCase kCases[] = {
        {u"%.1f", WideFormatString(u"%.1f", 3.14159), u"3.1"},
        {u"%6.2f", WideFormatString(u"%6.2f", 3.14159), u"  3.14"},
        {u"%f", WideFormatString(u"%f", 0.5), u"0.500000"},
        {u"%e", WideFormatString(u"%e", 1234.5), u"1.234500e+03"},
        {u"%g", WideFormatString(u"%g", 0.0001), u"0.0001"},
        {u"%Lf", WideFormatString(u"%.2Lf", 2.5), u"2.50"},
        {u"%p", WideFormatString(u"%p", reinterpret_cast<void*>(0x1234)),
         sizeof(void*) == 8 ? u"0000000000001234" : u"00001234"},
        {u"100%%", WideFormatString(u"100%%"), u"100%"},
    };
    ExpectAll(kCases, std::size(kCases));
}

TEST(WideFormat, StarTakesWidthAndPrecisionFromTheArguments) {
    // The arguments come in the order width, precision, value. A negative width means left
    // alignment, so -4 acts like "-" with a width of 4.
    const FormatCase kCases[] = {
        {u"%*d", WideFormatString(u"%*d", 5, 42), u"   42"},
        {u"%-*d|", WideFormatString(u"%-*d|", 4, 1), u"1   |"},
        {u"%*d| (negative)", WideFormatString(u"%*d|", -4, 1), u"1   |"},
        {u"%.*f", WideFormatString(u"%.*f", 2, 3.14159), u"3.14"},
        {u"%*.*s", WideFormatString(u"%*.*s", 4, 2, u"abc"), u"  ab"},
    };
    ExpectAll(kCases, std::size(kCases));
}

TEST(WideFormat, OddConversionsAreHarmless) {
    int ignored = 0;
    // An unknown conversion is printed as it stands and takes no argument, so 7 is left for %d. %n
    // does take its pointer, which leaves 3 for %d, but stores nothing through it.
    const FormatCase kCases[] = {
        {u"%y%d", WideFormatString(u"%y%d", 7), u"%y7"},
        {u"50%", WideFormatString(u"50%"), u"50%"},
        {u"%n%d", WideFormatString(u"%n%d", &ignored, 3), u"3"},
    };
    ExpectAll(kCases, std::size(kCases));
    EXPECT_EQ(ignored, 0);
}

TEST(WideFormat, NeverWritesPastTheCapacity) {
    // Larger than the biggest capacity tried, so that units behind the capacity remain to show a
    // stray write.
    char16_t buffer[8];
    for (std::size_t capacity = 1; capacity <= 6; ++capacity) {
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        // The result is the length of the whole text without its terminator, 6 + 1 + 5 = 12,
        // however little fits. Capacity 6 holds "abcde" and the terminator; capacity 1 holds the
        // terminator alone.
        const int needed = WideFormat(buffer, capacity, u"%s-%d", u"abcdef", 12345);
        EXPECT_EQ(needed, 12);
        EXPECT_EQ(std::u16string(buffer), std::u16string(u"abcdef-12345").substr(0, capacity - 1));
        for (std::size_t i = capacity; i < std::size(buffer); ++i) EXPECT_EQ(buffer[i], u'#') << capacity;
    }
    // With no buffer the call just measures: the largest 64-bit value has 20 digits.
    EXPECT_EQ(WideFormat(nullptr, 0, u"%I64u", UINT64_MAX), 20);
}

TEST(WideFormat, WholeTextsAreNotCut) {
    const std::u16string piece(1000, u'x');
    // Two pieces of 1000 units, each with its bar, make 2002 units, and the padded number adds
    // 5000.
    const std::u16string text = WideFormatString(u"%s|%s|%5000d", piece.c_str(), piece.c_str(), 1);
    EXPECT_EQ(text.size(), 2002u + 5000u);
    EXPECT_EQ(text.substr(0, 1001), piece + u"|");
    EXPECT_EQ(text.back(), u'1');
}

}  // namespace
}  // namespace platform
