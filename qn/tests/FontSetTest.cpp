/*
 * Checks how a font set measures text, finds caret positions and draws strings, using a back end
 * that records the device calls. The fixture points the engine's global object at its own file
 * system, paths and graphics, and puts the old values back afterwards. Each test calls Make first,
 * choosing either fixed metrics, where every character is 8 wide on a line of 16, or real faces,
 * whose glyphs go through a cache. Drawn strings can then be read from the drawer's records, and
 * the resulting vertices from the recorder after a flush.
 */
#include "qn/draw2d/QnFontSet.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "qn/QnGlobal.h"
#include "qn/QnLastError.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"

namespace {

class FontSetTest : public testing::Test {
  protected:
    FontSetTest() {
        // The copy must be taken before the lines below overwrite the global's pointers.
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pPath = &paths;
        paths.SetPath(QnPathSlot::Font, u"FONT", -1);
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        // The raw pointer is taken before ownership moves into the graphics object, and is valid
        // only as long as that object lives.
        recorder = backEnd.get();
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), 800, 600);
        QN::g_pGlobal->pGraphics = graphics.get();
        drawer = std::make_unique<CQnDraw2D>(*graphics);
    }
    // Resets by hand, users before what they use, since the font set was built on the drawer and
    // the graphics. Left to the members' own destruction, this would happen after the global had
    // been restored.
    ~FontSetTest() override {
        fonts.reset();
        drawer.reset();
        graphics.reset();
        *QN::g_pGlobal = saved_;
    }

    // Files that the set should find, such as the font table, are added before this call. The
    // reference returned dies with the next Make, which replaces the set. The check inside is
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    tagQN_FONTSET& Make(tagQN_FONTSET::Metrics metrics) {
        fonts = std::make_unique<tagQN_FONTSET>(*graphics, *drawer, metrics);
        EXPECT_EQ(fonts->ApplyFont(u"common16font.dds", 16), 1);
        return *fonts;
    }
    tagQN_FX2DVECTOR Measure(const char16_t* text) {
        // Starts at -1, which no measurement gives, so a size left unset would show.
        tagQN_FX2DVECTOR size{-1, -1};
        EXPECT_EQ(fonts->GetStringRectSize(text, size), 1) << "measuring";
        return size;
    }

    QnMemoryFileSystem files;
    CQnPath paths;
    QnRecordingBackEnd* recorder = nullptr;
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnDraw2D> drawer;
    std::unique_ptr<tagQN_FONTSET> fonts;

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(FontSetTest, FixedMetricsMeasureEightByAPixelLine) {
    tagQN_FONTSET& f = Make(tagQN_FONTSET::Metrics::Fixed);
    struct Case {
        const char16_t* text;
        int32_t boxWidth, boxHeight;
        int16_t width, height;
    };
    // A box side of 0 sets no limit. A width of 20 holds two characters (16), as a third would
    // reach 24; eight characters then make four lines, of which a height of 32 keeps two.
    const Case cases[] = {
        {u"ABC", 0, 0, 24, 16},         {u"", 0, 0, 0, 0},
        {u"AB\nCDE", 0, 0, 24, 32},     {u"ABC", 20, 0, 16, 32},  // C wraps
        {u"ABCDEFGH", 20, 32, 16, 32},                            // four lines, two kept
        {u"\U0001F600x", 0, 0, 16, 16},                           // a surrogate pair is one character
        {u"日本語", 0, 0, 24, 16},
    };
    for (const Case& c : cases) {
        f.SetStringSize(c.boxWidth, c.boxHeight);
        const tagQN_FX2DVECTOR size = Measure(c.text);
        EXPECT_EQ(size.x, c.width) << static_cast<int>(c.text[0]);
        EXPECT_EQ(size.y, c.height) << static_cast<int>(c.text[0]);
    }
    // The box stays set between calls, so it has to be cleared for the checks that follow.
    f.SetStringSize(0, 0);
    tagQN_FX2DVECTOR size;
    EXPECT_EQ(f.GetStringRectSize(u"ABCDEF", 2, size), 1);
    EXPECT_EQ(size.x, 16);
    // A count of -1 takes the whole string. The box passed in holds four characters per line and a
    // single line, hence 32 by 16 from ten characters.
    EXPECT_EQ(f.GetStringRectSize(u"ABCDEFGHIJ", -1, {32, 16}, size), 1);
    EXPECT_EQ(size.x, 32);
    EXPECT_EQ(size.y, 16);
    EXPECT_EQ(f.GetStringRectSize(nullptr, size), 0);
    int32_t gx = -1, gy = -1, pitch = 0;
    f.GetStringGap(gx, gy, pitch);
    EXPECT_EQ(pitch, 16);
    EXPECT_EQ(f.GetFontHeight(), 16);
}

TEST_F(FontSetTest, CaretPositionsAndIndexes) {
    tagQN_FONTSET& f = Make(tagQN_FONTSET::Metrics::Fixed);
    int32_t x = -1, line = -1, index = -1;
    ASSERT_EQ(f.GetCursorPosition(u"ABCD", 2, x, line), 1);
    EXPECT_EQ(x, 16);
    EXPECT_EQ(line, 0);
    // The index may equal the length, which puts the caret after the last character; one more is
    // refused.
    ASSERT_EQ(f.GetCursorPosition(u"ABCD", 4, x, line), 1);
    EXPECT_EQ(x, 32);
    EXPECT_EQ(f.GetCursorPosition(u"ABCD", 5, x, line), 0);
    // The line feed takes an index of its own, so index 3 is the C at the start of the second
    // line.
    ASSERT_EQ(f.GetCursorPosition(u"AB\nCD", 3, x, line), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(line, 1);
    f.SetStringSize(20, 0);
    ASSERT_EQ(f.GetCursorPosition(u"ABCD", 2, x, line), 1);
    EXPECT_EQ(line, 1) << "C wrapped";
    f.SetStringSize(0, 0);
    // The full forms wrap in the box they are given and leave the string box as it was.
    ASSERT_EQ(f.GetCursorPosition(u"ABCD", 2, {}, {0, 1}, {20, 0}, x, line), 1);
    EXPECT_EQ(line, 1);
    ASSERT_EQ(f.GetCursorIndex(u"ABCD", 9, 1, {}, {0, 1}, {20, 0}, index), 1);
    EXPECT_EQ(index, 3);
    int32_t w = -1, h = -1;
    f.GetStringSize(w, h);
    EXPECT_EQ(w, 0);

    // The units that fit before x: B's right edge (16) passes 13, so one unit fits.
    ASSERT_EQ(f.GetCursorIndex(u"ABCD", 13, 0, index), 1);
    EXPECT_EQ(index, 1);
    ASSERT_EQ(f.GetCursorIndex(u"ABCD", 100, 0, index), 1);
    EXPECT_EQ(index, 4);
    ASSERT_EQ(f.GetCursorIndex(u"AB\nCD", 9, 1, index), 1);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(f.GetCursorIndex(u"AB\nCD", 0, 2, index), 0);
}

TEST_F(FontSetTest, StringsAreRecordedInTheirThreeForms) {
    tagQN_FONTSET& f = Make(tagQN_FONTSET::Metrics::Fixed);
    tagQN_STATEBLOCK* block = graphics->CreateStateBlock("LIGHTING = FALSE;", 1);
    f.SetExtraFont(2);
    f.SetStringSize(256, 32);
    drawer->SetDrawOrder(0x100);
    f.DrawString(10, 20, u"first", 0xFFFFFFFF, block);
    // The count of 6 cuts the text to "second" in the record as well.
    f.DrawString({30, 40}, u"second part", 0xFF00FF00, 6, nullptr);
    // The last argument applies to this string alone; the drawer's own order is still 0x100
    // afterwards.
    f.DrawString({50, 60}, u"third", -1, 0x80FFFFFF, 7u);
    const auto& records = drawer->Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, QnDraw2DRecord::Kind::String);
    EXPECT_EQ(records[0].text, u"first");
    EXPECT_EQ(records[0].topLeft.x, 10);
    EXPECT_EQ(records[0].block, block);
    EXPECT_EQ(records[0].font, 2);
    EXPECT_EQ(records[0].box.width, 256);
    EXPECT_EQ(records[1].text, u"second");
    EXPECT_EQ(records[1].colour, 0xFF00FF00u);
    EXPECT_EQ(records[2].order, 7u) << "the layer is the draw order";
    EXPECT_EQ(drawer->GetDrawOrder(), 0x100u);
    EXPECT_EQ(drawer->StringCount(), 3u);
    EXPECT_EQ(drawer->QueuedQuads(), 0u) << "fixed metrics draw no glyphs";
}

TEST_F(FontSetTest, TheFontTableNamesSizes) {
    // Each row gives a number, a face file and a size. Neither face exists here, yet fixed metrics
    // still take the size 12 from the table.
    files.AddFile("FONT/fonts.txt", "font 2 VL-Gothic-Regular.ttf 12\nfont 5 missing.ttf 20\n");
    tagQN_FONTSET& f = Make(tagQN_FONTSET::Metrics::Fixed);
    int32_t w = 0, h = 0;
    f.SetExtraFont(2);
    f.GetFontSize(w, h);
    EXPECT_EQ(h, 12);
    f.SetExtraFont(9);
    f.GetFontSize(w, h);
    EXPECT_EQ(h, 16) << "a number the table lacks takes the default font";
    // An explicit size overrides the one from the font number but leaves the number itself at 9.
    f.SetFontSize(24, 24);
    f.GetFontSize(w, h);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(f.GetExtraFont(), 9);
}

TEST_F(FontSetTest, FacesMeasureAndDrawThroughTheGlyphCache) {
    tagQN_FONTSET& f = Make(tagQN_FONTSET::Metrics::Faces);
    const tagQN_FX2DVECTOR latin = Measure(u"Hello");
    const tagQN_FX2DVECTOR japanese = Measure(u"日本語");
    // Widths come from the face, so they are checked within a range and not exactly.
    EXPECT_GT(latin.x, 20);
    EXPECT_LT(latin.x, 60);
    EXPECT_NEAR(japanese.x, 48, 3) << "full-width characters are about the pixel size wide";
    EXPECT_GE(japanese.y, 16);

    f.DrawString(0, 0, u"日本語 and Latin", 0xFFFFFFFF, nullptr);
    // The count is exact although "Hello" was measured before, so measuring alone adds nothing to
    // the cache.
    const size_t glyphs = f.Cache()->Size();
    EXPECT_EQ(glyphs, 9u) << "each distinct character once: 日本語, a n d, L t i";
    EXPECT_EQ(drawer->QueuedQuads(), 11u) << "a quad for every character but the spaces";
    f.DrawString(0, 20, u"日本語 and Latin", 0xFFFFFFFF, nullptr);
    EXPECT_EQ(f.Cache()->Size(), glyphs) << "drawn again from the cache";
    // Drops the earlier calls, so that the search below sees only what this flush issued.
    recorder->calls.clear();
    ASSERT_EQ(drawer->Flush(0), 1);
    bool drewGlyphs = false;
    for (const auto& call : recorder->calls) {
        if (call.kind == QnDeviceCallKind::SetTexture && call.object == f.Cache()->Texture())
            drewGlyphs = true;
    }
    EXPECT_TRUE(drewGlyphs);
}

TEST_F(FontSetTest, AFaceThatCannotBeLoadedIsTheLastError) {
    files.AddFile("FONT/broken.ttf", std::string_view("not a font at all"));
    const std::pair<const char*, const char*> cases[] = {
        {"font 5 missing.ttf 20\n", "font face missing.ttf cannot be read"},
        {"font 5 broken.ttf 20\n", "font face broken.ttf is not a font"},
    };
    for (const auto& [table, error] : cases) {
        files.AddFile("FONT/fonts.txt", std::string_view(table));
        // Without this, the message of the pass before could stand in for one that was never set.
        QnClearLastError();
        // Make also expects ApplyFont to succeed: a numbered face that fails to load is reported
        // through the last error only.
        Make(tagQN_FONTSET::Metrics::Faces);
        EXPECT_STREQ(QnGetLastError(), error);
    }
}

TEST_F(FontSetTest, StringsAreCutByTheClipRectangle) {
    tagQN_FONTSET& f = Make(tagQN_FONTSET::Metrics::Faces);
    drawer->SetClipRect({0, 0, 20, 100});
    drawer->SetClip(true);
    f.DrawString(0, 0, u"WWWWWW", 0xFF102030, nullptr);
    EXPECT_TRUE(drawer->Records().back().clipOn) << "the string saw the clip";
    // The clip is switched off before the flush, so the cut must come from the state at the time
    // of drawing.
    drawer->SetClip(false);
    recorder->calls.clear();
    drawer->Flush(0);
    size_t vertices = 0;
    for (const auto& call : recorder->calls) {
        if (call.kind != QnDeviceCallKind::DrawPrimitiveUP) continue;
        const auto* v = reinterpret_cast<const QnDraw2DVertex*>(call.vertices.data());
        for (size_t i = 0; i < call.vertices.size() / sizeof(QnDraw2DVertex); ++i, ++vertices) {
            // The limit is the clip's right edge of 20 less half a pixel.
            EXPECT_LE(v[i].x, 19.5f);
            EXPECT_EQ(v[i].colour, 0xFF102030u);
        }
    }
    // Guards against an empty pass, since the checks in the loop prove nothing when no vertex was
    // drawn.
    EXPECT_GT(vertices, 0u);
}

}  // namespace
