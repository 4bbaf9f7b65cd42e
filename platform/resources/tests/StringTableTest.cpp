/*
 * Feeds StringTable small texts written in place and then the table that ships with the program.
 * The cases cover escapes, repeated ids, skipped lines and bad UTF-8; the last test needs the
 * build to define the path of the shipped file.
 */
#include "platform/resources/StringTable.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::StringTable;

TEST(StringTable, ReadsLinesAndEscapes) {
    StringTable table;
    table.Parse(
        "# comment\n"
        "17\t\xe3\x83\xad\xe3\x82\xb0\n"  // two Japanese characters
        "407\tfee %d\\nok?\r\n"           // escaped line break, CRLF line end
        "1\ttab\\there \\\\ back\n"
        "\n"
        "300\tfirst\n300\tsecond\n"  // the last text of an id wins
        "65535\tlast id\n");
    struct Case {
        uint32_t id;
        std::u16string text;
    };
    const Case cases[] = {
        {17, u"\u30ed\u30b0"}, {407, u"fee %d\nok?"}, {1, u"tab\there \\ back"},
        {300, u"second"},      {65535, u"last id"},   {2, u""},
    };
    for (const auto& c : cases) EXPECT_EQ(table.Find(c.id), c.text) << c.id;
    // Seven lines hold an entry or a comment, but the ids are five: 300 appears twice and counts
    // once.
    EXPECT_EQ(table.Size(), 5u);
}

TEST(StringTable, MalformedLinesAreSkipped) {
    StringTable table;
    // Most of these lines fail for a reason of their own: letters for digits, no id, no tab, zero,
    // and a five-digit number above the limit. The eleven-digit id is refused by the position of
    // its tab, before it is added up.
    table.Parse(
        "abc\tnot a number\n"
        "\tno id\n"
        "12 no tab\n"
        "0\tid zero\n"
        "65536\ttoo large\n"
        "99999999999\toverflowing\n"
        "5\tkept\n");
    EXPECT_EQ(table.Size(), 1u);
    EXPECT_EQ(table.Find(5), u"kept");
    EXPECT_TRUE(table.Find(0).empty());
}

TEST(StringTable, InvalidUtf8BecomesReplacementCharacters) {
    StringTable table;
    // The literal is split because a hex escape takes in all hex digits that follow, and "b" is
    // one.
    table.Parse(
        "3\ta\xff"
        "b\n");
    EXPECT_EQ(table.Find(3), u"a\uFFFDb");
}

TEST(StringTable, ShippedTableHoldsTheClientTexts) {
    StringTable table;
    ASSERT_TRUE(table.LoadFile(KQ_SHIPPED_STRING_TABLE));
    EXPECT_EQ(table.Find(17),
              u"\u30ed\u30b0\u30a4\u30f3\u30cd\u30fc\u30e0\u307e\u305f\u306f\u30d1\u30b9\u30ef"
              u"\u30fc\u30c9\u304c\u9055\u3044\u307e\u3059");
    EXPECT_EQ(table.Find(475), u"\u90e8\u968a [%s] \u306f\u89e3\u6563\u3057\u307e\u3057\u305f ");
    // An entry is one line of the file, so the break in this text can only come from an escaped
    // one.
    EXPECT_EQ(table.Find(407),
              u"\u4fee\u7406\u306b\u306f %d TS$\u304b\u304b\u308a\u307e\u3059\u3002\n"
              u"\u3088\u308d\u3057\u3044\u3067\u3059\u304b\uff1f");
    // Find answers an absent id and an entry with empty text alike, so this holds for either.
    EXPECT_TRUE(table.Find(538).empty());
}

}  // namespace
