/*
 * Runs ReadTerrainColourFile on text written to a temporary folder and checks the places a line
 * can end up: the shared colour table, the manager's ambient and diffuse colours, and the captured
 * output. What a line means depends on its place among the lines that count: the first 16 fill the
 * table, the next is ambient, the next diffuse. The table outlives a test, so the fixture turns it
 * white before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/world/terrain/TerrainColourFile.h"
#include "client/world/terrain/TerrainColourTable.h"
#include "client/world/terrain/TerrainManager.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TerrainColourFiles.h"

namespace {

using testsupport::TerrainColourLine;

class TerrainColourFileTest : public testing::Test {
  protected:
    TerrainColourFileTest() { TerrainColours().fill(0xFFFFFFFF); }
    ~TerrainColourFileTest() override { TerrainColours().fill(0xFFFFFFFF); }

    int Read(const std::string& text, TerrainManager* manager = nullptr) {
        folder.Write(kTerrainColourFileName, text);
        return ReadTerrainColourFile((folder / kTerrainColourFileName).c_str(), manager);
    }

    testsupport::TempFolder folder;
    testsupport::OutputCapture output;
};

void ExpectColour(const tagQN_4DVECTOR& colour, float r, float g, float b) {
    EXPECT_FLOAT_EQ(colour.x, r);
    EXPECT_FLOAT_EQ(colour.y, g);
    EXPECT_FLOAT_EQ(colour.z, b);
    EXPECT_FLOAT_EQ(colour.w, 1.0f);
}

TEST_F(TerrainColourFileTest, SixteenColoursThenAmbientThenDiffuse) {
    std::vector<TerrainColourLine> lines;
    for (long n = 0; n < 16; ++n) lines.push_back({n, 2 * n, 255 - n});
    lines.push_back({255, 0, 51});     // ambient
    lines.push_back({255, 255, 255});  // diffuse
    lines.push_back({1, 1, 1});        // ignored
    TerrainManager manager;
    ASSERT_EQ(Read(testsupport::WriteTerrainColourFile(lines), &manager), 1);
    for (std::uint32_t n = 0; n < 16; ++n)
        EXPECT_EQ(TerrainColours()[n], 0xFF000000u | n << 16 | (2 * n) << 8 | (255 - n)) << n;
    // The seventeenth line went to the ambient colour, not into entry 16.
    EXPECT_EQ(TerrainColours()[16], 0xFFFFFFFFu);
    ExpectColour(manager.TerrainAmbient(), 1.0f, 0.0f, 0.2f);
    ExpectColour(manager.TerrainDiffuse(), 1.0f, 1.0f, 1.0f);
}

TEST_F(TerrainColourFileTest, WithoutAManagerTheMaterialLinesAreCountedOnly) {
    std::vector<TerrainColourLine> lines(18, TerrainColourLine{1, 2, 3});
    EXPECT_EQ(Read(testsupport::WriteTerrainColourFile(lines)), 1);
    EXPECT_EQ(TerrainColours()[15], 0xFF010203u);
    EXPECT_EQ(TerrainColours()[16], 0xFFFFFFFFu);
}

TEST_F(TerrainColourFileTest, FiveLinesChangeFiveEntries) {
    TerrainManager manager;
    ASSERT_EQ(
        Read(testsupport::WriteTerrainColourFile(std::vector<TerrainColourLine>(5, {0, 0, 0})), &manager), 1);
    for (int n = 0; n < 5; ++n) EXPECT_EQ(TerrainColours()[n], 0xFF000000u) << n;
    for (int n = 5; n < 17; ++n) EXPECT_EQ(TerrainColours()[n], 0xFFFFFFFFu) << n;
    ExpectColour(manager.TerrainAmbient(), 1.0f, 1.0f, 1.0f);
    // A diffuse colour that was read has w = 1; the 0 shows that no line reached it.
    EXPECT_FLOAT_EQ(manager.TerrainDiffuse().w, 0.0f);
}

// Files written by hand: the fields as C numbers, comments and short lines that do not count.
TEST_F(TerrainColourFileTest, FieldsAreCNumbersAndOnlyUsedLinesCount) {
    struct Case {
        const char* text;
        std::uint32_t entry0;
        std::uint32_t entry1;
    };
    // Numbers for the table keep their low byte: 0x1FF gives FF and -1 gives FF. A leading 0 means
    // octal, so 010 is 8. Text without a number is 0, and text after a number is dropped. The
    // quoted "1,2" is one field and reads as 1, which makes 3 and 4 the green and blue. A last
    // line without a newline still counts.
    const Case cases[] = {
        {"255,128,0\n", 0xFFFF8000, 0xFFFFFFFF},
        {"0x1FF,0,0\n", 0xFFFF0000, 0xFFFFFFFF},
        {"  010, 0x10 ,16\n", 0xFF081010, 0xFFFFFFFF},
        {"# 1,2,3\n1,2\n\n7,8,9\n", 0xFF070809, 0xFFFFFFFF},
        {"\"1,2\",3,4,5\n6,7,8\n", 0xFF010304, 0xFF060708},
        {"red,-1,9 apples,ignored\r\n", 0xFF00FF09, 0xFFFFFFFF},
        {"1,2,3\n4,5,6", 0xFF010203, 0xFF040506},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TerrainColours().fill(0xFFFFFFFF);
        ASSERT_EQ(Read(c.text), 1);
        EXPECT_EQ(TerrainColours()[0], c.entry0);
        EXPECT_EQ(TerrainColours()[1], c.entry1);
        EXPECT_EQ(TerrainColours()[2], 0xFFFFFFFFu);
    }
}

TEST_F(TerrainColourFileTest, NegativeMaterialValuesWrap) {
    std::string text;
    for (int n = 0; n < 16; ++n) text += "0,0,0\n";
    text += "0,0,0\n-1,0,510\n";
    TerrainManager manager;
    ASSERT_EQ(Read(text, &manager), 1);
    // No low byte is taken here: -1 wraps to 4294967295 before the division by 255, and 510 gives
    // 2, above the usual 1.
    ExpectColour(manager.TerrainDiffuse(), 4294967295.0f / 255.0f, 0.0f, 2.0f);
}

TEST_F(TerrainColourFileTest, EveryLineIsEchoed) {
    output.Take();
    ASSERT_EQ(Read("# colours\n\n1,2\n3,4,5\r\n"), 1);
    // Comment, empty and short lines are echoed as well, each without its line end, the carriage
    // return included.
    EXPECT_EQ(output.Take(),
              "read string : # colours\nread string : \nread string : 1,2\nread string : 3,4,5\n");
}

TEST_F(TerrainColourFileTest, ALineOverTheLimitEndsTheFile) {
    const std::string longest(250, ' ');  // with its colour, 255 characters
    // 250 blanks and five characters make 255, which is read. 251 blanks make 256, and there
    // reading stops, with 1 still the answer; 4,4,4 is not even echoed.
    ASSERT_EQ(Read("1,1,1\n" + longest + "2,2,2\n" + std::string(251, ' ') + "3,3,3\n4,4,4\n"), 1);
    EXPECT_EQ(TerrainColours()[0], 0xFF010101u);
    EXPECT_EQ(TerrainColours()[1], 0xFF020202u);
    EXPECT_EQ(TerrainColours()[2], 0xFFFFFFFFu);
    EXPECT_EQ(output.Take().find("4,4,4"), std::string::npos);
}

TEST_F(TerrainColourFileTest, AMissingFileAnswersZeroAndChangesNothing) {
    TerrainManager manager;
    EXPECT_EQ(ReadTerrainColourFile((folder / "absent.dat").c_str(), &manager), 0);
    for (std::uint32_t colour : TerrainColours()) EXPECT_EQ(colour, 0xFFFFFFFFu);
    ExpectColour(manager.TerrainAmbient(), 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(output.Take(), "");
}

}  // namespace
