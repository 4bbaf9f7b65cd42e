/*
 * Checks how CBrvPlayer moves through a sequence as time passes: when a note is drawn, what
 * happens at the end in the different modes, and which notes are left out. A test builds a
 * CBrvAnimationSet by hand, and Play writes it to a file, reads it back and gives the read copy to
 * the player. The test then advances the manual clock, calls Draw, and compares its answer, the
 * elapsed time and the recorded sprites. The last test covers CBrvLibrary, which keeps sets by id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "client/ui/animation/BrvLibrary.h"
#include "client/ui/animation/BrvPlayer.h"
#include "client/ui/animation/tests/BrvPlayFixture.h"
#include "tests/support/OutputCapture.h"

namespace {

using brvtest::BrvPlayTest;
using brvtest::Frame;
using brvtest::Note;

class BrvPlayerTest : public BrvPlayTest {
  protected:
    // Gives the tests a pattern P of three frames of 100 ms. The sources are set here, before any
    // Play, because notes are matched to their patterns when the sequence is set.
    BrvPlayerTest() {
        std::vector<std::unique_ptr<CBrvFrame>> frames;
        for (int i = 0; i < 3; ++i) frames.push_back(Frame(100));
        std::vector<std::unique_ptr<CBrvPattern>> list;
        list.push_back(Pattern(u"P", std::move(frames)));
        LoadPatterns(std::move(list));
        player.SetSources(&patterns, nullptr);
    }
    // Plays the written form of the sequence.
    void Play(CBrvAnimationSet& set) {
        sequence = Written(set);
        // The 7 is a tag that the player hands back from GetTag.
        player.SetSequence(sequence.get(), 7);
    }

    // Declared before the player, which is given a plain pointer to it, so that it is destroyed
    // after the player.
    std::unique_ptr<CBrvAnimationSet> sequence;
    CBrvPlayer player;
};

TEST_F(BrvPlayerTest, ANoteIsDrawnInsideItsWindowBothEndsIncluded) {
    CBrvAnimationSet set;
    set.SetEndTime(3000);
    set.AddNote(Note(u"P", 1000, 500));
    Play(set);
    ASSERT_EQ(player.GetTrackCount(), 1u);
    EXPECT_EQ(player.GetTag(), 7);
    // The advances add up to 0, 999, 1000, 1250, 1500 and 1501 ms. The note's window runs from
    // 1000 to 1000 + 500, so both 1000 and 1500 draw it and 1501 does not.
    const struct {
        uint64_t advanceMs;
        bool drawn;
    } steps[] = {{0, false}, {999, false}, {1, true}, {250, true}, {250, true}, {1, false}};
    for (const auto& step : steps) {
        clock.AdvanceMs(step.advanceMs);
        EXPECT_EQ(player.Draw({0, 0}, 0, nullptr), 0);
        EXPECT_EQ(TakeSprites().size(), step.drawn ? 1u : 0u) << player.GetElapsed();
        EXPECT_EQ(player.GetTrack(0)->active, step.drawn ? 1 : 0);
    }
}

// Elapsed times read from the running clock are compared with a tolerance, but those after a jump
// exactly, because a jump sets the chapter's time itself.
TEST_F(BrvPlayerTest, ModeZeroRunsOnceThenLoopsFromTheLastChapter) {
    CBrvAnimationSet set;
    set.SetEndTime(8000);
    set.AddChapter(2000);
    set.AddChapter(5000);
    Play(set);
    EXPECT_EQ(player.Draw({0, 0}, 0, nullptr), 0);
    EXPECT_EQ(player.GetState(), 0);
    clock.AdvanceMs(4000);
    EXPECT_EQ(player.Draw({0, 0}, 0, nullptr), 0);
    EXPECT_NEAR(player.GetElapsed(), 4000.0f, 0.5f) << "the chapters do not stop the first run";
    // 4000 + 4001 = 8001 ms passes the end at 8000. The player goes to the last chapter at 5000
    // and drops the 1 ms it ran over.
    clock.AdvanceMs(4001);
    EXPECT_EQ(player.Draw({0, 0}, 0, nullptr), 1);
    EXPECT_EQ(player.GetElapsed(), 5000.0f);
    clock.AdvanceMs(2990);
    EXPECT_EQ(player.Draw({0, 0}, 0, nullptr), 0);
    EXPECT_NEAR(player.GetElapsed(), 7990.0f, 0.5f);
    // From 7990 this reaches 8010, past the end again, so the loop from 5000 to 8000 repeats.
    clock.AdvanceMs(20);
    EXPECT_EQ(player.Draw({0, 0}, 0, nullptr), 1) << "every jump answers 1";
    EXPECT_EQ(player.GetElapsed(), 5000.0f);
}

TEST_F(BrvPlayerTest, ModeZeroWithoutChaptersStartsAgainAtZero) {
    CBrvAnimationSet set;
    set.SetEndTime(1000);
    Play(set);
    player.Draw({0, 0}, 0, nullptr);
    // One millisecond past the end. With no chapter to go back to, the jump is to 0, and time then
    // runs on from there.
    clock.AdvanceMs(1001);
    EXPECT_EQ(player.Draw({0, 0}, 0, nullptr), 1);
    EXPECT_EQ(player.GetElapsed(), 0.0f);
    clock.AdvanceMs(500);
    EXPECT_EQ(player.Draw({0, 0}, 0, nullptr), 0);
    EXPECT_NEAR(player.GetElapsed(), 500.0f, 0.5f);
}

TEST_F(BrvPlayerTest, ModeTwoStopsAtTheEndAndAnswersOneAfter) {
    CBrvAnimationSet set;
    set.SetEndTime(1000);
    Play(set);
    EXPECT_EQ(player.Draw({0, 0}, 2, nullptr), 0);
    // The clock stands at 1200 and then 6200 ms after the first draw, but the elapsed time stays
    // at the end time.
    for (uint64_t later : {1200u, 5000u}) {
        clock.AdvanceMs(later);
        EXPECT_EQ(player.Draw({0, 0}, 2, nullptr), 1);
        EXPECT_EQ(player.GetElapsed(), 1000.0f);
    }
}

TEST_F(BrvPlayerTest, ModeFiveWithoutALoopStyleHoldsTheStartFrames) {
    CBrvAnimationSet set;
    set.SetEndTime(1000);
    set.AddNote(Note(u"P", 0, 1000, 2));
    Play(set);
    // The set was given no loop style and reads back with 4 as its default mode. The held picture
    // expected below rests on this.
    ASSERT_EQ(sequence->GetDefaultMode(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(player.Draw({0, 0}, 5, nullptr), 0);
        EXPECT_EQ(player.GetElapsed(), 0.0f);
        EXPECT_EQ(player.GetState(), CBrvPlayer::kStopped);
        const std::vector<QnDraw2DRecord> drawn = TakeSprites();
        ASSERT_EQ(drawn.size(), 1u);
        // Start frames count from 1 and SpriteOf from 0, so start frame 2 is index 1.
        EXPECT_EQ(drawn[0].id, SpriteOf(u"P", 1)) << "start frame 2, never stepped";
        clock.AdvanceMs(300);
    }
}

TEST_F(BrvPlayerTest, TimeScaleTwoTakesTwiceAsLong) {
    CBrvAnimationSet set;
    set.SetEndTime(1000);
    Play(set);
    player.SetTimeScale(2.0f);
    player.Draw({0, 0}, 2, nullptr);
    // The elapsed time is the real time divided by the scale: 1990 / 2 = 995, and 20 ms later 2010
    // / 2 = 1005, which is past the end.
    clock.AdvanceMs(1990);
    EXPECT_EQ(player.Draw({0, 0}, 2, nullptr), 0);
    EXPECT_NEAR(player.GetElapsed(), 995.0f, 0.5f);
    clock.AdvanceMs(20);
    EXPECT_EQ(player.Draw({0, 0}, 2, nullptr), 1);
}

TEST_F(BrvPlayerTest, DrawParametersTurnAndScaleEveryNote) {
    CBrvAnimationSet set;
    set.SetEndTime(1000);
    auto note = Note(u"P", 0, 1000);
    note->rotate = 10.0f;
    set.AddNote(std::move(note));
    set.AddNote(Note(u"P", 0, 1000));
    Play(set);
    // The draw's rotation is added to the note's own, giving 10 + 90 = 100 degrees for the first
    // note and 90 for the second.
    CBrvDrawParams params;
    params.rotate = 90.0f;
    params.scale = {2.0f, 2.0f};
    player.Draw({100, 100}, 0, &params);
    const std::vector<QnDraw2DRecord> drawn = TakeSprites();
    ASSERT_EQ(drawn.size(), 2u);
    // The first note of the file is drawn last.
    const float degrees[] = {90.0f, 100.0f};
    for (int i = 0; i < 2; ++i) {
        // The recorded angle is in radians, and the factor is pi / 180.
        EXPECT_NEAR(drawn[i].angle, degrees[i] * 0.017453292f, 1e-5f);
        // The recorded corners are both inside the sprite, hence the + 1. The 32 x 16 frame
        // becomes 64 x 32 at scale 2.
        EXPECT_EQ(drawn[i].bottomRight.x - drawn[i].topLeft.x + 1, 64);
        EXPECT_EQ(drawn[i].bottomRight.y - drawn[i].topLeft.y + 1, 32);
    }
}

TEST_F(BrvPlayerTest, ANoteWithoutItsPatternIsReportedAndLeftOut) {
    CBrvAnimationSet set;
    set.SetEndTime(1000);
    set.AddNote(Note(u"MISSING", 0, 1000));
    set.AddNote(Note(u"P", 0, 1000));
    // Has to exist before Play, since the message is written while the sequence is being set and
    // not at the first draw.
    testsupport::OutputCapture output;
    Play(set);
    EXPECT_EQ(output.TakeErrors(), "Brisvane: Pattern not found\n");
    // A note without its pattern gets no track, so index 0 is the second note.
    ASSERT_EQ(player.GetTrackCount(), 1u);
    EXPECT_EQ(player.GetTrack(0)->note.patternName, tagQN_STRING(u"P"));
    player.Draw({0, 0}, 0, nullptr);
    EXPECT_EQ(TakeSprites().size(), 1u);
}

TEST_F(BrvPlayerTest, AMutedTrackIsNotDrawnAndAStateBeyondTheBlocksDrawsWithNone) {
    CBrvAnimationSet set;
    set.SetEndTime(1000);
    auto muted = Note(u"P", 0, 1000);
    muted->track = 1;
    set.AddNote(std::move(muted));
    auto shown = Note(u"P", 0, 1000);
    shown->track = 2;
    set.AddNote(std::move(shown));
    // Mutes the first note by its track number. Unlike a note without a pattern, it keeps its
    // place in the player and just stays inactive.
    set.SetMuted(1, true);
    // State 5 points past the state blocks, as there are none. The note must still be drawn, with
    // no block.
    set.SetTrackState(2, 5);
    Play(set);
    ASSERT_EQ(sequence->GetStateBlockCount(), 0u) << "no states table";
    player.Draw({0, 0}, 0, nullptr);
    const std::vector<QnDraw2DRecord> drawn = TakeSprites();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].block, nullptr);
    EXPECT_EQ(player.GetTrack(0)->active, 0);
    EXPECT_EQ(player.GetTrack(1)->active, 1);
}

// The same answer as at the end of a sequence, so a caller that waits for 1 does not hang on an
// empty player.
TEST_F(BrvPlayerTest, WithoutASequenceDrawAnswersOne) { EXPECT_EQ(player.Draw({0, 0}, 0, nullptr), 1); }

TEST_F(BrvPlayerTest, TheLibraryKeepsTheFirstSetOfAnId) {
    CBrvLibrary& library = CBrvLibrary::GetInstance();
    auto first = std::make_unique<CBrvAnimationSet>();
    // Register takes the ownership, so the address is noted first to compare with later.
    CBrvAnimationSet* kept = first.get();
    EXPECT_EQ(library.Register(0x5001, std::move(first)), kept);
    // A second set under a used id is not taken, and the caller gets back the one already held.
    EXPECT_EQ(library.Register(0x5001, std::make_unique<CBrvAnimationSet>()), kept);
    EXPECT_EQ(library.Find(0x5001), kept);
    EXPECT_EQ(library.Find(0x5002), nullptr);
    EXPECT_EQ(library.Size(), 1u);
    CBrvLibrary::DestroyInstance();
    EXPECT_EQ(CBrvLibrary::GetInstance().Find(0x5001), nullptr) << "a new library starts empty";
    // The library is shared by the whole process, so the instance made by the line above is
    // removed before other tests run.
    CBrvLibrary::DestroyInstance();
}

}  // namespace
