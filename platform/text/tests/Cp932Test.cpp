#include "platform/text/Cp932.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(Cp932, LeadBytesAreTheTwoCodePageRanges) {
    for (int byte = 0; byte < 256; ++byte) {
        const bool expected = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        EXPECT_EQ(IsCp932LeadByte(static_cast<unsigned char>(byte)), expected) << "byte " << byte;
    }
}

struct DecodeCase {
    std::string narrow;
    std::u16string wide;
};

// Both directions: each narrow text decodes to its wide text and encodes back to the same bytes.
const DecodeCase kRoundTrips[] = {
    {"", u""},
    {"key=value", u"key=value"},
    {"\x82\xa0\x82\xa2", u"\u3042\u3044"},  // hiragana a, i
    {"\x88\x9f", u"\u4e9c"},                // a kanji
    {"\xb1\xdf", u"\uff71\uff9f"},          // half-width katakana
    {"\x81\x40", u"\u3000"},                // full-width space
    {"\x81\x5f", u"\uff3c"},                // full-width backslash
    {"\\~", u"\\~"},                        // the ASCII bytes stay ASCII
    {"\x87\x40", u"\u2460"},                // circled one, a code page 932 extension
    {"\x81\x60", u"\uff5e"},                // full-width tilde, the code page's own mapping
    {"a\x82\xa0z", u"a\u3042z"},
};

TEST(Cp932, DecodesAndEncodesSampleTexts) {
    for (const auto& c : kRoundTrips) {
        EXPECT_EQ(DecodeCp932(c.narrow), c.wide) << c.narrow;
        EXPECT_EQ(Cp932ToUtf16(c.narrow), c.wide) << c.narrow;
        EXPECT_EQ(EncodeCp932(c.wide), c.narrow) << c.narrow;
        EXPECT_EQ(Utf16ToCp932(c.wide), c.narrow) << c.narrow;
    }
}

TEST(Cp932, BadNarrowInputFailsStrictlyAndIsReplacedLeniently) {
    const DecodeCase kBad[] = {
        {"\x82", u"\ufffd"},  // lead byte at the end
        {"A\x82", u"A\ufffd"},
        {"\x82\x0a"
         "B",
         u"\ufffd\nB"},  // the line feed is no trail byte and survives
        {"\xff"
         "A",
         u"\ufffdA"},
        {"\x85\x40"
         "A",
         u"\ufffdA"},  // an unassigned double-byte code takes both bytes
    };
    for (const auto& c : kBad) {
        EXPECT_FALSE(DecodeCp932(c.narrow).has_value()) << c.narrow;
        EXPECT_EQ(Cp932ToUtf16(c.narrow), c.wide) << c.narrow;
    }
}

TEST(Cp932, CharactersOutsideTheCodePageFailStrictlyAndBecomeQuestionMarks) {
    struct EncodeCase {
        std::u16string wide;
        std::string narrow;
    };
    const EncodeCase kBad[] = {
        {u"\U0001F600", "?"},  // a pair of surrogates is one character
        {u"a\xd800"
         "b",
         "a?b"},  // a lone surrogate
        {u"\xdc00", "?"},
        {u"\u00fc\u3042", "?\x82\xa0"},  // u with diaeresis is not in the code page
    };
    for (const auto& c : kBad) {
        EXPECT_FALSE(EncodeCp932(c.wide).has_value()) << c.narrow;
        EXPECT_EQ(Utf16ToCp932(c.wide), c.narrow) << c.narrow;
    }
}

TEST(Cp932, LongTextsConvertWhole) {
    std::string narrow;
    std::u16string wide;
    for (int i = 0; i < 5000; ++i) {
        narrow += "\x82\xa0x";
        wide += u"\u3042x";
    }
    EXPECT_EQ(Cp932ToUtf16(narrow), wide);
    EXPECT_EQ(Utf16ToCp932(wide), narrow);
}

TEST(Cp932, WideLengthCountsUnits) {
    EXPECT_EQ(WideLength(nullptr), 0u);
    EXPECT_EQ(WideLength(u""), 0u);
    EXPECT_EQ(WideLength(u"\u3042bc"), 3u);
}

}  // namespace
}  // namespace platform
