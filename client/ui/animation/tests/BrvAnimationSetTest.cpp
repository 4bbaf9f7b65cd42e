/*
 * Tests how CBrvAnimationSet reads sequence files and states tables, and whether what
 * BrvWriteSequenceFile writes reads back the same. The fixture's files stand in for the disk: a
 * test adds its tables first, then Load stores the sequence text, sets the base folder and reads
 * it. That folder belongs to the class and not to one set, so the test that begins without a
 * folder relies on none being left over from another test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/ui/animation/BrvAnimationSet.h"
#include "client/ui/animation/BrvFileWriters.h"
#include "client/ui/animation/tests/BrvFixture.h"

namespace {

using brvtest::BrvTest;
using brvtest::Lines;

class BrvAnimationSetTest : public BrvTest {
  protected:
    // ANIM has to exist before SetBaseFolder accepts it. The state files lie in STATE, where a
    // table's bare name such as "add.rss" is found.
    BrvAnimationSetTest() {
        files.AddFolder("ANIM");
        files.AddFile("STATE/add.rss", "ALPHABLENDENABLE = TRUE;");
        files.AddFile("STATE/sub.rss", "ALPHABLENDENABLE = FALSE;");
    }
    // The sequence under ANIM/logon/, read through the base folder.
    int Load(CBrvAnimationSet& set, const std::string& text) {
        files.AddFile("ANIM/logon/test.asq", text);
        // An EXPECT, because the ASSERT forms return without a value and cannot be used in a
        // function returning int.
        EXPECT_EQ(CBrvAnimationSet::SetBaseFolder(u"ANIM"), 1);
        return set.LoadSequenceFile(u"logon/test.asq");
    }
};

TEST_F(BrvAnimationSetTest, AHandWrittenSequenceReadsAsTheFormatSays) {
    // Mixes valid lines with ones to be ignored: a PATTERN_NAME before any NOTE_ID, and tracks 256
    // and -1 just outside the range. The ANIME_NAME bytes are code page 932 and must arrive as the
    // UTF-16 name compared below.
    const std::string bytes =
        "LOOP_STYLE=2\r\n"
        "SEQ_ENDTIME=1500.9\r\n"
        "CHAPTER=800\r\n"
        "CHAPTER=200\r\n"
        "TRACK_MUTE=5\r\n"
        "TRACK_MUTE1=1\r\n"
        "TRACK_STATE=1\t\t3\r\n"
        "PATTERN_NAME=BEFORE\r\n"
        "NOTE_ID=9\r\n"
        "ANIME_NAME=\x83\x5e\x83\x43\x83\x67\x83\x8b\r\n"
        "PATTERN_NAME=LOGO\r\n"
        "TRACK=3\r\n"
        "START_POS=100\r\n"
        "DURATION=400\r\n"
        "START_FRAME=2\r\n"
        "OFFSET_X=2.7\r\n"
        "OFFSET_Y=-3\r\n"
        "SCALE_Y=0.5\r\n"
        "COLOR=80FFFFFF\r\n"
        "NOTE_ID=10\r\n"
        "TRACK=256\r\n"
        "NOTE_ID=11\r\n"
        "TRACK=-1\r\n"
        "NOTE_ID=12\r\n"
        "TRACK=255\r\n";
    CBrvAnimationSet set;
    ASSERT_EQ(Load(set, bytes), 1);
    EXPECT_EQ(set.GetDefaultMode(), 2);
    // The fraction of 1500.9 is cut, not rounded.
    EXPECT_EQ(set.GetEndTime(), 1500.0f);
    ASSERT_EQ(set.GetChapterCount(), 2u);
    EXPECT_EQ(set.GetChapter(0), 800) << "chapters stay in file order";
    EXPECT_EQ(set.GetChapter(1), 200);
    // Each mute keyword holds the bits of 32 tracks: 5 sets bits 0 and 2, and TRACK_MUTE1=1 sets
    // bit 0 of the second group, track 32.
    for (uint32_t track = 0; track < 40; ++track)
        EXPECT_EQ(set.IsMuted(track), track == 0 || track == 2 || track == 32 ? 1 : 0) << track;
    EXPECT_EQ(set.GetTrackState(0), 1);
    // The two tabs in "1\t\t3" count as one separator, so the 3 goes to track 1 and not to track
    // 2.
    EXPECT_EQ(set.GetTrackState(1), 3);
    EXPECT_EQ(set.GetTrackState(2), 0);
    ASSERT_EQ(set.GetNoteCount(), 2u) << "notes on tracks outside 0 to 255 are dropped";
    const CBrvNote& note = *set.GetNote(0);
    EXPECT_EQ(note.animeName, tagQN_STRING(u"\u30bf\u30a4\u30c8\u30eb"));
    EXPECT_EQ(note.patternName, tagQN_STRING(u"LOGO")) << "a note keyword before the first note is ignored";
    EXPECT_EQ(note.track, 3);
    EXPECT_EQ(note.startTime, 100.0f);
    EXPECT_EQ(note.duration, 400.0f);
    EXPECT_EQ(note.startFrame, 2);
    EXPECT_EQ(note.offset.x, 2.0f) << "a note's offset is read as an integer";
    EXPECT_EQ(note.offset.y, -3.0f);
    EXPECT_EQ(note.scale.y, 0.5f);
    EXPECT_EQ(note.colour, 0x80FFFFFFu);
    // The note on track 255 was the fourth in the file; with two dropped before it, it moves up to
    // index 1.
    EXPECT_EQ(set.GetNote(1)->track, 255);
    EXPECT_EQ(set.GetStateBlockCount(), 0u) << "no states table in the folder";

    // Copying carries the numbers over but not the names, so code that copies a note has to set
    // the names itself.
    CBrvNote copy(note);
    EXPECT_EQ(copy.track, 3);
    EXPECT_EQ(copy.colour, 0x80FFFFFFu);
    EXPECT_TRUE(copy.patternName.IsEmpty()) << "a copy leaves both names empty";
    EXPECT_TRUE(copy.animeName.IsEmpty());
}

TEST_F(BrvAnimationSetTest, TrackStateListsFillTheirGroupOfTracks) {
    // Group 2 begins at track 2 * 32 = 64 and takes 32 values, so 1 to 32 land on tracks 64 to 95
    // and 33 to 40 must not spill into track 96.
    std::string forty = "TRACK_STATE2=";
    for (int i = 1; i <= 40; ++i) forty += std::to_string(i) + (i < 40 ? "\t" : "");
    CBrvAnimationSet set;
    ASSERT_EQ(Load(set, Lines({forty, "TRACK_STATE7=\t\t9\t8", "TRACK_STATE8=4", "TRACK_MUTE7=-2147483648"})),
              1);
    EXPECT_EQ(set.GetTrackState(63), 0);
    EXPECT_EQ(set.GetTrackState(64), 1);
    EXPECT_EQ(set.GetTrackState(95), 32);
    EXPECT_EQ(set.GetTrackState(96), 0) << "the last 8 values are dropped";
    // Leading tabs make no empty piece, so the 9 goes to the first track of group 7, 7 * 32 = 224.
    EXPECT_EQ(set.GetTrackState(224), 9);
    EXPECT_EQ(set.GetTrackState(225), 8);
    EXPECT_EQ(set.GetTrackState(0), 0) << "TRACK_STATE8 is no keyword";
    // -2147483648 has bit 31 alone set, which is track 7 * 32 + 31 = 255.
    EXPECT_EQ(set.IsMuted(255), 1);
    EXPECT_EQ(set.IsMuted(254), 0);
}

TEST_F(BrvAnimationSetTest, StatesTableNamesTheTracksRenderStates) {
    // Without RSB the default table is read from the base folder; a line without all three fields, and
    // a state file given as statement text or leaving the folders, make no block.
    files.AddFile("ANIM/KQ_2DBRVSTATES.RSB",
                  "0\tadd.rss\tADD\r\n"
                  "1\tsub.rss\tSUB\r\n"
                  "2\tmissing.rss\tNONE\r\n"
                  "3\tonly-two\r\n"
                  "4\tLIGHTING=TRUE;\tTEXT\r\n"
                  "5\t../STATE/add.rss\tUP\r\n");
    CBrvAnimationSet set;
    ASSERT_EQ(Load(set, Lines({"NOTE_ID=0"})), 1);
    // Six lines give five entries, since the one with two fields is left out. Later lines move up:
    // the number in the first field is not the index, so the line numbered 4 is entry 3.
    ASSERT_EQ(set.GetStateBlockCount(), 5u);
    EXPECT_NE(set.GetStateBlock(0), nullptr);
    EXPECT_NE(set.GetStateBlock(1), nullptr);
    EXPECT_EQ(set.GetStateBlock(2), nullptr) << "kept in its place when the engine makes none";
    EXPECT_EQ(set.GetStateBlock(3), nullptr);
    EXPECT_EQ(set.GetStateBlock(4), nullptr);
    EXPECT_EQ(set.GetStateName(1), tagQN_STRING(u"SUB"));
    EXPECT_EQ(set.GetStateName(3), tagQN_STRING(u"TEXT"));

    std::string nine;
    for (int i = 0; i < 9; ++i) nine += std::to_string(i) + "\tadd.rss\tS" + std::to_string(i) + "\r\n";
    files.AddFile("ANIM/other.rsb", nine);
    CBrvAnimationSet other;
    ASSERT_EQ(Load(other, Lines({"RSB=other.rsb"})), 1);
    EXPECT_EQ(other.GetStateBlockCount(), 8u) << "at most 8 lines are read";
    CBrvAnimationSet refused;
    // The sequence still loads with 1 when its states table is refused; the missing blocks are the
    // sign of it.
    ASSERT_EQ(Load(refused, Lines({"RSB=../ANIM/other.rsb"})), 1);
    EXPECT_EQ(refused.GetStateBlockCount(), 0u) << "a table name leaving the base folder loads nothing";
}

TEST_F(BrvAnimationSetTest, TheBaseFolderIsAFullPathThatMustExist) {
    tagQN_STRING path;
    // These first checks must run before a folder is accepted, as a successful SetBaseFolder would
    // end the state they test.
    EXPECT_EQ(CBrvAnimationSet::MakePath(path, u"a.asq"), 0);
    CBrvAnimationSet set;
    EXPECT_EQ(set.LoadSequenceFile(u"logon/test.asq"), 0) << "no base folder";
    EXPECT_EQ(set.LoadStates(u"KQ_2DBRVSTATES.RSB"), 0);
    EXPECT_EQ(CBrvAnimationSet::SetBaseFolder(nullptr), 0);
    EXPECT_EQ(CBrvAnimationSet::SetBaseFolder(u"NOWHERE"), 0);
    EXPECT_EQ(CBrvAnimationSet::SetBaseFolder(u"../ANIM"), 0);
    EXPECT_EQ(CBrvAnimationSet::SetBaseFolder(u"./anim"), 1) << "found ignoring case";
    EXPECT_EQ(CBrvAnimationSet::SetBaseFolder(u"NOWHERE"), 0);
    // The "./" step is gone and a slash is added, so MakePath can join a name directly. The failed
    // call just before must not have cleared the folder.
    EXPECT_EQ(CBrvAnimationSet::BaseFolder(), tagQN_STRING(u"anim/")) << "the old folder stays";
    ASSERT_EQ(CBrvAnimationSet::MakePath(path, u"logon/a.asq"), 1);
    EXPECT_EQ(path, tagQN_STRING(u"anim/logon/a.asq"));
    EXPECT_EQ(set.LoadSequenceFile(u"logon/missing.asq"), 0);
}

TEST_F(BrvAnimationSetTest, AWrittenSequenceReadsBackTheSame) {
    files.AddFile("ANIM/states.rsb", *BrvWriteStatesTable(std::vector<CBrvStatesRow>{
                                         {0, u"add.rss", u"ADD"}, {1, u"sub.rss", u"SUB"}}));
    CBrvAnimationSet written;
    written.SetDefaultMode(1);
    written.SetEndTime(2000.0f);
    written.AddChapter(500);
    written.AddChapter(100);
    // Tracks 0 and 63 are the lowest bit of the first mute group and the highest of the second.
    written.SetMuted(0, true);
    written.SetMuted(63, true);
    written.SetTrackState(5, 1);
    written.SetTrackState(200, -7);
    written.SetStatesTableName(u"states.rsb");
    // Both ends of the allowed track range and one between.
    for (int32_t track : {0, 7, 255}) {
        auto note = std::make_unique<CBrvNote>();
        note->track = track;
        note->patternName = u"LOGO";
        note->animeName = u"\u30bf\u30a4\u30c8\u30eb";
        note->startTime = float(track * 10);
        note->duration = 250.0f;
        // Whole numbers, since a note's offset is read as an integer and a fraction would not
        // survive the round trip. The scale of 1/3 does the opposite: it shows that the writer
        // gives enough digits to restore the exact float.
        note->offset = {-3.0f, 4.0f};
        note->scale = {0.75f, 1.0f / 3.0f};
        note->coordSystemY = 4;
        written.AddNote(std::move(note));
    }
    const std::optional<std::string> text = BrvWriteSequenceFile(written);
    ASSERT_TRUE(text);
    CBrvAnimationSet read;
    ASSERT_EQ(Load(read, *text), 1);
    // Writing the set again compares everything the writer puts out at once; the checks after it
    // make sure that values were really read and not lost on both sides.
    EXPECT_EQ(BrvWriteSequenceFile(read), text);
    EXPECT_EQ(read.GetNoteCount(), 3u);
    EXPECT_EQ(read.GetNote(1)->scale.y, 1.0f / 3.0f);
    EXPECT_EQ(read.IsMuted(63), 1);
    EXPECT_EQ(read.GetTrackState(200), -7);
    ASSERT_EQ(read.GetStateBlockCount(), 2u);
    EXPECT_NE(read.GetStateBlock(1), nullptr);
    EXPECT_EQ(read.GetStateName(0), tagQN_STRING(u"ADD"));

    CBrvAnimationSet wide;
    // Each value takes 11 characters, so 32 of them with 31 tabs make 383 bytes, more than the 258
    // a keyword line may have. The reader would split such a line, so the writer must give no
    // text.
    for (uint32_t track = 0; track < 32; ++track) wide.SetTrackState(track, -1000000000);
    EXPECT_FALSE(BrvWriteSequenceFile(wide)) << "a state line too long for the reader";
}

}  // namespace
