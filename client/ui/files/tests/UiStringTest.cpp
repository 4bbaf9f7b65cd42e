/*
 * Checks the splitting of text into a list and that CUiString works through the members of its
 * engine base class. The split cases run from a table that includes empty text, text of separators
 * alone and null.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "client/ui/files/UiString.h"

namespace {

using Pieces = std::list<std::u16string>;

TEST(UiStringTest, SplittingDropsEmptyPiecesAndAppends) {
    const struct {
        const char16_t* text;
        char16_t separator;
        Pieces pieces;
    } cases[] = {
        {u"a,b,c", u',', {u"a", u"b", u"c"}},
        {u",a,,b,", u',', {u"a", u"b"}},
        {u"", u',', {}},
        {u",,,", u',', {}},
        {u"abc", u',', {u"abc"}},
        {u"one two", u' ', {u"one", u"two"}},
        {u"%name|さん", u'|', {u"%name", u"さん"}},
        {nullptr, u',', {}},
    };
    for (const auto& c : cases) {
        // The list starts with one entry, so a split that cleared it or put pieces in front would
        // fail each case, even those that expect no pieces.
        Pieces pieces = {u"kept"};
        UiSplitString(c.text, pieces, c.separator);
        Pieces expected = c.pieces;
        expected.push_front(u"kept");
        EXPECT_EQ(pieces, expected);
    }
}

TEST(UiStringTest, AUiStringIsTheEngineString) {
    CUiString text(u"abc");
    text += u"d";
    EXPECT_EQ(text.str(), u"abcd");
    EXPECT_TRUE(CUiString().IsEmpty());
}

}  // namespace
