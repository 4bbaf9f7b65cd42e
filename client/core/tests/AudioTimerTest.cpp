/*
 * Pins down the audio clock and AudioTimer against a manual clock, so elapsed times are exact and
 * nothing waits. The fixture installs its clock through a scoped object, and the tests move it by
 * hand between starting a timer and reading its expiry, percentage and elapsed time. A table
 * covers running timers; the last test covers timers that hold no start.
 */
#include "client/core/AudioTimer.h"

#include <gtest/gtest.h>

#include "qn/time/QnClock.h"

namespace {

// The clock starts well past 0 so a started timer has a positive start time.
class AudioTimerTest : public ::testing::Test {
  protected:
    QnManualClock clock{10000ull * 50000};
    QnScopedClock scoped{clock};
};

TEST_F(AudioTimerTest, ClockIsAudioTimeInMilliseconds) {
    // One millisecond is 10000 ticks of 100 ns, so 9999 ticks still read 50000: the clock
    // truncates and does not round.
    clock.Advance100ns(9999);
    EXPECT_EQ(GetAudioClockMs(), 50000u);
    clock.Advance100ns(1);
    EXPECT_EQ(GetAudioClockMs(), 50001u);
}

struct ProgressCase {
    int32_t duration;
    uint64_t elapsedMs;
    bool expired;
    const char16_t* percent;
};

const ProgressCase kProgress[] = {
    {2000, 0, false, u"0.0"},      {2000, 1000, false, u"50.0"},
    {2000, 1999, false, u"100.0"},  // 99.95 rounds up in "%0.1f"
    {2000, 2000, false, u"100.0"},  // equal is not expired, but full
    {2000, 2001, true, u"100.0"},  {0, 0, false, u"100.0"},
    {0, 1, true, u"100.0"},        {3, 1, false, u"33.3"},
};

TEST_F(AudioTimerTest, ExpiryAndPercentFollowTheElapsedTime) {
    for (const ProgressCase& c : kProgress) {
        AudioTimer timer;
        timer.Start(c.duration);
        // The clock is not set back between rows, so each new timer starts later than the last and
        // must measure from its own start.
        clock.AdvanceMs(c.elapsedMs);
        tagQN_STRING text;
        timer.FormatPercent(text);
        EXPECT_EQ(timer.IsExpired(), c.expired) << c.duration << " ms after " << c.elapsedMs;
        EXPECT_EQ(text, tagQN_STRING(c.percent)) << c.duration << " ms after " << c.elapsedMs;
        EXPECT_EQ(timer.GetElapsed(), static_cast<int64_t>(c.elapsedMs));
    }
}

TEST_F(AudioTimerTest, ResetAndNeverStartedTimersAreExpiredAndFull) {
    AudioTimer fresh;
    AudioTimer reset;
    // The clock does not move after this start, so only Reset can make this timer expired and
    // full.
    reset.Start(100000);
    reset.Reset();
    for (const AudioTimer* timer : {&fresh, &reset}) {
        tagQN_STRING text;
        timer->FormatPercent(text);
        EXPECT_TRUE(timer->IsExpired());
        EXPECT_EQ(text, tagQN_STRING(u"100.0"));
        EXPECT_EQ(timer->GetStartTime(), 0);
        EXPECT_EQ(timer->GetDuration(), 0);
    }
}

}  // namespace
