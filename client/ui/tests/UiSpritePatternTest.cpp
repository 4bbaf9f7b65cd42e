/*
 * Tests the registry that turns a sprite window's description into an engine pattern with one
 * sprite per grid cell, and the line shader that is shared in a similar way. A description goes
 * through Register, which fills a SpritePart with the pattern's number, pixel size and scale, or
 * resets it on failure. Most checks compare the engine's sprite count with the count taken at the
 * start, so a leaked or doubly made sprite shows up. Shader checks read the recorded graphics
 * events instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/ui/UiManagerPort.h"
#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiLineShader.h"
#include "client/ui/widgets/UiSpriteWindow.h"

namespace {

// The registry and the line shader outlive a test: each test starts and ends with them empty.
class UiSpritePatternTest : public uitest::UiTest {
  protected:
    UiSpritePatternTest() {
        GetSpritePatternRegistry().Clear();
        // The cell sprites' state block.
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        files.AddFile("STATE/sprite_window.rss", "ALPHABLENDENABLE = TRUE;");
    }
    // This body runs before the base destructors, so patterns and shader are given back while the
    // recording screen still exists.
    ~UiSpritePatternTest() override {
        GetSpritePatternRegistry().Clear();
        ReleaseLineVertexShader();
    }
    // A map of columns x rows cells of 128 x 128, with names for the first `names` cells.
    static SpriteWindowDef Map(uint32_t id, int16_t columns, int16_t rows, int32_t names) {
        // The name count is separate from the grid so that a test can ask for more cells than it
        // names. The first names are cell_a, cell_b and so on; an index past 25 goes on to
        // characters beyond 'z', which are still distinct.
        SpriteWindowDef map;
        map.id = id;
        map.SetSize({128, 128});
        map.SetSourceRect({0, 0, 128, 128});
        map.SetGrid(columns, rows);
        map.SetVectorA({2048.0f, 1536.0f});
        std::vector<std::u16string> frames;
        for (int32_t i = 0; i < names; ++i)
            frames.push_back(u"map/cell_" + std::u16string(1, char16_t(u'a' + i)) + u".dds");
        map.SetFrames(frames);
        return map;
    }
};

TEST_F(UiSpritePatternTest, OneDescriptionMakesOneEnginePatternHoweverOftenItIsRegistered) {
    SpritePatternRegistry& registry = GetSpritePatternRegistry();
    const uint32_t before = sprites->SpriteCount();
    SpritePart first, second;
    // 4 x 3 cells of 128 pixels give 12 sprites and a picture of 512 x 384. With a vector x of
    // 2048, one pixel covers 2048 / 512 = 4 units.
    ASSERT_TRUE(registry.Register(Map(7, 4, 3, 12), first));
    EXPECT_EQ(sprites->SpriteCount(), before + 12) << "one sprite per cell";
    ASSERT_TRUE(registry.Register(Map(7, 4, 3, 12), second));
    EXPECT_EQ(sprites->SpriteCount(), before + 12);
    EXPECT_NE(first.pattern, -1);
    EXPECT_EQ(second.pattern, first.pattern);

    EXPECT_EQ(first.id, 7u);
    EXPECT_EQ(first.size.x, 512);
    EXPECT_EQ(first.size.y, 384);
    EXPECT_EQ(first.scale, 1.0f);
    EXPECT_EQ(first.flags[0], 1);
    EXPECT_EQ(first.flags[1], 1);
    EXPECT_EQ(first.flags[2], 1);
    EXPECT_EQ(first.vector.x, 2048.0f);
    EXPECT_FLOAT_EQ(first.GetUnitsPerPixel(), 4.0f);

    // Drawing by the returned number shows that it names a pattern the engine knows.
    sprites->Draw2DPattern({0, 0}, first.pattern, 0xFFFFFFFF, 0, nullptr);
    ASSERT_FALSE(drawer->Records().empty());
    EXPECT_EQ(drawer->Records().back().kind, QnDraw2DRecord::Kind::Pattern);
}

TEST_F(UiSpritePatternTest, RemovingAndClearingGiveThePatternsBackSoTheyAreMadeAnew) {
    SpritePatternRegistry& registry = GetSpritePatternRegistry();
    const uint32_t before = sprites->SpriteCount();
    SpritePart part;
    ASSERT_TRUE(registry.Register(Map(7, 2, 2, 4), part));
    registry.Remove(99);
    EXPECT_TRUE(registry.Contains(7)) << "an unknown id changes nothing";
    registry.Remove(7);
    EXPECT_FALSE(registry.Contains(7));
    EXPECT_EQ(sprites->SpriteCount(), before) << "the cell sprites went with the pattern";

    // Id 7 can be registered again after its removal. Two patterns are held here so that the clear
    // has more than one to give back.
    ASSERT_TRUE(registry.Register(Map(7, 2, 2, 4), part));
    ASSERT_TRUE(registry.Register(Map(8, 1, 1, 1), part));
    registry.Clear();
    EXPECT_FALSE(registry.Contains(7));
    EXPECT_FALSE(registry.Contains(8));
    EXPECT_EQ(sprites->SpriteCount(), before);
    ASSERT_TRUE(registry.Register(Map(7, 2, 2, 4), part)) << "a new pattern after the clear";
    EXPECT_EQ(sprites->SpriteCount(), before + 4);
}

TEST_F(UiSpritePatternTest, ADescriptionShortOfFrameNamesOrWithAnEscapingNameRegistersNothing) {
    SpritePatternRegistry& registry = GetSpritePatternRegistry();
    const uint32_t before = sprites->SpriteCount();
    SpritePart part;
    // A value other than the reset one, so that the check below can see the reset.
    part.id = 3;
    // The grid has 12 cells but 11 names, so the last cell has no picture and the whole
    // registration fails.
    EXPECT_FALSE(registry.Register(Map(7, 4, 3, 11), part));
    EXPECT_EQ(part.id, 0xFFFFFFFFu) << "the part is reset";
    EXPECT_EQ(part.pattern, -1);
    EXPECT_FALSE(registry.Contains(7));
    EXPECT_EQ(sprites->SpriteCount(), before) << "the sprites made before the missing name are given back";

    SpriteWindowDef escaping = Map(8, 2, 1, 2);
    // The first name is acceptable and the second climbs out of the folder, so one bad name
    // refuses the whole description.
    escaping.SetFrames({u"map/cell_a.dds", u"../../secret.dds"});
    EXPECT_FALSE(registry.Register(escaping, part));
    EXPECT_EQ(registry.CreatePattern(Map(9, 0, 3, 0)), -1) << "no cells";
    EXPECT_EQ(sprites->SpriteCount(), before);
}

// A map file gives cell sizes and grids as any 16-bit values: a whole picture that is empty or larger
// than a picture size holds is refused before any sprite is made, and its reset part answers no units.
TEST_F(UiSpritePatternTest, APictureWhoseWholeSizeIsEmptyOrTooLargeIsRefused) {
    // Whole width is cell width times columns and must fit a signed 16-bit value: 16383 x 2 =
    // 32766 fits, 16384 x 2 = 32768 does not, and 128 x 512 = 65536 would become 0. Two negative
    // factors give a positive product, -128 x -2 = 256, so looking at the product alone would not
    // refuse them.
    struct Case {
        const char* what;
        int16_t cellWidth, columns, rows;
        bool registered;
        int16_t width;
    } cases[] = {
        {"the widest that fits", 16383, 2, 1, true, 32766},
        {"one pixel wider", 16384, 2, 1, false, 0},
        {"a width that wraps to 0 in 16 bits", 128, 512, 1, false, 0},
        {"cells without width", 0, 2, 1, false, 0},
        {"negative cells and columns", -128, -2, 1, false, 0},
        {"negative columns and rows", 128, -2, -1, false, 0},
    };
    SpritePatternRegistry& registry = GetSpritePatternRegistry();
    const uint32_t before = sprites->SpriteCount();
    uint32_t id = 20;
    for (const Case& c : cases) {
        // A fresh id per case keeps an earlier registration from answering for a later one. A
        // negative cell count, such as -2 x 1, asks for no names.
        SpriteWindowDef map = Map(++id, c.columns, c.rows, std::max(0, int32_t(c.columns) * c.rows));
        map.SetSize({c.cellWidth, 128});
        SpritePart part;
        EXPECT_EQ(registry.Register(map, part), c.registered) << c.what;
        EXPECT_EQ(registry.Contains(id), c.registered) << c.what;
        EXPECT_EQ(part.size.x, c.width) << c.what;
        // A refused part has width 0, so the division is made for registered cases alone.
        EXPECT_FLOAT_EQ(part.GetUnitsPerPixel(), c.registered ? 2048.0f / c.width : 0.0f) << c.what;
        if (!c.registered) {
            EXPECT_EQ(sprites->SpriteCount(), before) << c.what << ": no sprite left";
        }
        // Gives back the sprites of a registered case, which would otherwise count against the
        // next one. For a refused id it does nothing.
        registry.Remove(id);
    }
}

TEST_F(UiSpritePatternTest, ADescriptionCopiesEveryFieldAndAnswersFrameNamesByIndex) {
    SpriteWindowDef map = Map(7, 2, 1, 2);
    map.SetName(u"Harbour");
    map.SetFloatParam(0.5f);
    map.SetVectorB({1.0f, 2.0f});
    map.extraId = 44;
    SpriteWindowDef copy;
    copy.Assign(map);
    EXPECT_EQ(copy.id, 7u);
    EXPECT_EQ(copy.GetName(), u"Harbour");
    EXPECT_EQ(copy.GetFloatParam(), 0.5f);
    EXPECT_EQ(copy.GetVectorB().y, 2.0f);
    EXPECT_EQ(copy.extraId, 44u);
    EXPECT_EQ(copy.GetFrameCount(), 2);
    EXPECT_EQ(copy.GetCellWidth(), 128);
    std::u16string name;
    EXPECT_TRUE(copy.GetFrameName(name, 1));
    EXPECT_EQ(name, u"map/cell_b.dds");
    // Two names have indices 0 and 1, so index 2 is the first one refused.
    EXPECT_FALSE(copy.GetFrameName(name, 2));
}

TEST_F(UiSpritePatternTest, TheLineShaderIsMadeOnceUntilReleased) {
    // Nothing is remembered from this failure: the same call succeeds once the path and file
    // exist.
    EXPECT_EQ(GetLineVertexShader(), nullptr) << "no shader file yet";
    paths.SetPath(QnPathSlot::Shader, u"SHADER", -1);
    files.AddFile("SHADER/line.vso", "void main() {}");
    tagQN_SHADER* shader = GetLineVertexShader();
    ASSERT_NE(shader, nullptr) << "a failed creation is tried again";
    EXPECT_EQ(GetLineVertexShader(), shader);
    // Counts creations of this shader in the event log, since equal pointers alone would not show
    // whether a second one had been made.
    auto created = [&] {
        size_t n = 0;
        for (const QnGraphicsEvent& e : graphics->Events())
            if (e.kind == QnGraphicsEvent::Kind::Create && e.type == "shader" && e.name == u"line.vso") ++n;
        return n;
    };
    EXPECT_EQ(created(), 1u);
    ReleaseLineVertexShader();
    ASSERT_NE(GetLineVertexShader(), nullptr);
    EXPECT_EQ(created(), 2u) << "a new one after the release";
}

TEST_F(UiSpritePatternTest, TheHubsUiPortHandsOutAndReleasesTheSameLineShader) {
    paths.SetPath(QnPathSlot::Shader, u"SHADER", -1);
    files.AddFile("SHADER/line.vso", "void main() {}");
    UiManagerPort port;
    tagQN_SHADER* shader = port.GetLineVertexShader();
    ASSERT_NE(shader, nullptr);
    // The port and the free function share one shader, so releasing through either ends it for
    // both.
    EXPECT_EQ(GetLineVertexShader(), shader);
    port.ReleaseLineVertexShader();
    bool deleted = false;
    for (const QnGraphicsEvent& e : graphics->Events())
        if (e.kind == QnGraphicsEvent::Kind::Delete && e.type == "shader") deleted = true;
    EXPECT_TRUE(deleted);
}

}  // namespace
