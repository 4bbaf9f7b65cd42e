/*
 * Checks the conversions between UTF-8 and UTF-16 with tables of text pairs: valid text must
 * survive both ways, while broken input must turn into U+FFFD.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf8, ConvertsBothWays) {
    struct Case {
        std::u16string wide;
        std::string utf8;
    };
    const Case kCases[] = {
        {u"", ""},
        {u"abc", "abc"},
        {u"\u00e9", "\xc3\xa9"},
        {u"\u3042", "\xe3\x81\x82"},
        {u"\U0001F600", "\xf0\x9f\x98\x80"},
        {u"\uffff", "\xef\xbf\xbf"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Utf16ToUtf8(c.wide), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.wide) << c.utf8;
    }
}

TEST(Utf8, LoneSurrogatesBecomeReplacements) {
    EXPECT_EQ(Utf16ToUtf8(u"a\xd800"), "a\xef\xbf\xbd");
    EXPECT_EQ(Utf16ToUtf8(u"\xdc00z"), "\xef\xbf\xbdz");
}

TEST(Utf8, MalformedInputBecomesReplacements) {
    struct Case {
        std::string utf8;
        std::u16string wide;
    };
    // Two literals are split before "a" and "b" because a hex escape takes every hex digit after
    // it, so "\x81a" would read as one escape.
    const Case kCases[] = {
        {"\x80", u"\ufffd"},      // continuation without lead
        {"\xe3\x81", u"\ufffd"},  // cut short at the end
        {"\xe3\x81"
         "a",
         u"\ufffda"},                     // cut short before an ASCII byte
        {"\xc0\xaf", u"\ufffd"},          // overlong
        {"\xed\xa0\x80", u"\ufffd"},      // an encoded surrogate
        {"\xf4\x90\x80\x80", u"\ufffd"},  // beyond U+10FFFF
        {"\xff"
         "b",
         u"\ufffdb"},
    };
    // The failure output gives the byte count, since the bytes themselves are not valid UTF-8.
    for (const auto& c : kCases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.wide) << c.utf8.size();
}

}  // namespace
}  // namespace platform
