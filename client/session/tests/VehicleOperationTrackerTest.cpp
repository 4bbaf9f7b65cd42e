/*
 * Checks how driven distance and attacks within a timed period turn into a growth of the driving
 * skill, which Update reports by returning true. Time comes from a manual clock, so a period
 * passes only when a test advances it. The tests feed positions through Update and look at the
 * tracker's distance and progress between the calls.
 */
#include "client/session/VehicleOperationTracker.h"

#include <gtest/gtest.h>

#include "client/core/GameState.h"
#include "client/session/ClientSession.h"
#include "qn/time/QnClock.h"

namespace {

constexpr std::uint64_t kVehicle = 2000;
constexpr std::int32_t kVehicleTemplate = 410001;

// A tracker started on a manual clock, for a vehicle whose rated speed the test sets.
class VehicleOperationTrackerTest : public testing::Test {
  protected:
    VehicleOperationTrackerTest() { tracker.Start(); }
    ~VehicleOperationTrackerTest() override {
        DestroyClientSession();
        DestroyGameState();
    }

    static Vect3DB At(std::int32_t x) {
        Vect3DB position;
        position.x = x;
        return position;
    }
    bool Drive(std::int32_t x) { return tracker.Update(At(x), kVehicle, kVehicleTemplate); }
    void AdvanceSeconds(std::uint64_t seconds) { clock.AdvanceMs(seconds * 1000); }

    // The declaration order matters: the clock is installed before the tracker is built and
    // started, so the tracker never sees the real time.
    QnManualClock clock{1'000'000'000};
    QnScopedClock scopedClock{clock};
    VehicleOperationTracker tracker;
};

TEST_F(VehicleOperationTrackerTest, DrivingTheRatedSpeedForAPeriodGrowsTheSkillOnce) {
    // 36 km/h over the 10 s period: 100 units of driven length make 100 percent.
    tracker.ratedSpeed = 36;
    EXPECT_FALSE(Drive(1000)) << "a new vehicle only starts the tracking";
    EXPECT_FALSE(Drive(1100));
    // The distance is a quarter of the coordinate difference: 1100 - 1000 = 100 gives 25.
    EXPECT_EQ(tracker.distance, 25u);
    AdvanceSeconds(10);
    EXPECT_TRUE(Drive(1100));
    EXPECT_EQ(tracker.progress, 0);
    AdvanceSeconds(10);
    EXPECT_FALSE(Drive(1100)) << "standing still grows nothing";
}

TEST_F(VehicleOperationTrackerTest, WithoutARatedSpeedOnlyAttacksCount) {
    tracker.ratedSpeed = -1;
    Drive(1);
    // The step is 100,000 long and its square, 10,000,000,000, does not fit in 32 bits. A quarter
    // of the step gives the 25,000 expected below.
    EXPECT_FALSE(Drive(100'001));
    EXPECT_EQ(tracker.distance, 25'000u) << "a long step is summed without overflow";
    for (int i = 0; i < 100; ++i) tracker.AddProgress();
    AdvanceSeconds(10);
    EXPECT_TRUE(Drive(100'001));
    tracker.ratedSpeed = 0;
    Drive(200'001);
    for (int i = 0; i < 100; ++i) tracker.AddProgress();
    AdvanceSeconds(10);
    EXPECT_TRUE(Drive(200'001)) << "a rated speed of 0 adds nothing for the driving";
}

TEST_F(VehicleOperationTrackerTest, AnotherVehicleStartsAgainAndAStoppedTrackerAnswersFalse) {
    tracker.ratedSpeed = 36;
    Drive(0);
    Drive(80);
    tracker.AddProgress();
    // Only the item id differs here, while position and template stay the same, so the id alone
    // decides that the tracking restarts.
    EXPECT_FALSE(tracker.Update(At(80), kVehicle + 1, kVehicleTemplate));
    EXPECT_EQ(tracker.progress, 0);
    EXPECT_EQ(tracker.distance, 0u);
    EXPECT_EQ(tracker.vehicleItemId, kVehicle + 1);
    tracker.Stop();
    AdvanceSeconds(10);
    // The period has passed and the count is as high as in the growing case above, so only the
    // stop can explain the false answer.
    for (int i = 0; i < 100; ++i) tracker.AddProgress();
    EXPECT_FALSE(tracker.Update(At(500), kVehicle + 1, kVehicleTemplate));
    EXPECT_FALSE(tracker.Update(At(500), 0, kVehicleTemplate)) << "no vehicle";
}

}  // namespace
