/*
 * Checks how CBrvPatternSet reads pattern files and how BrvWritePatternFile writes a set back as
 * text. The tests hand file text to the fixture's in-memory files, load it, and then look at the
 * patterns found by name, the sprites cut on the recording screen and the sounds held by the
 * recording device. Line order matters throughout: a frame keyword goes to the last frame made,
 * and HEIGHT is the line that cuts the sprite. The sprite and sound counts belong to the fixture
 * and not to one set, so the tests that check them depend on when a set is cleared or destroyed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>

#include "client/ui/animation/BrvFileWriters.h"
#include "client/ui/animation/BrvPatternSet.h"
#include "client/ui/animation/tests/BrvFixture.h"

namespace {

using brvtest::BrvTest;
using brvtest::Lines;

class BrvPatternSetTest : public BrvTest {
  protected:
    // Adds the text under ANIM/brv/ and loads it by that path. The set belongs to the caller, so a
    // second call with the same set adds to its patterns. The name is widened one char at a time,
    // which is right for ASCII names.
    int Load(CBrvPatternSet& set, const char* name, const std::string& text) {
        files.AddFile(std::string("ANIM/brv/") + name, text);
        return set.Load((u"ANIM/brv/" + std::u16string(name, name + std::strlen(name))).c_str());
    }
    // The rectangle the frame's sprite was cut with.
    tagQN_FXRECT CutOf(const CBrvFrame& frame) {
        // Starting at -1 keeps a failed lookup apart from a real cut, since a width of 0 is a
        // valid result in one of the cases below.
        tagQN_FXRECT source{-1, -1, -1, -1};
        EXPECT_TRUE(sprites->GetSpriteSource(int32_t(frame.sprite), source));
        return source;
    }
};

TEST_F(BrvPatternSetTest, AHandWrittenFileReadsAsTheFormatSays) {
    // Two patterns, the second unnamed; a Shift-JIS title; a frame cut at HEIGHT from a 256 x 128 texture.
    const std::string bytes =
        "; logo parts\r\n"
        "PATTERN_NAME=LOGO\r\n"
        "FRAME_NUMBER=7\r\n"
        "FILENAME=..\\tex\\logo.dds\r\n"
        "WIN_TITLE=\x83\x5e\x83\x43\x83\x67\x83\x8b\r\n"
        "TEX_W=256.9\r\n"
        "TEX_H=128\r\n"
        "SRC_X=16\r\n"
        "SRC_Y=32\r\n"
        "WIDTH=64.5\r\n"
        "HEIGHT=48\r\n"
        "DELAY=100\r\n"
        "COLOR=80FFFFFF\r\n"
        "SCALE_X=-1.5\r\n"
        "DEST_X=2.5\r\n"
        "ROTATE=90\r\n"
        "ROTATE_CENTERX=3.9\r\n"
        "COORDY=-4\r\n"
        "COORD_SYSTEMX=2\r\n"
        "OFFSET_TYPE=3\r\n"
        "SOUND=12\r\n"
        "ATTACK_H=9\r\n"
        "KEY =value\r\n"
        ";DELAY=5\r\n"
        "SOUND_VOL=50\r\n"
        "PATTERN_NAME=\r\n"
        "FRAME_NUMBER=0\r\n"
        "FRAME_NUMBER=1\r\n";
    // The set gets one full frame and then two bare ones. "KEY =value" and the ';' lines must
    // leave no trace in either pattern.
    CBrvPatternSet set;
    ASSERT_EQ(Load(set, "logoparts.brv", bytes), 1);
    const CBrvPattern* logo = set.FindPattern(u"LOGO");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->path, tagQN_STRING(u"ANIM/brv/logoparts.brv"));
    ASSERT_EQ(logo->frames.Count(), 1u) << "FRAME_NUMBER 7 is the pattern's frame 0";
    const CBrvFrame& f = *logo->frames.At(0);
    EXPECT_EQ(f.textureFile, tagQN_STRING(u"logo.dds")) << "the folder part is dropped";
    EXPECT_EQ(f.winTitle, tagQN_STRING(u"\u30bf\u30a4\u30c8\u30eb")) << "narrow text is Shift-JIS";
    EXPECT_EQ(f.sourceX, 16);
    // The frame keeps the fraction of WIDTH=64.5 although the sprite below is cut 64 wide.
    EXPECT_EQ(f.width, 64.5f);
    EXPECT_EQ(f.height, 48.0f);
    EXPECT_EQ(f.delay, 100) << "a line starting with ';' is ignored";
    EXPECT_EQ(f.colour >> 24, 0x80u) << "half transparent";
    EXPECT_EQ(f.scale.x, -1.5f);
    // The file has no SCALE_Y line, so this is the value a frame starts with.
    EXPECT_EQ(f.scale.y, 1.0f);
    EXPECT_EQ(f.offset.x, 2.5f);
    EXPECT_EQ(f.rotate, 90.0f);
    EXPECT_EQ(f.rotateCentre.x, 3.0f) << "read as an integer";
    EXPECT_EQ(f.coordinate.y, -4.0f);
    EXPECT_EQ(f.coordSystemX, 2);
    EXPECT_EQ(f.offsetType, 3);
    EXPECT_EQ(f.sound, 12);
    EXPECT_EQ(f.attack.h, 9.0f);
    // Must hold before CutOf, which looks the sprite up by its id.
    ASSERT_NE(f.sprite, CBrvFrame::kNoSprite);
    const tagQN_FXRECT cut = CutOf(f);
    EXPECT_EQ(cut.x, 16);
    EXPECT_EQ(cut.y, 32);
    EXPECT_EQ(cut.width, 64);
    EXPECT_EQ(cut.height, 48);
    // An empty PATTERN_NAME gets a made-up name. Its number counts unnamed patterns, so it is 0000
    // although LOGO came first in the file.
    const CBrvPattern* unnamed = set.FindPattern(u"SCT0000");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->frames.Count(), 2u);
    // Comes from LOGO's frame, as the unnamed pattern's frames give no WIDTH.
    EXPECT_EQ(set.MaxWidth(), 64.5f);
    EXPECT_EQ(set.Patterns().size(), 2u);
}

TEST_F(BrvPatternSetTest, UnnamedPatternsCountPerFileAndTheFirstMetIsFound) {
    const std::string text =
        Lines({"PATTERN_NAME=", "FRAME_NUMBER=0", "DELAY=1", "PATTERN_NAME=", "FRAME_NUMBER=0"});
    CBrvPatternSet set;
    ASSERT_EQ(Load(set, "a.brv", text), 1);
    ASSERT_NE(set.FindPattern(u"SCT0000"), nullptr);
    ASSERT_NE(set.FindPattern(u"SCT0001"), nullptr);
    // Kept over the second load to show that adding patterns neither moves this one nor lets a
    // later one of the same name take its place.
    CBrvPattern* first = set.FindPattern(u"SCT0000");
    ASSERT_EQ(Load(set, "b.brv", Lines({"PATTERN_NAME=", "FRAME_NUMBER=0"})), 1);
    // Two patterns from a.brv and one from b.brv, although two of the three share a name.
    EXPECT_EQ(set.Patterns().size(), 3u);
    EXPECT_EQ(set.Patterns()[2]->name, tagQN_STRING(u"SCT0000")) << "the second file starts again";
    EXPECT_EQ(set.FindPattern(u"SCT0000"), first) << "the one met first by probing";
    EXPECT_EQ(set.FindPattern(u"SCT0002"), nullptr);
    // A missing file answers 0 and leaves the patterns already loaded alone.
    EXPECT_EQ(set.Load(u"ANIM/brv/missing.brv"), 0);
    EXPECT_EQ(set.Patterns().size(), 3u);
}

TEST_F(BrvPatternSetTest, SpritesAreCutWhenHeightIsRead) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> frameLines;
        int32_t cutWidth;  // -1: no sprite
        // The frame's own width after its last line. It can differ from the cut: WIDTH=20,
        // HEIGHT=10, WIDTH=30 cuts 20 wide but leaves 30 here.
        float width;
    };
    // The first three cases differ in where WIDTH stands relative to HEIGHT. The last two have no
    // usable texture, so they make no sprite, yet their width is still read.
    const Case cases[] = {
        {"width before height", {"FILENAME=a.dds", "WIDTH=20", "HEIGHT=10"}, 20, 20.0f},
        {"width after height", {"FILENAME=a.dds", "WIDTH=20", "HEIGHT=10", "WIDTH=30"}, 20, 30.0f},
        {"no width before height", {"FILENAME=a.dds", "HEIGHT=10", "WIDTH=30"}, 0, 30.0f},
        {"a name leaving the folders", {"FILENAME=C:evil.dds", "WIDTH=20", "HEIGHT=10"}, -1, 20.0f},
        {"no texture", {"WIDTH=20", "HEIGHT=10"}, -1, 20.0f},
    };
    for (const Case& c : cases) {
        std::string text = Lines({"PATTERN_NAME=P", "FRAME_NUMBER=0"});
        for (std::string_view line : c.frameLines) text += std::string(line) + "\r\n";
        // Made inside the loop so that its destructor runs before the next case. Otherwise the
        // sprite counts below would include earlier cases.
        CBrvPatternSet set;
        ASSERT_EQ(Load(set, "cut.brv", text), 1) << c.name;
        const CBrvFrame& frame = *set.FindPattern(u"P")->frames.At(0);
        EXPECT_EQ(frame.width, c.width) << c.name;
        if (c.cutWidth < 0) {
            // Both checks are needed: the frame must hold no sprite, and no sprite may have been
            // made and then forgotten.
            EXPECT_EQ(frame.sprite, CBrvFrame::kNoSprite) << c.name;
            EXPECT_EQ(sprites->SpriteCount(), 0u) << c.name;
        } else {
            EXPECT_EQ(CutOf(frame).width, c.cutWidth) << c.name;
            EXPECT_EQ(sprites->SpriteCount(), 1u) << c.name;
        }
    }
    EXPECT_EQ(sprites->SpriteCount(), 0u) << "each set deleted the sprites it made";
}

TEST_F(BrvPatternSetTest, FrameLinesWithoutARecordAreIgnored) {
    // Frame keywords before the first frame, and a frame before any pattern, have nowhere to go; keywords
    // after a new pattern's name still reach the previous pattern's last frame.
    const std::string text = Lines({"DELAY=5", "HEIGHT=10", "FRAME_NUMBER=0", "PATTERN_NAME=A", "DELAY=6",
                                    "FRAME_NUMBER=0", "PATTERN_NAME=B", "DELAY=7"});
    // DELAY=6 is dropped because pattern A has no frame yet. DELAY=7 stands after pattern B's
    // name, but B has no frame either, so it lands in A's frame.
    CBrvPatternSet set;
    ASSERT_EQ(Load(set, "order.brv", text), 1);
    // The HEIGHT=10 before any pattern must not count towards the set's largest height.
    EXPECT_EQ(set.MaxHeight(), 0.0f);
    const CBrvPattern* a = set.FindPattern(u"A");
    ASSERT_EQ(a->frames.Count(), 1u);
    EXPECT_EQ(a->frames.At(0)->delay, 7);
    EXPECT_EQ(set.FindPattern(u"B")->frames.Count(), 0u);
}

TEST_F(BrvPatternSetTest, LongNamesAlikeInTheirFirst32UnitsAreBothFound) {
    const std::string common(32, 'N');
    const std::string first = common + "AAAAAAAA", second = common + "BBBBBBBB";
    // Makes sure that the two 40-unit names really collide. With different hashes the rest of the
    // test would prove nothing about collisions.
    EXPECT_EQ(CBrvNameTable::Hash(std::u16string(first.begin(), first.end())),
              CBrvNameTable::Hash(std::u16string(second.begin(), second.end())));
    CBrvPatternSet set;
    ASSERT_EQ(Load(set, "long.brv",
                   Lines({"PATTERN_NAME=" + first, "FRAME_NUMBER=0", "DELAY=1", "PATTERN_NAME=" + second,
                          "FRAME_NUMBER=0", "DELAY=2"})),
              1);
    // Equal hashes mean the lookup has to compare the whole names to tell the two patterns apart.
    const CBrvPattern* a = set.FindPattern(std::u16string(first.begin(), first.end()).c_str());
    const CBrvPattern* b = set.FindPattern(std::u16string(second.begin(), second.end()).c_str());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->frames.At(0)->delay, 1);
    EXPECT_EQ(b->frames.At(0)->delay, 2);
}

// Goes from a set built in memory to text, to a second set, and to text again. Frames filled in by
// hand have no sprites, so those counted later come from the read set.
TEST_F(BrvPatternSetTest, WrittenPatternsReadBackWithTheirSpritesAndSounds) {
    AddSoundFile("se01.wav");
    CBrvPatternSet written;
    auto pattern = std::make_unique<CBrvPattern>();
    pattern->name = u"TITLE";
    for (int i = 0; i < 3; ++i) {
        auto frame = std::make_unique<CBrvFrame>();
        frame->textureFile = u"title.dds";
        frame->sourceX = int16_t(i * 32);
        frame->width = 32.0f;
        frame->height = 16.25f;
        frame->colour = 0x40FF0000u + uint32_t(i);
        // 0.1 and the third used for the rotation have no exact binary form, so the writer must
        // give enough digits for the same float to come back.
        frame->scale = {0.1f, -2.0f};
        frame->rotate = 1.0f / 3.0f;
        frame->coordinate = {-5.0f, 7.0f};
        frame->delay = 30 * i;
        frame->catchRect = {1, 2, 3, 4};
        pattern->frames.Append(std::move(frame));
    }
    written.AddPattern(std::move(pattern));
    // A pattern without frames must survive the round trip too, and its Japanese name has to pass
    // through the narrow text of the file.
    auto empty = std::make_unique<CBrvPattern>();
    empty->name = u"\u30bf\u30a4\u30c8\u30eb";
    written.AddPattern(std::move(empty));
    const std::optional<std::string> text = BrvWritePatternFile(written);
    ASSERT_TRUE(text);
    const std::string withSound = *text + "SOUNDNAME=se01.wav\r\nSOUNDNAME=../se01.wav\r\n";

    {
        CBrvPatternSet read;
        ASSERT_EQ(Load(read, "written.brv", withSound), 1);
        // Writing the read set again gives the same text up to the refused sound name, which left
        // no entry to write.
        EXPECT_EQ(BrvWritePatternFile(read), withSound.substr(0, withSound.find("SOUNDNAME=../")));
        const CBrvPattern* title = read.FindPattern(u"TITLE");
        ASSERT_NE(title, nullptr);
        ASSERT_EQ(title->frames.Count(), 3u);
        EXPECT_EQ(title->frames.At(2)->colour, 0x40FF0002u);
        EXPECT_EQ(title->frames.At(1)->rotate, 1.0f / 3.0f);
        EXPECT_NE(read.FindPattern(u"\u30bf\u30a4\u30c8\u30eb"), nullptr);
        EXPECT_EQ(sprites->SpriteCount(), 3u) << "one sprite per frame";
        // Frame 2 starts at 2 * 32 = 64, and its height of 16.25 is cut as 16.
        EXPECT_EQ(CutOf(*title->frames.At(2)).x, 64);
        EXPECT_EQ(CutOf(*title->frames.At(2)).height, 16);
        ASSERT_EQ(read.Sounds().Count(), 1u) << "a sound name leaving the folders makes nothing";
        EXPECT_NE(read.Sounds().At(0)->sound, nullptr);
        EXPECT_EQ(SoundCount(), 1u);
        // Clear drops the patterns and their sprites but keeps the sounds, which go with the set
        // itself.
        read.Clear();
        EXPECT_EQ(sprites->SpriteCount(), 0u);
        EXPECT_EQ(read.FindPattern(u"TITLE"), nullptr);
        EXPECT_EQ(SoundCount(), 1u) << "the sounds stay until the set goes";
    }
    EXPECT_EQ(SoundCount(), 0u);
    CBrvPatternSet tooLong;
    auto named = std::make_unique<CBrvPattern>();
    // With the 13 characters of "PATTERN_NAME=" the line would have 263 before its ending, so the
    // writer answers with no text at all.
    named->name = tagQN_STRING(std::u16string(250, u'x'));
    tooLong.AddPattern(std::move(named));
    EXPECT_FALSE(BrvWritePatternFile(tooLong)) << "a line the reader would take in pieces";
}

}  // namespace
