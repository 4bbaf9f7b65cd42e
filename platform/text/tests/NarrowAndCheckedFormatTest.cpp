/*
 * Checks the narrow formatter, the directive parser and the formatter for texts that come from
 * data, and also how the wide formatter treats huge widths and undefined sizes. Most cases sit in
 * tables or short rows that compare the text and, for cut output, the full length. Mismatch
 * messages arrive through the shared output sink, so two small classes install their own sink on
 * construction and put the former one back on destruction.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "platform/output/Output.h"
#include "platform/text/CheckedFormat.h"
#include "platform/text/FormatDirective.h"
#include "platform/text/NarrowFormat.h"
#include "platform/text/Utf8.h"
#include "platform/text/WideFormat.h"

namespace platform {
namespace {

// actual is computed while the table is built, since a variadic call cannot be replayed from
// stored arguments. format only labels a failure.
struct NarrowCase {
    const char* format;
    std::string actual;
    std::string expected;
};

// The narrow formatter follows the conventions of the wide one, the widths of text swapped.
TEST(NarrowFormat, FollowsTheSystemsConventions) {
    // The rows assume 64-bit pointers and a 64-bit long: %p expects sixteen digits, and
    // 0x1FFFFFFFF needs more than 32 bits. 2.25 is exact in binary, so one decimal is a tie that
    // goes to the even digit, 2.2.
    const NarrowCase cases[] = {
        {"%I64d %d", NarrowFormatString("%I64d %d", INT64_MIN, 6), "-9223372036854775808 6"},
        {"%I64u", NarrowFormatString("%I64u", UINT64_MAX), "18446744073709551615"},
        {"%lld", NarrowFormatString("%lld", -5ll), "-5"},
        // A long counts with its low 32 bits, as the system's 32-bit long.
        {"%ld", NarrowFormatString("%ld", long(0x1FFFFFFFF)), "-1"},
        {"%lu", NarrowFormatString("%lu", long(0x100000005)), "5"},
        {"%s", NarrowFormatString("%s", "abc"), "abc"},
        {"%hs", NarrowFormatString("%hs", "abc"), "abc"},
        {"%S", NarrowFormatString("%S", u"w\u3042"), "w\x82\xa0"},
        {"%ls", NarrowFormatString("%ls", u"wide"), "wide"},
        {"%.2s|%-4s|%4s", NarrowFormatString("%.2s|%-4s|%4s", "abcd", "ab", "ab"), "ab|ab  |  ab"},
        {"%c%C", NarrowFormatString("%c%C", 'x', int(u'y')), "xy"},
        {"%p", NarrowFormatString("%p", reinterpret_cast<void*>(0xABC)), "0000000000000ABC"},
        {"%5.1f", NarrowFormatString("%5.1f", 2.25), "  2.2"},
        {"%*d|%-*d", NarrowFormatString("%*d|%-*d", 4, 7, 3, 8), "   7|8  "},
        {"%y %% %", NarrowFormatString("%y %% %"), "%y % %"},
        {"%s", NarrowFormatString("%s", static_cast<const char*>(nullptr)), "(null)"},
    };
    for (const NarrowCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.format;
}

// However large a width or precision, the work is bounded by the buffer: the text is counted, its start
// stored. (Each row would take seconds and gigabytes if the padding were produced.)
TEST(PrintfFormat, HugeWidthsAndPrecisionsCostNoMoreThanTheBuffer) {
    struct Case {
        const char16_t* format;
        // Length of the whole text: 7.0 with %+.2000000000f is a sign, a digit, a point and
        // 2000000000 zeros, 2000000003 in all.
        int needed;
        // At most ten units, because the buffer of eleven also holds the terminator.
        std::u16string stored;
    } const cases[] = {
        {u"%1000000000s|", 1000000001, u"          "},
        {u"%-1000000000d|", 1000000001, u"7         "},
        {u"%01000000000d", 1000000000, u"0000000000"},
        {u"%.1000000000d", 1000000000, u"0000000000"},
        {u"%+.2000000000f", 2000000003, u"+7.0000000"},
        {u"%.2000000000e", 2000000006, u"7.00000000"},
        {u"%.2000000000g", 1, u"7"},
        {u"%#.5000x", 5002, u"0x00000000"},
        {u"%1000000000f", 1000000000, u"          "},
    };
    for (const Case& c : cases) {
        char16_t buffer[11];
        // The argument's type must match the conversion, so the letter found in the format picks
        // 7.0, an empty text or the integer 7. A new row must not contain these letters for
        // another reason.
        const bool real = std::u16string_view(c.format).find_first_of(u"feg") != std::u16string_view::npos;
        const int needed = real ? WideFormat(buffer, std::size(buffer), c.format, 7.0)
                                : std::u16string_view(c.format).find(u's') != std::u16string_view::npos
                                      ? WideFormat(buffer, std::size(buffer), c.format, u"")
                                      : WideFormat(buffer, std::size(buffer), c.format, 7);
        EXPECT_EQ(needed, c.needed) << Utf16ToUtf8(c.format);
        EXPECT_EQ(std::u16string(buffer), c.stored) << Utf16ToUtf8(c.format);
    }
}

// Discards the mismatch log lines of a test that does not read them.
class MismatchLogForPairs {
  public:
    MismatchLogForPairs() {
        previous_ = output::SetSink([](output::Stream, std::string_view) {});
    }
    ~MismatchLogForPairs() { output::SetSink(std::move(previous_)); }

  private:
    output::Sink previous_;
};

// A size the conversion does not define is printed as written and takes no argument.
TEST(PrintfFormat, UndefinedSizeAndConversionPairsArePrintedAsWritten) {
    // Arguments are passed only for the defined directives, so an undefined pair that took one
    // would spoil the text behind it.
    EXPECT_EQ(WideFormatString(u"%hhs|%d", 5), u"%hhs|5");
    EXPECT_EQ(WideFormatString(u"%I64f|%s", u"x"), u"%I64f|x");
    EXPECT_EQ(WideFormatString(u"%lp|%wd|%Ld|%zc|%d", 6), u"%lp|%wd|%Ld|%zc|6");
    EXPECT_EQ(NarrowFormatString("%hhs|%s", "y"), "%hhs|y");
    MismatchLogForPairs log;
    EXPECT_EQ(FormatDataText(u"%hhs", {u"t"}), u"%hhs");
}

TEST(NarrowFormat, CutsAtItsBufferAndCountsTheWhole) {
    char buffer[6];
    // The whole text, abcdef-12, has nine characters; six bytes hold five of them and the
    // terminator.
    EXPECT_EQ(NarrowFormat(buffer, sizeof buffer, "%s-%d", "abcdef", 12), 9);
    EXPECT_STREQ(buffer, "abcde");
    EXPECT_EQ(NarrowFormat(nullptr, 0, "%I64u", UINT64_MAX), 20);
    // A huge width or precision is counted, not written out: only what the buffer holds is formatted.
    EXPECT_EQ(NarrowFormat(buffer, sizeof buffer, "%*s", 1000000, "x"), 1000000);
    // The x stands behind 999999 spaces, so only padding reaches the buffer.
    EXPECT_STREQ(buffer, "     ");
    EXPECT_EQ(NarrowFormat(buffer, sizeof buffer, "%.*d", 1000000, 7), 1000000);
    EXPECT_STREQ(buffer, "00000");
}

// A width or precision of -1 means none was given. length runs from the percent sign through the
// conversion letter, so %I64u has 5.
struct DirectiveCase {
    const char* text;
    FormatDialect dialect;
    FormatSize size;
    char conversion;
    std::size_t length;
    int width;
    int precision;
};

TEST(FormatDirective, ReadsSizesFlagsWidthsAndPrecisions) {
    // The star depends on the dialect: when scanning it suppresses the assignment, so %*3d still
    // has the width 3, while when printing it takes a value from the arguments. %12 ends before
    // its letter and yields '\0' with length 3.
    const DirectiveCase cases[] = {
        {"%I64u", FormatDialect::Print, FormatSize::LongLong, 'u', 5, -1, -1},
        {"%-08.3lx", FormatDialect::Print, FormatSize::Long, 'x', 8, 8, 3},
        {"%hhd", FormatDialect::Print, FormatSize::Char, 'd', 4, -1, -1},
        {"%ws", FormatDialect::Print, FormatSize::Wide, 's', 3, -1, -1},
        {"%I32d", FormatDialect::Print, FormatSize::Default, 'd', 5, -1, -1},
        {"%Iu", FormatDialect::Print, FormatSize::Pointer, 'u', 3, -1, -1},
        {"%.f", FormatDialect::Print, FormatSize::Default, 'f', 3, -1, 0},
        {"%*3d", FormatDialect::Scan, FormatSize::Default, 'd', 4, 3, -1},
        {"%Lf", FormatDialect::Scan, FormatSize::LongDouble, 'f', 3, -1, -1},
        {"%12", FormatDialect::Print, FormatSize::Default, '\0', 3, 12, -1},
    };
    for (const DirectiveCase& c : cases) {
        const FormatDirective d = ParseFormatDirective(c.text, c.dialect);
        EXPECT_EQ(d.size, c.size) << c.text;
        EXPECT_EQ(d.conversion, c.conversion) << c.text;
        EXPECT_EQ(d.length, c.length) << c.text;
        EXPECT_EQ(d.width, c.width) << c.text;
        EXPECT_EQ(d.precision, c.precision) << c.text;
    }
    EXPECT_TRUE(ParseFormatDirective("%-5d", FormatDialect::Print).leftAlign);
    EXPECT_TRUE(ParseFormatDirective("%*d", FormatDialect::Scan).suppress);
    EXPECT_TRUE(ParseFormatDirective("%*.*d", FormatDialect::Print).precisionFromArgument);
    // A unit beyond ASCII is no conversion letter, whatever its low byte.
    EXPECT_EQ(ParseFormatDirective(u"%\u0164", FormatDialect::Print).conversion, '\x01');
}

// Collects the mismatch log lines.
class MismatchLog {
  public:
    MismatchLog() {
        // The sink captures this, so the object must stay in place while it is installed. The
        // destructor body puts the former sink back before lines_ is destroyed.
        previous_ = output::SetSink([this](output::Stream stream, std::string_view text) {
            if (stream == output::Stream::Err) lines_ += text;
        });
    }
    ~MismatchLog() { output::SetSink(std::move(previous_)); }
    std::string Take() { return std::exchange(lines_, {}); }

  private:
    std::string lines_;
    output::Sink previous_;
};

struct DataTextCase {
    const char16_t* format;
    std::u16string actual;
    std::u16string expected;
    const char* logged;  // null: nothing
};

TEST(FormatDataText, ADirectiveThatDoesNotFitItsArgumentIsPrintedAsWrittenAndLogged) {
    MismatchLog log;
    const auto row = [&](const char16_t* format, std::initializer_list<FormatArg> args,
                         std::u16string expected, const char* logged) {
        // Formatting must come before Take, which returns the lines of this call and empties the
        // log for the next row.
        std::u16string actual = FormatDataText(format, args);
        const std::string line = log.Take();
        EXPECT_EQ(actual, expected) << Utf16ToUtf8(format);
        if (logged) {
            // logged is only the tail of the line: the first row expects [format] "%s": %s given
            // an integer, closed by a line feed.
            EXPECT_EQ(line, std::string("[format] \"") + Utf16ToUtf8(format) + "\": " + logged + "\n");
        } else {
            EXPECT_EQ(line, "") << Utf16ToUtf8(format);
        }
    };
    row(u"%s", {42}, u"%s", "%s given an integer");
    row(u"%d items", {u"many"}, u"%d items", "%d given text");
    // The first directive still takes its argument; only the one left without is kept as written.
    row(u"%s and %s", {u"one"}, u"one and %s", "%s given no argument");
    row(u"%f", {3}, u"%f", "%f given an integer");
    row(u"%n", {1}, u"%n", "%n given an integer");
    // The star takes an argument of its own, so text in the width's place rejects the directive
    // although the 5 would fit %d.
    row(u"%*d", {u"wide", 5}, u"%*d", "%*d given text");
    row(u"%I64s", {7}, u"%I64s", "%I64s given an integer");
    // The limit holds for a number written in the format as well as for one passed through a star;
    // 2000 and 5000 both exceed it.
    row(u"%2000d", {1}, u"%2000d", "%2000d given a width or precision beyond the limit");
    row(u"%.*f", {5000, 1.5}, u"%.*f", "%.*f given a width or precision beyond the limit");
    // Fitting arguments format as the wide formatter does.
    row(u"%s: %d (%I64u) %.1f %hs %c", {u"Town", -3, std::uint64_t(1) << 40, 2.25, "ok", int(u'!')},
        u"Town: -3 (1099511627776) 2.2 ok !", nullptr);
    row(u"[%5s|%-*d]", {"ab", 4, 7}, u"[   ab|7   ]", nullptr);
    // -1 prints as its 32 bits, and %hd keeps the low 16 bits: 70000 - 65536 = 4464.
    row(u"%x %hd %%", {-1, 70000}, u"ffffffff 4464 %", nullptr);
    // Surplus arguments are no mismatch, so nothing is logged.
    row(u"no directives", {1, 2}, u"no directives", nullptr);
}

}  // namespace
}  // namespace platform
