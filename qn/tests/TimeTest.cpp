/*
 * Drives the clock functions and the control timer from a manual clock, so elapsed times are exact
 * and no test sleeps. QnScopedClock puts the manual clock behind the global Qn time functions
 * until its scope ends, and it must be in place before a timer is used, since Control takes its
 * time from there. The timer cases are a table of steps replayed in order on a fresh timer.
 */
#include <gtest/gtest.h>

#include "qn/time/QnClock.h"
#include "qn/time/QnControlTimer.h"

namespace {

TEST(QnClock, ReadingsFollowTheManualClock) {
    QnManualClock clock(0, 1700000000);
    QnScopedClock scoped(clock);
    // The unit is 100 ns, so this is 1.2345678 s: 1234 whole milliseconds and one whole second.
    clock.Advance100ns(12345678);
    EXPECT_EQ(QnGetAudioTime(), 12345678u);
    EXPECT_EQ(QnGetAudioTime() / 10000, 1234u);
    EXPECT_EQ(QnGetTickCount(), 1234u);
    EXPECT_EQ(QnGetWallTime(), 1700000001) << "whole seconds move the calendar";
    // The total is now 10.0005678 s, hence ten calendar seconds; dropping the fraction at each
    // step would give 1 + 8 = 9.
    clock.AdvanceMs(8766);
    EXPECT_EQ(QnGetWallTime(), 1700000010) << "fractions carry over";
    EXPECT_EQ(QnCheckSystemTimerPrecision(2000, 200), 1);
}

TEST(QnClock, TheTickWrapsAt32Bits) {
    // 2^32 ms plus 5 ms, at 10000 units per ms; cutting the tick to 32 bits leaves 5.
    QnManualClock clock(0x100000000ull * 10000 + 50000);
    QnScopedClock scoped(clock);
    EXPECT_EQ(QnGetTickCount(), 5u);
}

TEST(QnClock, TheSystemClockComesBackWhenTheScopeEnds) {
    QnManualClock clock(7);
    {
        QnScopedClock scoped(clock);
        EXPECT_EQ(&QnGetClock(), &clock);
    }
    EXPECT_NE(&QnGetClock(), &clock);
    const uint64_t a = QnGetAudioTime();
    EXPECT_GE(QnGetAudioTime(), a);
}

// A step: advance the clock by ms, then call Control(mode) and expect that answer in seconds.
struct TimerStep {
    uint64_t advanceMs;
    int mode;
    float seconds;
};

// Steps share one timer, so each expected value depends on those before it: stopped at 1.0, the
// next 5000 ms don't count, and 250 ms after resuming it reads 1.25.
struct TimerCase {
    const char* what;
    std::vector<TimerStep> steps;
};

const TimerCase kTimerCases[] = {
    {"a new timer stands at 0", {{500, 3, 0.0f}}},
    {"0 restarts and runs", {{100, 0, 0.0f}, {1500, 3, 1.5f}, {500, 3, 2.0f}}},
    {"2 stops and keeps the time", {{0, 0, 0.0f}, {1000, 2, 1.0f}, {5000, 3, 1.0f}}},
    {"1 runs on from the kept time", {{0, 0, 0.0f}, {1000, 2, 1.0f}, {5000, 1, 1.0f}, {250, 3, 1.25f}}},
    {"1 on a running timer changes nothing", {{0, 0, 0.0f}, {1000, 1, 1.0f}, {1000, 3, 2.0f}}},
    {"2, 0, 1 starts from 0", {{700, 2, 0.0f}, {0, 0, 0.0f}, {0, 1, 0.0f}, {2500, 3, 2.5f}}},
    {"0 after a run starts again", {{0, 0, 0.0f}, {3000, 3, 3.0f}, {0, 0, 0.0f}, {400, 3, 0.4f}}},
};

TEST(QnControlTimer, ModesAsTheCallersUseThem) {
    for (const TimerCase& c : kTimerCases) {
        QnManualClock clock(42);
        QnScopedClock scoped(clock);
        tagQN_CONTROLTIMER timer;
        for (const TimerStep& step : c.steps) {
            clock.AdvanceMs(step.advanceMs);
            EXPECT_FLOAT_EQ(timer.Control(step.mode), step.seconds) << c.what << ", mode " << step.mode;
            EXPECT_FLOAT_EQ(timer.ReadAt(QnGetAudioTime()), step.seconds) << c.what << ", read at the clock";
        }
    }
}

TEST(QnControlTimer, AReadingTakenOnceServesLaterReads) {
    QnManualClock clock(10000);
    QnScopedClock scoped(clock);
    tagQN_CONTROLTIMER running;
    running.Control(tagQN_CONTROLTIMER::kRestart);
    clock.AdvanceMs(250);
    const uint64_t frame = QnGetAudioTime();
    clock.AdvanceMs(500);
    EXPECT_FLOAT_EQ(running.ReadAt(frame), 0.25f) << "the time up to the reading, not to now";
    // The timer was started at 10000, so 5000 lies before it and has to clamp to zero.
    EXPECT_FLOAT_EQ(running.ReadAt(5000), 0.0f) << "a reading before the start is no time";

    tagQN_CONTROLTIMER stopped;
    stopped.Control(tagQN_CONTROLTIMER::kRestart);
    clock.AdvanceMs(100);
    stopped.Control(tagQN_CONTROLTIMER::kStop);
    EXPECT_FLOAT_EQ(stopped.ReadAt(QnGetAudioTime() + 10000000), 0.1f) << "a stopped timer keeps its time";
}

TEST(QnControlTimer, LongRunsKeepMillisecondResolution) {
    QnManualClock clock(0);
    QnScopedClock scoped(clock);
    tagQN_CONTROLTIMER timer;
    timer.Control(0);
    clock.AdvanceMs(1000ull * 1000 * 1000);
    timer.Control(2);
    // A million seconds have passed, where neighbouring floats are 0.0625 apart, so a millisecond
    // survives only in a double.
    const double before = timer.ElapsedSeconds();
    timer.Control(1);
    clock.AdvanceMs(1);
    EXPECT_NEAR(timer.ElapsedSeconds() - before, 0.001, 1e-9);
}

}  // namespace
