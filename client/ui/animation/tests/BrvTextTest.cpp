/*
 * Checks the text helpers under the animation file readers: splitting keyword lines and tabbed
 * lines, turning text into numbers, widening Shift-JIS and judging file names. They are free
 * functions without shared state, so the tests are mostly tables of input and expected result.
 * Many rows pin down what malformed or out-of-range text gives, since the files may be written by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "client/ui/animation/BrvText.h"

namespace {

// One line of a file and what the split should give for it.
struct SplitCase {
    const char* line;
    const char* key;  // nullptr: no keyword on the line
    const char* value;
};
// The split is at the first '=', so "RSB=a=b" keeps "a=b" as its value. Tabs at the ends of a line
// are dropped but spaces stay, which is why "KEY " is not the same keyword as "KEY". Two
// characters are too few for a line, as "A=" and "=\n" show, while "A=\n" is enough.
const SplitCase kSplits[] = {
    {"DELAY=40\r\n", "DELAY", "40"},
    {"\t\tDELAY=40\t\r\n", "DELAY", "40"},
    {"PATTERN_NAME=\r\n", "PATTERN_NAME", ""},
    {"RSB=a=b\n", "RSB", "a=b"},
    {"KEY =value\r\n", "KEY ", "value"},
    {"WIDTH= 12 \r\n", "WIDTH", " 12 "},
    {";DELAY=40\r\n", nullptr, nullptr},
    {"NOEQUALS\r\n", nullptr, nullptr},
    {"A=\n", "A", ""},
    {"=\n", nullptr, nullptr},
    {"A=", nullptr, nullptr},
    {"\t\t\t\r\n", nullptr, nullptr},
    {"", nullptr, nullptr},
};

TEST(BrvSplitKeyValue, SplitsKeywordLinesAsTheGrammarSays) {
    for (const SplitCase& c : kSplits) {
        // Filled beforehand so that an empty value has to be written by the call and cannot pass
        // by being untouched.
        std::string key = "old", value = "old";
        const int found = BrvSplitKeyValue(c.line, std::strlen(c.line), key, value);
        if (!c.key) {
            EXPECT_EQ(found, 0) << c.line;
            continue;
        }
        EXPECT_EQ(found, 1) << c.line;
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
    std::string key, value;
    EXPECT_EQ(BrvSplitKeyValue("=x\n", 3, key, value), 1) << "an empty key is a line, matching no keyword";
    EXPECT_EQ(key, "");
}

// Because empty pieces vanish, a piece's index is its place among the filled fields and not its
// column. Spaces do not separate.
TEST(BrvSplitTabs, DropsEmptyPieces) {
    EXPECT_EQ(BrvSplitTabs(u"1\t\t3"), (std::vector<std::u16string>{u"1", u"3"}));
    EXPECT_EQ(BrvSplitTabs(u"\t5\tse.wav\t"), (std::vector<std::u16string>{u"5", u"se.wav"}));
    EXPECT_TRUE(BrvSplitTabs(u"").empty());
    EXPECT_TRUE(BrvSplitTabs(u"\t\t").empty());
    EXPECT_EQ(BrvSplitTabs(u"a b"), (std::vector<std::u16string>{u"a b"}));
}

TEST(BrvValueReaders, GiveTheCConversionsResultsWithinTheText) {
    struct IntCase {
        const char* text;
        int32_t value;
    };
    // Reading stops at the first character that does not fit, so "2.7" gives 2 and "- 1" gives 0.
    // Values too large for 32 bits stop at the nearest limit.
    for (const IntCase& c : {IntCase{"40", 40},
                             {"  -7x", -7},
                             {"+12", 12},
                             {"2.7", 2},
                             {"abc", 0},
                             {"", 0},
                             {"- 1", 0},
                             {"99999999999", 2147483647},
                             {"-99999999999", -2147483647 - 1},
                             {"\t\r\n\v\f 3", 3}}) {
        EXPECT_EQ(BrvParseInt(std::string_view(c.text)), c.value) << c.text;
        const std::string narrow(c.text);
        // The wide overload must agree with the narrow one on the same text.
        EXPECT_EQ(BrvParseInt(std::u16string(narrow.begin(), narrow.end())), c.value) << c.text;
    }
    struct RealCase {
        const char* text;
        float value;
    };
    for (const RealCase& c : {RealCase{"1.5", 1.5f},
                              {" -0.25e1", -2.5f},
                              {"+3", 3.0f},
                              {"12px", 12.0f},
                              {"x", 0.0f},
                              {"+-1", 0.0f},
                              {"", 0.0f}}) {
        EXPECT_EQ(BrvParseReal(c.text), c.value) << c.text;
    }
    // Too large for a float, so it becomes infinity and not the largest finite value.
    EXPECT_TRUE(std::isinf(BrvParseReal("1e300")));
    struct HexCase {
        const char* text;
        std::optional<uint32_t> value;
    };
    // Text without a hex digit gives no value, which differs from 0: "0x" still has its digit 0.
    // "-1" wraps round to all bits set, and "123456789" keeps its low 32 bits, 0x23456789.
    for (const HexCase& c : {HexCase{"80FFFFFF", 0x80FFFFFFu},
                             {"ff00", 0xFF00u},
                             {" 0x1A", 0x1Au},
                             {"0x", 0u},
                             {"-1", 0xFFFFFFFFu},
                             {"123456789", 0x23456789u},
                             {"zz", std::nullopt},
                             {"", std::nullopt}}) {
        EXPECT_EQ(BrvParseHex(c.text), c.value) << c.text;
    }
    EXPECT_EQ(BrvTruncate(2.7f), 2);
    EXPECT_EQ(BrvTruncate(-2.7f), -2);
    // A plain cast of a float outside the int range, or of a NaN, is undefined in C++, so these
    // results have to be chosen by the function.
    EXPECT_EQ(BrvTruncate(1e20f), 2147483647);
    EXPECT_EQ(BrvTruncate(-1e20f), -2147483647 - 1);
    EXPECT_EQ(BrvTruncate(std::nanf("")), 0);
}

TEST(BrvText, NarrowTextIsShiftJisAndNamesStayPlain) {
    EXPECT_EQ(BrvWiden("\x83\x5e\x83\x43\x83\x67\x83\x8b"), u"\u30bf\u30a4\u30c8\u30eb");  // "タイトル"
    // Longer text is cut to the limit and not refused.
    EXPECT_EQ(BrvWiden(std::string(300, 'a')).size(), kBrvMaxTextUnits);
    // A folder inside the name is allowed, as are spaces.
    for (const char16_t* name : {u"se.wav", u"logon/title.asq", u"a b.rss"})
        EXPECT_TRUE(BrvIsPlainName(name));
    // Refused are the empty name, any step to a parent folder even in the middle, and names that
    // start from a root, a drive or a network host.
    for (const char16_t* name :
         {u"", u"../se.wav", u"a/../../b", u"/etc/passwd", u"C:\\se.wav", u"\\\\host\\x"})
        EXPECT_FALSE(BrvIsPlainName(name));
}

}  // namespace
