// The library clock: the system clock moves with real time, a manual clock only when told or slept on,
// and the scoped clock puts the previous one back.
#include <gtest/gtest.h>

#include "chrCommon/chrClock.h"

namespace devUZI {
namespace {

TEST(chrClock, ManualClockMovesOnlyWhenToldOrSleptOnAndWrapsAt32Bits) {
    chrManualClock clock(0xFFFFFFF0u);
    EXPECT_EQ(clock.NowMs(), 0xFFFFFFF0u);
    int hooks = 0;
    clock.OnSleep([&] { ++hooks; });
    clock.SleepMs(10000);
    clock.AdvanceMs(5);
    clock.SleepMs(7);
    EXPECT_EQ(clock.NowMs(), static_cast<std::uint32_t>(0xFFFFFFF0u + 10012u));
    EXPECT_EQ(clock.Sleeps(), (std::vector<std::uint32_t>{10000, 7}));
    EXPECT_EQ(hooks, 2);
}

TEST(chrClock, ScopedClockReplacesTheSystemClockAndPutsItBack) {
    chrClock& system = chrGetClock();
    const std::uint32_t before = system.NowMs();
    system.SleepMs(20);
    EXPECT_GE(system.NowMs() - before, 20u);
    {
        chrManualClock manual(42);
        chrScopedClock scoped(manual);
        EXPECT_EQ(&chrGetClock(), &manual);
        chrGetClock().SleepMs(60000);  // returns at once
        EXPECT_EQ(manual.NowMs(), 60042u);
    }
    EXPECT_EQ(&chrGetClock(), &system);
}

}  // namespace
}  // namespace devUZI
