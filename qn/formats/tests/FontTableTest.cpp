/*
 * Checks the text form of a font table in both directions: lines with comments, tabs, indents and
 * a CR LF ending become fonts and symbols in file order and survive being written and parsed
 * again, while one bad line makes the whole parse answer nothing.
 */
#include "qn/formats/FontTable.h"

#include <gtest/gtest.h>

namespace {

TEST(FontTableTest, FontsAndSymbolsRead) {
    const auto table = ParseFontTable(
        "# the game's fonts\n"
        "font default VL-Gothic-Regular.ttf 16\n"
        "  font 2\t/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf 12  # the UI's\n"
        "\n"
        "symbol 4 131 mapsymbol_base.dds\r\n");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->fonts.size(), 2u);
    EXPECT_EQ(table->fonts[0], (QnFontTable::Font{QnFontTable::kDefault, "VL-Gothic-Regular.ttf", 16}));
    EXPECT_EQ(table->fonts[1].number, 2);
    EXPECT_EQ(table->fonts[1].pixelSize, 12u);
    ASSERT_EQ(table->symbols.size(), 1u);
    EXPECT_EQ(table->symbols[0], (QnFontTable::Symbol{4, 131, "mapsymbol_base.dds"}));
    const auto again = ParseFontTable(WriteFontTable(*table));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->fonts, table->fonts);
    EXPECT_EQ(again->symbols, table->symbols);
}

// Sizes 3 and 300 are refused where 12 and 16 read above, and so are font number 256, a missing
// field and an extra one.
TEST(FontTableTest, BadLinesAreRefusedWhole) {
    const char* bad[] = {
        "font default face.ttf",   "font 256 face.ttf 16", "font 2 face.ttf 3",
        "font 2 face.ttf 300",     "font x face.ttf 16",   "symbol 4 131",
        "symbol 4 0x110000 a.dds", "glyph 4 131 a.dds",    "font default face.ttf 16 17",
    };
    for (const char* text : bad) EXPECT_FALSE(ParseFontTable(text)) << text;
}

}  // namespace
