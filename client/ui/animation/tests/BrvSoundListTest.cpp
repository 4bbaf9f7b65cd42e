/*
 * Checks the list that maps sound ids to sound files: how CBrvSoundList reads its tab-separated
 * text and how BrvWriteSoundList writes it. The fixture supplies real short sound files, so an
 * entry whose name matches one gets an engine sound and any other entry gets none. The tests
 * therefore count entries and engine sounds separately.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

#include "client/ui/animation/BrvFileWriters.h"
#include "client/ui/animation/BrvSoundList.h"
#include "client/ui/animation/tests/BrvFixture.h"

namespace {

using brvtest::BrvTest;

class BrvSoundListTest : public BrvTest {
  protected:
    BrvSoundListTest() {
        // The last name is the UTF-8 form of the file that the lists name in Shift-JIS.
        for (const char* name : {"a.wav", "b.wav", "c.wav", "\xe9\x9f\xb3.wav"}) AddSoundFile(name);
    }
    int Load(CBrvSoundList& list, const std::string& text) {
        files.AddFile("ANIM/kq_animsound.bin", text);
        return list.Load(u"ANIM/kq_animsound.bin");
    }
};

TEST_F(BrvSoundListTest, AHandWrittenListReadsAsTheFormatSays) {
    // Shift-JIS "音" (0x89 0xB9) names a file whose name is stored as UTF-8 on our file system.
    const std::string bytes =
        "// animation sounds\r\n"
        "\n"
        "1\t\ta.wav\n"
        "\t2\tb.wav\tignored\n"
        "3\n"
        "4\t\t\n"
        "x\tc.wav\n"
        "5\t\x89\xb9.wav\n"
        "6\t../a.wav\n"
        "7\tc.wav\r\n"
        "1\tc.wav";
    CBrvSoundList list;
    ASSERT_EQ(Load(list, bytes), 1);
    // The entries are, in order, 1, 2, x, 5, 6, 7 and the second 1, whose line has no line feed
    // and is still read.
    ASSERT_EQ(list.Entries().size(), 7u) << "comments, empty lines and lines without a name add nothing";
    EXPECT_NE(list.Find(1), nullptr);
    EXPECT_NE(list.Find(2), nullptr) << "a leading tab before the id";
    // Id 3 has no entry, while 6 below has an entry without a sound. Find answers null for both.
    EXPECT_EQ(list.Find(3), nullptr);
    EXPECT_NE(list.Find(5), nullptr) << "narrow text is Shift-JIS";
    EXPECT_EQ(list.Find(6), nullptr) << "a name leaving the sound folder gets no sound";
    EXPECT_EQ(list.Find(7), nullptr) << "the carriage return before the line feed stays with the name";
    EXPECT_EQ(list.Entries().front()->fileName, tagQN_STRING(u"a.wav"));
    EXPECT_EQ(list.Entries().back()->id, 1u);
    EXPECT_EQ(list.Find(1), list.Entries().front()->sound) << "the first entry of an id is found";
    EXPECT_EQ((*std::next(list.Entries().begin(), 2))->id, 0u) << "an id that is no number reads as 0";
    // Seven entries less 6 and 7, whose names match no usable file.
    EXPECT_EQ(SoundCount(), 5u);
    list.Clear();
    EXPECT_EQ(SoundCount(), 0u);
    EXPECT_EQ(list.Load(u"ANIM/missing.bin"), 0);
}

TEST_F(BrvSoundListTest, ALongLineArrivesInTwoPieces) {
    // 300 bytes: the first 259 (an id, a tab and a name of 255) and then the rest, each taken as a line.
    const std::string name(255, 'n');
    // The first piece is "8", a tab and 257 name characters, 259 bytes in all. The other 41 bytes
    // are 33 of 'y' and the 8 of "9\tb.wav\n".
    const std::string line = "8\t" + name + "xx" + std::string(300 - 259 - 8, 'y') + "9\tb.wav\n";
    ASSERT_EQ(line.size(), 300u);
    CBrvSoundList list;
    ASSERT_EQ(Load(list, line), 1);
    ASSERT_EQ(list.Entries().size(), 2u);
    EXPECT_EQ(list.Entries().front()->id, 8u);
    EXPECT_EQ(list.Entries().front()->fileName.Length(), 257u);
    // The second piece begins with the 'y' run, so its id field is "yyy...9". That is no number,
    // and the 9 is lost.
    EXPECT_EQ(list.Entries().back()->id, 0u) << "the second piece starts inside the first name";
}

TEST_F(BrvSoundListTest, AWrittenListReadsBackTheSame) {
    CBrvSoundList written;
    written.AddSound(1, u"a.wav");
    // The largest 32-bit id, to show that the top bit survives writing and reading.
    written.AddSound(0xFFFFFFFF, u"b.wav");
    written.AddSound(3, u"\u97f3.wav");
    const std::optional<std::string> text = BrvWriteSoundList(written);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->substr(0, 8), "1\ta.wav\n");
    CBrvSoundList read;
    ASSERT_EQ(Load(read, *text), 1);
    EXPECT_EQ(BrvWriteSoundList(read), text);
    EXPECT_NE(read.Find(0xFFFFFFFF), nullptr);
    EXPECT_NE(read.Find(3), nullptr);
    // Both lists are alive here and hold three sounds each, even though they name the same files.
    EXPECT_EQ(SoundCount(), 6u) << "one sound per entry";
}

}  // namespace
