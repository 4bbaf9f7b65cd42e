/*
 * Runs the string, code page, tokenizer and keyword helpers over short inputs and compares the
 * results with exact expected values. Where one rule has several cases, the inputs sit in a table
 * of structs and one test loops over it, printing the row's text through Narrow when it fails. The
 * tests share no mutable state, so they can run in any order and a row can be added without
 * touching the others.
 */
#include "qn/string/QnString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "qn/string/QnCodePage.h"
#include "qn/string/QnKeyword.h"
#include "qn/string/QnToken.h"
#include "tests/support/Text.h"

namespace {

using testsupport::Narrow;

TEST(QnString, BuildsComparesAndEdits) {
    // The count cuts the literal: 6 units of "Motion_Human_M" leave "Motion".
    tagQN_STRING s(u"Motion_Human_M", 6);
    EXPECT_EQ(s, tagQN_STRING(u"Motion"));
    s += u"_Walk";
    s += u'!';
    EXPECT_EQ(s.str(), u"Motion_Walk!");
    EXPECT_EQ((tagQN_STRING(u"HUMAN_M_RUN") - tagQN_STRING(u"HUMAN_M_")).str(), u"RUN");
    // Subtraction removes the first occurrence and keeps later ones: "abcabc" loses its first "bc"
    // and becomes "aabc". Text that does not occur leaves the string unchanged.
    EXPECT_EQ((tagQN_STRING(u"abcabc") - tagQN_STRING(u"bc")).str(), u"aabc");
    EXPECT_EQ((tagQN_STRING(u"abc") - tagQN_STRING(u"x")).str(), u"abc");
    EXPECT_EQ(tagQN_STRING(static_cast<const char16_t*>(nullptr)).Length(), 0u);
    EXPECT_EQ(tagQN_STRING(u"chest.Det").Upper().str(), u"CHEST.DET");
    EXPECT_EQ(tagQN_STRING(u"\uff41b").Upper().str(), u"\uff41B") << "ASCII letters only";
    s.Release();
    EXPECT_TRUE(s.IsEmpty());

    // Ordering by code unit: U+FF21 sorts after U+3042 although UTF-8 byte order would agree, and
    // "B" before "a".
    std::map<tagQN_STRING, int> sorted{{u"a", 1}, {u"B", 2}, {u"\uff21", 3}, {u"\u3042", 4}};
    std::u16string order;
    for (const auto& [key, value] : sorted) order += key.str();
    EXPECT_EQ(order, u"Ba\u3042\uff21");
}

struct NumberCase {
    const char16_t* text;
    int radix;
    uint32_t dword;
    int32_t longValue;
    bool isNumber;
};

// Dword wraps negative values modulo 2^32 (-1 gives 0xFFFFFFFF, -2147483649 gives 0x7FFFFFFF) but
// stops at 0xFFFFFFFF above its range, while Long stops at its limit in both directions. Both read
// a leading number and ignore the rest, so "12abc" gives 12. isNumber is stricter and takes no
// radix: a sign may stand in front, but a leading space or a letter makes it false, even for valid
// hex.
const NumberCase kNumbers[] = {
    {u"1234", 10, 1234, 1234, true},
    {u"  42", 10, 42, 42, false},
    {u"-1", 10, 0xFFFFFFFF, -1, true},
    {u"+7", 10, 7, 7, true},
    {u"12abc", 10, 12, 12, false},
    {u"abc", 10, 0, 0, false},
    {u"", 10, 0, 0, false},
    {u"-", 10, 0, 0, false},
    {u"- 5", 10, 0, 0, false},
    {u"4294967295", 10, 0xFFFFFFFF, INT32_MAX, true},
    {u"4294967296", 10, 0xFFFFFFFF, INT32_MAX, true},
    {u"-2147483648", 10, 0x80000000, INT32_MIN, true},
    {u"-2147483649", 10, 0x7FFFFFFF, INT32_MIN, true},
    {u"ff", 16, 255, 255, false},
    {u"0x1F", 16, 31, 31, false},
    {u"0x1F", 0, 31, 31, false},
    {u"\uff11", 10, 0, 0, false},  // a full-width digit is no number
};

TEST(QnString, NumberConversions) {
    for (const NumberCase& c : kNumbers) {
        const tagQN_STRING s(c.text);
        EXPECT_EQ(s.Dword(c.radix), c.dword) << Narrow(c.text);
        EXPECT_EQ(s.Long(c.radix), c.longValue) << Narrow(c.text);
        EXPECT_EQ(s.IsNumber(), c.isNumber) << Narrow(c.text);
    }
    EXPECT_FLOAT_EQ(tagQN_STRING(u"2.5e1x").Float(), 25.0f);
    EXPECT_DOUBLE_EQ(tagQN_STRING(u"nope").Double(), 0.0);
}

struct MatchCase {
    const char16_t* text;
    const char16_t* pattern;
    bool matches;
};

// The pattern must cover the whole text and case counts. A "?" needs exactly one character, so
// "a?c" rejects "ac". For "aaab" the first "*" may be empty while the second has to stretch over
// "aa" before the "b" fits.
const MatchCase kMatches[] = {
    {u"BODY_LOF_01", u"*_LOF*", true},
    {u"BODY_LOF_01", u"*_lof*", false},
    {u"HUMAN_M_RUN", u"HUMAN_M_*", true},
    {u"HUMAN_F_RUN", u"HUMAN_M_*", false},
    {u"abc", u"a?c", true},
    {u"ac", u"a?c", false},
    {u"aaab", u"*a*b", true},
    {u"", u"*", true},
    {u"x", u"", false},
};

TEST(QnString, WildcardMatch) {
    for (const MatchCase& c : kMatches) {
        EXPECT_EQ(tagQN_STRING(c.text).Match(c.pattern), c.matches)
            << Narrow(c.text) << " ~ " << Narrow(c.pattern);
    }
}

TEST(QnString, FormatsWithTheWideConventions) {
    struct {
        std::u16string expected;
        tagQN_STRING actual;
    } cases[] = {
        {u"name=\u30c6\u30b9\u30c8 7", {}},
        {u"18446744073709551615 -9223372036854775807", {}},
        {u"-5 4294967291 ff 00ab 000042 0.5 |  3.14|", {}},
        {u"100% narrow", {}},
    };
    // The results are filled in by index, so these calls must stay in the order of the table
    // above. %s takes UTF-16 text and %S narrow text.
    cases[0].actual.swprintf(u"name=%s %d", u"\u30c6\u30b9\u30c8", 7);
    cases[1].actual.swprintf(u"%I64u %I64d", UINT64_MAX, -INT64_MAX);
    // The same -5 is printed twice: as %d it is -5, as %u it is 4294967296 - 5 = 4294967291.
    cases[2].actual.swprintf(u"%d %u %x %04x %06d %.1f |%6.2f|", -5, -5, 255, 0xAB, 42, 0.5, 3.14159);
    cases[3].actual.swprintf(u"%d%% %S", 100, "narrow");
    for (const auto& c : cases) EXPECT_EQ(c.actual.str(), c.expected);
}

TEST(QnCodePage, JapaneseRoundTripThroughCodePage932) {
    // Five double-byte characters and three ASCII ones make 13 bytes but 8 wide units. The second
    // byte of the fourth character is 0x5C, the code of a backslash, so a conversion that looked
    // at single bytes would split it.
    const char* sjis = "\x83\x65\x83\x58\x83\x67\x95\x5c\x8e\xa6 ok";  // "テスト表示 ok"
    char16_t wide[260];
    EXPECT_EQ(QnMultiByteToWide(sjis, wide, 260), 8u);
    EXPECT_EQ(std::u16string(wide), u"\u30c6\u30b9\u30c8\u8868\u793a ok");
    char back[260];
    EXPECT_EQ(QnWideToMultiByte(wide, back, 260), 13u);
    EXPECT_STREQ(back, sjis);
    EXPECT_EQ(tagQN_STRING::FromMultiByte(sjis).ToMultiByte(), sjis);
}

TEST(QnCodePage, BoundedBuffersAreTerminatedAndKeepCharactersWhole) {
    char16_t wide[3];
    // Three units hold two characters and the terminator; the returned count leaves the terminator
    // out.
    EXPECT_EQ(QnMultiByteToWide("\x83\x65\x83\x58\x83\x67", wide, 3), 2u);
    EXPECT_EQ(std::u16string(wide), u"\u30c6\u30b9");
    char narrow[6];
    std::memset(narrow, 'x', sizeof narrow);
    // One byte for "a" and four for two characters make 5, and the terminator takes the sixth.
    // Half of a third character is not written.
    EXPECT_EQ(QnWideToMultiByte(u"a\u30c6\u30b9\u30c8", narrow, 6), 5u)
        << "the third double-byte character does not fit";
    // The explicit length makes the comparison include the terminator, which shows that the filler
    // byte was overwritten.
    EXPECT_EQ(std::string(narrow, 6), std::string("a\x83\x65\x83\x58\0", 6));
    // The character is a surrogate pair of two units, yet a single "?" replaces it.
    EXPECT_EQ(QnWideToMultiByte(u"\U0001F600", narrow, 6), 1u) << "no look-alike for a missing character";
    EXPECT_STREQ(narrow, "?");
    EXPECT_TRUE(QnIsLeadByte(0x81));
    EXPECT_TRUE(QnIsLeadByte(0xFC));
    EXPECT_FALSE(QnIsLeadByte(0xA0));
    EXPECT_FALSE(QnIsLeadByte('\\'));
}

struct TokenCase {
    const char16_t* line;
    const char16_t* separators;
    const char16_t* delimiters;
    std::vector<std::u16string> tokens;
};

// Delimiters come as pairs of an opening and a closing character, so "[]\"\"" names two kinds.
// Separators inside a delimited token belong to it, and an unclosed one runs to the end of the
// line. Quotes in the middle of a token are plain text, as in the "Release" row. Runs of
// separators give no empty tokens.
const TokenCase kTokens[] = {
    {u"WindowMode=1", u"=", u"\"\"", {u"WindowMode", u"1"}},
    {u"name=\"a=b c\"", u"=", u"\"\"", {u"name", u"a=b c"}},
    {u"[Topic One], page01.hbd\r", u", \t\r", u"[]\"\"", {u"Topic One", u"page01.hbd"}},
    {u"  ,,a,,b,  ", u", ", u"", {u"a", u"b"}},
    {u"2026/12/21", u"/", u"\"\"", {u"2026", u"12", u"21"}},
    {u"2026/12/21\tRelease \"notes\"", u"\t", u"\"\"", {u"2026/12/21", u"Release \"notes\""}},
    {u"\"open to the end", u",", u"\"\"", {u"open to the end"}},
    {u"", u",", u"", {}},
};

TEST(QnExtractToken, SplitsLinesAsTheListReadersNeed) {
    for (const TokenCase& c : kTokens) {
        std::vector<std::u16string> got;
        char16_t token[256];
        // The call returns where to resume, or null once no token is left, and that null ends the
        // loop before the stale buffer is stored again.
        for (const char16_t* at = c.line;
             (at = QnExtractToken(at, c.separators, c.delimiters, token, 256));) {
            got.emplace_back(token);
        }
        EXPECT_EQ(got, c.tokens) << Narrow(c.line);
    }
}

TEST(QnExtractToken, ALongTokenIsCutButSkippedWhole) {
    const std::u16string line = std::u16string(300, u'x') + u",next";
    char16_t token[8];
    // Room for 8 units keeps 7 and the terminator, but the returned position lies past all 300, so
    // the next call reads "next" and not more of the same token.
    const char16_t* at = QnExtractToken(line.c_str(), u",", u"", token, 8);
    EXPECT_EQ(std::u16string(token), u"xxxxxxx");
    at = QnExtractToken(at, u",", u"", token, 8);
    EXPECT_EQ(std::u16string(token), u"next");
    EXPECT_EQ(QnExtractToken(at, u",", u"", token, 8), nullptr);
    EXPECT_EQ(QnExtractToken(nullptr, u",", u"", token, 8), nullptr);
}

TEST(CQnKeyword, KeywordPartsAreWholeListedWordsBetweenTheDelimiters) {
    const struct {
        const char16_t* name;
        const char16_t* except;
        const char16_t* keywords;
    } cases[] = {
        {u"hull_LOF", u"hull", u"LOF"},
        {u"body_LOF_2", u"body_2", u"LOF"},
        {u"glass_ADD_ALPHA", u"glass", u"ALPHA_ADD"},
        {u"hull_LOFT", u"hull_LOFT", u""},  // not a whole keyword
        {u"hull_lof", u"hull_lof", u""},    // keywords are upper case
        {u"LOF", u"LOF", u""},              // no opening delimiter
        {u"a__LOF", u"a_", u"LOF"},
    };
    // Removing a keyword also removes the delimiter before it, while the one after it stays:
    // "body_LOF_2" becomes "body_2". The joined keywords need not follow the order in the name,
    // since "glass_ADD_ALPHA" gives "ALPHA_ADD".
    for (const auto& c : cases) {
        EXPECT_EQ(CQnKeyword::ExceptKeyword(c.name, u"_", u"_"), c.except) << Narrow(c.name);
        EXPECT_EQ(CQnKeyword::ConstructKeywordString(CQnKeyword::KeywordsOf(c.name, u"_", u"_"), u"_"),
                  c.keywords)
            << Narrow(c.name);
    }
    // A name of 300 characters comes back cut to 259.
    EXPECT_EQ(CQnKeyword::ExceptKeyword(std::u16string(300, u'x'), u"_", u"_").size(), 259u);
}

}  // namespace
