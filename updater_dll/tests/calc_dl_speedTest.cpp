// The rate sample of a download on the manual clock.
#include "updater_dll/calc_dl_speed.h"

#include <gtest/gtest.h>

#include "chrCommon/chrClock.h"

namespace updater {
namespace {

TEST(DownloadSpeedSample, SumsOnlyTheTimeInsideTransfersAndIgnoresTheFirstSecond) {
    devUZI::chrManualClock clock{1000};
    devUZI::chrScopedClock scoped{clock};
    UpdateMachine machine;
    GetDownloadSpeed() = DownloadSpeed();
    BeginSpeedSample(machine);
    EXPECT_EQ(GetDownloadSpeed().running, 1u);
    clock.AdvanceMs(600);
    EndSpeedSample(machine);
    clock.AdvanceMs(10000);   // between transfers
    EndSpeedSample(machine);  // no transfer running: nothing
    EXPECT_EQ(GetDownloadSpeed().transferTime, 600u);
    EXPECT_EQ(GetDownloadSpeed().running, 0u);

    GetDownloadSpeed().transferBytes = 3000;
    EXPECT_EQ(SampledRate(), 0u) << "under a second";
    GetDownloadSpeed().transferTime = 1000;
    EXPECT_EQ(SampledRate(), 3000u);
    GetDownloadSpeed().transferTime = 7000;
    EXPECT_EQ(SampledRate(), 428u) << "cut toward zero";
}

}  // namespace
}  // namespace updater
