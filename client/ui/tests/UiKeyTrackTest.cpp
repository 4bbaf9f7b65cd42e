/*
 * Checks the value and the end flag a key track gives for a time, then the two ease functions by
 * themselves. The time is passed to Evaluate, so no clock is involved, and each case starts from a
 * fresh track, usually filled by Ramp.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/ui/widgets/UiKeyTrack.h"

namespace {

// Keys (0, 0) and (1, 100) over 1000 ms from 5000 with the cosine ease.
void Ramp(CUiKeyTrack& track, int32_t loop) {
    // The count comes first: SetKey ignores an index outside it.
    track.SetKeyCount(2);
    track.SetKey(0, 0.0f, 0.0f);
    track.SetKey(1, 1.0f, 100.0f);
    track.SetDuration(1000);
    track.SetStartTime(5000);
    track.SetLoop(loop);
}

TEST(UiKeyTrackTest, ValuesAndEndsOfOnceAndLoopingTracks) {
    const float atPhase75 = UiEaseCosine(0.0f, 100.0f, 1.0f, 0.75f);
    // A track that runs once reports its end before its start as well as from 6000 on, holding the
    // nearer key. A looping one wraps both ways: 6250 is phase 0.25, and 4750, 250 ms before the
    // start, is phase 0.75.
    const struct {
        int32_t loop;
        uint32_t now;
        float value;
        int32_t ended;
    } cases[] = {
        {0, 5000, 0.0f, 0},   {0, 5500, 50.0f, 0},    {0, 4999, 0.0f, 1},      {0, 6000, 100.0f, 1},
        {0, 7000, 100.0f, 1}, {1, 6250, 14.6447f, 0}, {1, 4750, atPhase75, 0}, {1, 5000, 0.0f, 0},
    };
    for (const auto& c : cases) {
        CUiKeyTrack track;
        Ramp(track, c.loop);
        // Neither -1 is an expected result, so an output left unwritten fails.
        float value = -1.0f;
        int32_t ended = -1;
        ASSERT_EQ(track.Evaluate(c.now, value, &ended), 1);
        EXPECT_NEAR(value, c.value, 1e-3f) << c.loop << " at " << c.now;
        EXPECT_EQ(ended, c.ended) << c.loop << " at " << c.now;
    }
}

TEST(UiKeyTrackTest, OneKeyIsConstantAndNoKeysGiveNothing) {
    CUiKeyTrack track;
    float value = 7.0f;
    EXPECT_EQ(track.Evaluate(100, value, nullptr), 0);
    EXPECT_EQ(value, 7.0f);
    track.SetKeyCount(1);
    track.SetKey(0, 0.5f, 42.0f);
    track.SetDuration(300);
    for (uint32_t now : {0u, 100u, 299u, 300u, 100000u}) {
        ASSERT_EQ(track.Evaluate(now, value, nullptr), 1);
        EXPECT_EQ(value, 42.0f) << now;
    }
}

TEST(UiKeyTrackTest, ALoopingTrackOfNoDurationGivesTheLastKeyButAtTheStart) {
    CUiKeyTrack track;
    Ramp(track, 1);
    // Has to follow Ramp, which sets 1000.
    track.SetDuration(0);
    float value = 0.0f;
    for (uint32_t now : {0u, 4999u, 5001u, 90000u}) {
        track.Evaluate(now, value, nullptr);
        EXPECT_EQ(value, 100.0f) << now;
    }
    track.Evaluate(5000, value, nullptr);
    EXPECT_EQ(value, 0.0f);
}

TEST(UiKeyTrackTest, SetKeyOutsideTheKeysChangesNothing) {
    CUiKeyTrack track;
    Ramp(track, 0);
    track.SetKey(2, 0.5f, 999.0f);
    track.SetKey(-1, 0.5f, 999.0f);
    EXPECT_EQ(track.GetKeyCount(), 2u);
    float value = 0.0f;
    track.Evaluate(5500, value, nullptr);
    // Had either stray key been stored at 0.5, the middle would not be 50.
    EXPECT_NEAR(value, 50.0f, 1e-3f);
}

TEST(UiKeyTrackTest, TheSineEaseStartsFastAndEndsSlowly) {
    EXPECT_EQ(UiEaseSine(10.0f, 20.0f, 1.0f, 0.0f), 10.0f);
    EXPECT_NEAR(UiEaseSine(10.0f, 20.0f, 1.0f, 1.0f), 20.0f, 1e-5f);
    EXPECT_GT(UiEaseSine(0.0f, 1.0f, 1.0f, 0.5f), 0.5f);
    // Time 1 of a duration of 2 is halfway.
    EXPECT_NEAR(UiEaseCosine(0.0f, 1.0f, 2.0f, 1.0f), 0.5f, 1e-6f);
}

}  // namespace
