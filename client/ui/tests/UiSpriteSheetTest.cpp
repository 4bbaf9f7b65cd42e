/*
 * Tests sprite sheets from their file bytes to the drawn records, and the registry that holds them
 * by name. Most sheets are built in memory, written with UiWriteSpriteSheetFile and loaded back,
 * so writer and loader are checked together; one file is written by hand to pin the format itself.
 * Loading also makes the engine sprites, which the sheet gives back when it is destroyed. Drawing
 * tests note the record count first and look at what was added after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/files/UiSpriteSheet.h"
#include "client/ui/files/UiSpriteSheetRegistry.h"
#include "client/ui/tests/UiTestFixture.h"

namespace {

// The source is 32 x 32 pixels, which is also the tile size when a box is tiled. The default
// texture name is one the loader accepts.
UiSheetSprite Sprite(uint32_t kind, int16_t boxX, int16_t boxY, int16_t boxWidth, int16_t boxHeight,
                     std::u16string texture = uitest::kTexture) {
    UiSheetSprite e;
    e.texture = std::move(texture);
    e.textureWidth = e.textureHeight = 64;
    e.sourceWidth = e.sourceHeight = 32;
    e.boxX = boxX;
    e.boxY = boxY;
    e.boxWidth = boxWidth;
    e.boxHeight = boxHeight;
    e.colour = 0xFF808080;
    e.kind = kind;
    e.label = u"part";
    return e;
}

class UiSpriteSheetTest : public uitest::UiTest {
  protected:
    // The registry is a single shared instance, so it is destroyed here to keep one test's sheets
    // out of the next, and while the screen still exists.
    ~UiSpriteSheetTest() override { CUiSpriteSheetRegistry::DestroyInstance(); }

    // The path is the same for all loads, so a later load in a test reads the bytes given last.
    bool Load(CUiSpriteSheet& sheet, const std::vector<uint8_t>& bytes) {
        files.AddFile("sheet.sbd", bytes);
        return CUiSpriteSheetLoader().Load(sheet, u"sheet.sbd");
    }
    // A sheet of the elements, through the file.
    std::unique_ptr<CUiSpriteSheet> Loaded(std::vector<UiSheetSprite> elements,
                                           std::vector<UiSheetText> texts = {}) {
        CUiSpriteSheet written;
        written.name = u"Sheet";
        written.sprites = std::move(elements);
        written.texts = std::move(texts);
        auto sheet = std::make_unique<CUiSpriteSheet>();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function has to return a sheet.
        EXPECT_TRUE(Load(*sheet, UiWriteSpriteSheetFile(written)));
        return sheet;
    }
    // Copies the records, so the result stays valid when later draws add to the drawer's list.
    std::vector<QnDraw2DRecord> Records(QnDraw2DRecord::Kind kind, size_t from) const {
        std::vector<QnDraw2DRecord> found;
        for (size_t i = from; i < drawer->Records().size(); ++i)
            if (drawer->Records()[i].kind == kind) found.push_back(drawer->Records()[i]);
        return found;
    }
};

TEST_F(UiSpriteSheetTest, AHandWrittenFileReadsAndOurWriterWritesItAgain) {
    // Numbers are stored high byte first, so 0xFF 0xF6 is -10, while the characters of names and
    // texts go low byte first. A string's first byte is 0x80 plus its length, which makes 0x80 the
    // empty string.
    const std::vector<uint8_t> bytes = {
        0x82, 'S',  'L',  0,    0,    0,   1,                       // magic, version
        0x82, 'P',  0,    'l',  0,                                  // name "Pl"
        0,    0,    0,    1,                                        // one sprite
        0x81, 'a',  0,                                              // texture "a"
        0,    64,   0,    32,   0,    1,   0, 2,  0, 16, 0, 8,      // texture size, source
        0xFF, 0xF6, 0,    10,   0,    100, 0, 50,                   // box: -10, 10, 100, 50
        0xFF, 0x11, 0x22, 0x33, 0,    0,   0, 1,  0, 0,  0, 1,      // colour, flags, kind 1
        0x80,                                                       // no label
        0,    0,    0,    1,                                        // one text
        0x82, 'O',  0,    'K',  0,    0,   5, 0,  6, 0,  2, 0, 12,  // "OK" at (5, 6), font 2, size 12
        0xFF, 0xFF, 0xFF, 0xFF, 0x81, 'x', 0,                       // white, label "x"
        9,    9};                                                   // ignored
    CUiSpriteSheet sheet;
    ASSERT_TRUE(Load(sheet, bytes));
    EXPECT_EQ(sheet.name, u"Pl");
    ASSERT_EQ(sheet.sprites.size(), 1u);
    const UiSheetSprite& s = sheet.sprites[0];
    EXPECT_EQ(s.texture, u"a");
    EXPECT_EQ(s.textureHeight, 32);
    EXPECT_EQ(s.sourceWidth, 16);
    EXPECT_EQ(s.boxX, -10);
    EXPECT_EQ(s.colour, 0xFF112233u);
    EXPECT_EQ(s.kind, 1u);
    EXPECT_GE(s.sprite, 0) << "made as it was read";
    ASSERT_EQ(sheet.texts.size(), 1u);
    EXPECT_EQ(sheet.texts[0].text, u"OK");
    EXPECT_EQ(sheet.texts[0].fontSize, 12);
    EXPECT_EQ(sheet.texts[0].label, u"x");
    // The written file must match byte for byte except for the two trailing bytes, which the
    // loader skips and the sheet doesn't keep.
    EXPECT_EQ(UiWriteSpriteSheetFile(sheet), std::vector<uint8_t>(bytes.begin(), bytes.end() - 2));
}

TEST_F(UiSpriteSheetTest, RefusedHeadersAndCutBodies) {
    CUiSpriteSheet written;
    written.name = u"Cut";
    written.sprites = {Sprite(0, 0, 0, 32, 32), Sprite(0, 40, 0, 32, 32)};
    std::vector<uint8_t> bytes = UiWriteSpriteSheetFile(written);
    std::vector<uint8_t> version2 = bytes;
    // The version fills bytes 3 to 6, high byte first, so changing byte 6 turns version 1 into 2.
    version2[6] = 2;
    CUiSpriteSheet refused;
    EXPECT_FALSE(Load(refused, version2));
    // The header is refused before the name is read, so the sheet stays untouched.
    EXPECT_TRUE(refused.name.empty());

    // The last 4 bytes are the text count, 0, and the 4 before them belong to the second sprite's
    // label, so that sprite can't be read to its end.
    bytes.resize(bytes.size() - 8);  // into the second sprite
    CUiSpriteSheet cut;
    EXPECT_FALSE(Load(cut, bytes));
    EXPECT_EQ(cut.sprites.size(), 1u) << "the element before the failure stays";

    std::vector<uint8_t> huge = UiWriteSpriteSheetFile(written);
    for (size_t i = 11; i < 15; ++i) huge[i] = 0xFF;  // the sprite count after the name "Cut"
    CUiSpriteSheet claimed;
    // Reading goes on past the two elements really written and then fails. Those two stay, as in
    // the cut file.
    EXPECT_FALSE(Load(claimed, huge));
    EXPECT_EQ(claimed.sprites.size(), 2u) << "the count sized nothing";

    CUiSpriteSheet empty;
    empty.name = u"Empty";
    CUiSpriteSheet emptyRead;
    ASSERT_TRUE(Load(emptyRead, UiWriteSpriteSheetFile(empty)));
    const size_t before = drawer->Records().size();
    emptyRead.Draw(0, 0);
    EXPECT_EQ(drawer->Records().size(), before) << "nothing to draw";
}

TEST_F(UiSpriteSheetTest, ATiledBoxDrawsWholeTilesClippedAtTheBox) {
    // A 100 x 50 box needs 4 columns and 2 rows of 32-pixel tiles, which cover 128 x 64; the clip
    // cuts off the surplus. The sheet's offset (5, 6) moves the box from (10, 20) to (15, 26).
    auto sheet = Loaded({Sprite(1, 10, 20, 100, 50)});
    const size_t from = drawer->Records().size();
    sheet->Draw(5, 6);
    const auto sprites = Records(QnDraw2DRecord::Kind::Sprite, from);
    ASSERT_EQ(sprites.size(), 8u) << "4 columns x 2 rows";
    EXPECT_EQ(sprites[0].topLeft.x, 15);
    EXPECT_EQ(sprites[0].topLeft.y, 26);
    // Tiles go row by row: index 3 ends the first row at 3 x 32 = 96, and index 4 starts the
    // second.
    EXPECT_EQ(sprites[3].topLeft.x, 15 + 96);
    EXPECT_EQ(sprites[4].topLeft.y, 26 + 32);
    EXPECT_EQ(sprites[0].colour, 0xFF808080u);
    for (const QnDraw2DRecord& r : sprites) {
        EXPECT_TRUE(r.clipOn);
        EXPECT_EQ(r.clip.x, 15);
        EXPECT_EQ(r.clip.y, 26);
        EXPECT_EQ(r.clip.width, 100);
        EXPECT_EQ(r.clip.height, 50);
    }
    EXPECT_FALSE(drawer->IsClip()) << "clipping off afterwards";
}

TEST_F(UiSpriteSheetTest, OffScreenBoxesDrawUnclippedAndOtherKindsAreNotDrawn) {
    // The first box ends at x = -100, wholly off the screen, so no clip area remains and it is
    // drawn without one. The last spans 780 to 880 on a screen 800 wide, which leaves a clip of 20
    // while the sprite keeps its full width.
    auto sheet = Loaded({Sprite(0, -200, 0, 100, 40), Sprite(3, 0, 0, 40, 40), Sprite(2, 780, 0, 100, 40)});
    EXPECT_GE(sheet->sprites[1].sprite, 0) << "kind 3 gets its sprite";
    const size_t from = drawer->Records().size();
    sheet->Draw(0, 0);
    const auto sprites = Records(QnDraw2DRecord::Kind::Sprite, from);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_FALSE(sprites[0].clipOn) << "left of the screen";
    EXPECT_TRUE(sprites[1].clipOn);
    EXPECT_EQ(sprites[1].clip.width, 20) << "cut at the screen's right edge";
    EXPECT_EQ(sprites[1].bottomRight.x, 880) << "stretched over the box";
    EXPECT_FALSE(drawer->IsClip());
}

TEST_F(UiSpriteSheetTest, TextsDrawInTheirFontAndTheEarlierCharacterSizeComesBack) {
    UiSheetText text;
    text.text = u"Hello";
    text.x = 3;
    text.y = 4;
    text.font = 2;
    text.fontSize = 12;
    auto sheet = Loaded({}, {text});
    int32_t width = 0, height = 0;
    // The size is read before drawing because the element sets its own, 12, which must not leak
    // into later text.
    fonts->GetFontSize(width, height);
    const size_t from = drawer->Records().size();
    sheet->Draw(100, 200);
    const auto strings = Records(QnDraw2DRecord::Kind::String, from);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, u"Hello");
    EXPECT_EQ(strings[0].topLeft.x, 103);
    EXPECT_EQ(strings[0].topLeft.y, 204);
    EXPECT_EQ(strings[0].font, 2) << "the element's font";
    int32_t afterWidth = 0, afterHeight = 0;
    fonts->GetFontSize(afterWidth, afterHeight);
    EXPECT_EQ(afterWidth, width);
    EXPECT_EQ(afterHeight, height);
}

TEST_F(UiSpriteSheetTest, ARefusedTextureNameLeavesNoSpriteAndDrawingItIsHarmless) {
    // A refused texture doesn't fail the load: the element stays in the sheet with sprite -1, and
    // the next one is read as usual.
    auto sheet = Loaded({Sprite(0, 0, 0, 32, 32, u"../outside.dds"), Sprite(0, 0, 0, 32, 32)});
    EXPECT_EQ(sheet->sprites[0].sprite, -1);
    EXPECT_GE(sheet->sprites[1].sprite, 0);
    const uint32_t held = sprites->SpriteCount();
    sheet->Draw(0, 0);
    sheet.reset();
    // The element with -1 gives nothing back, so the count falls by one and not by two.
    EXPECT_EQ(sprites->SpriteCount(), held - 1) << "the sheet gave back the one sprite it made";
}

TEST_F(UiSpriteSheetTest, TheRegistryKeepsTheFirstSheetOfANameAndOrdersPrefixesFirst) {
    CUiSpriteSheetRegistry& registry = CUiSpriteSheetRegistry::GetInstance();
    auto first = std::make_unique<CUiSpriteSheet>();
    CUiSpriteSheet* kept = first.get();
    // A null answer means the registry took the sheet; a refused sheet comes back to the caller.
    EXPECT_EQ(registry.Register(u"SPRITE_ERROR", std::move(first)), nullptr);
    auto second = std::make_unique<CUiSpriteSheet>();
    CUiSpriteSheet* refused = second.get();
    // The view has 17 units: 12 of name, the zero and 4 of tail. Cut at the zero it equals the
    // name already held. The returned owner is a temporary, so the refused sheet is gone after
    // this check and its pointer must not be used again.
    EXPECT_EQ(registry.Register(std::u16string_view(u"SPRITE_ERROR\0tail", 17), std::move(second)).get(),
              refused)
        << "handed back; the name ends at its zero";
    EXPECT_EQ(registry.Find(u"SPRITE_ERROR"), kept);
    // A prefix of a stored name is no match.
    EXPECT_EQ(registry.Find(u"SPRITE"), nullptr);
    registry.Register(u"SPRITE_ERRORS", std::make_unique<CUiSpriteSheet>());
    registry.Register(u"SPRITE_A", std::make_unique<CUiSpriteSheet>());
    std::vector<std::u16string> names;
    for (const auto& [name, sheet] : registry.Sheets()) names.push_back(name);
    // Sheets come out in name order, not in the order of registration, and SPRITE_ERROR goes
    // before the longer name that starts with it.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"SPRITE_A", u"SPRITE_ERROR", u"SPRITE_ERRORS"}));
    registry.Clear();
    EXPECT_EQ(registry.Find(u"SPRITE_ERROR"), nullptr);
}

}  // namespace
