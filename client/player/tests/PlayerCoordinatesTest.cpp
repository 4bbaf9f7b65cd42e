/*
 * Feeds position reports in protocol units to players in a test world and checks the local pose,
 * server pose, speed and interpolation time that come out. Creating the own player sets the world
 * origin, and every later local position is measured from it. The clock is advanced between
 * reports because the time since the last one becomes the interpolation time.
 */
#include <gtest/gtest.h>

#include "client/player/PlayerObject.h"
#include "tests/support/PlayerWorld.h"

namespace {

using testsupport::PlayerWorld;

// Four protocol units to the metre; 16384 rotation units a quarter turn.
constexpr std::int32_t kUnitsPerMetre = 4;
constexpr std::int16_t kQuarterTurn = 16384;

Vect3DB Metres(std::int32_t x, std::int32_t y, std::int32_t z) {
    Vect3DB at;
    at.x = x * kUnitsPerMetre;
    at.y = y * kUnitsPerMetre;
    at.z = z * kUnitsPerMetre;
    return at;
}
Vect3D Heading(std::int16_t z) {
    Vect3D rotation;
    rotation.z = z;
    return rotation;
}

void ExpectNear(const tagQN_3DVECTOR& actual, const tagQN_3DVECTOR& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

using PlayerCoordinatesTest = PlayerWorld;

// The first placement at 2500, 1500 splits into whole thousands for the origin, (2, 1), and the
// rest as the local position, (500, 500). Later reports subtract the same origin, so 3000 becomes
// 1000 and 3100 becomes 1100, even outside the first cell.
TEST_F(PlayerCoordinatesTest,
       TheOwnPlayerMovesTheOriginOnlyAtItsFirstPlacementAndKeepsItsPoseForLaterReports) {
    PlayerObject* own = CreatePlayerPcTcb(kOwnId, Metres(2500, 1500, 0), Heading(kQuarterTurn));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(State().worldOrigin.x, 2);
    EXPECT_EQ(State().worldOrigin.y, 1);
    ExpectNear(own->pose.translation, {500.0f, 500.0f, 0.0f});
    ExpectNear(own->prevServerPose.translation, own->pose.translation);
    EXPECT_EQ(own->speed, 0.0f);

    // Boarding places it where the origin is.
    own->ApplyCoordData(Metres(3000, 1500, 0), Heading(0), 1);
    EXPECT_EQ(State().worldOrigin.x, 2) << "mode 1 leaves the origin";
    ExpectNear(own->pose.translation, {1000.0f, 500.0f, 0.0f});

    for (const std::int32_t mode : {2, 7}) {
        const tagQN_3DVECTOR before = own->pose.translation;
        // A displacement that is not zero is set before each report, so that its clearing can be
        // seen.
        own->displacement = {1.0f, 0.0f, 0.0f};
        clock.AdvanceMs(250);
        own->ApplyCoordData(Metres(3100, 1500, 0), Heading(0), mode);
        ExpectNear(own->pose.translation, before);
        ExpectNear(own->serverPose.translation, {1100.0f, 500.0f, 0.0f});
        EXPECT_FLOAT_EQ(own->interpDuration, 0.25f) << "mode " << mode;
        EXPECT_EQ(own->displacement, (tagQN_3DVECTOR{})) << "mode " << mode;
    }
}

// The step (3, 4) is 5 long, and the speed is 0.33 of that whatever the time between the reports.
// After the quarter turn the body's x axis is the world's +y and its y axis the world's -x, so the
// step reads (4, -3) in its own axes.
TEST_F(PlayerCoordinatesTest, AnotherPlayersReportsGiveTheChangeInItsOwnAxesAndASpeedOfAThirdOfTheStep) {
    PlayerObject* other = CreatePlayerNpcTcb(40, Metres(10, 20, 0), Heading(kQuarterTurn));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(State().worldOrigin.x, 0) << "another player never moves the origin";
    ExpectNear(other->pose.translation, {10.0f, 20.0f, 0.0f});

    clock.AdvanceMs(500);
    other->ApplyCoordData(Metres(13, 24, 0), Heading(kQuarterTurn), 2);
    EXPECT_FLOAT_EQ(other->speed, 1.65f) << "5 x 0.33";
    ExpectNear(other->serverDelta.translation, {3.0f, 4.0f, 0.0f});
    // Seen from a player heading +y.
    ExpectNear(other->serverLocalVelocity, {4.0f, -3.0f, 0.0f});
    EXPECT_FLOAT_EQ(other->interpDuration, 0.5f);
    // The control set follows.
    ExpectNear(other->pose.translation, {10.0f, 20.0f, 0.0f});

    clock.AdvanceMs(100);
    other->ApplyCoordData(Metres(13, 24, 0), Heading(kQuarterTurn), 7);
    // The last speed moves to prevSpeed before the new one is worked out, so the repeated report
    // still shows where the player is slowing down from.
    EXPECT_FLOAT_EQ(other->prevSpeed, 1.65f);
    EXPECT_EQ(other->speed, 0.0f);
    EXPECT_EQ(other->serverDelta.translation, (tagQN_3DVECTOR{}));
    EXPECT_EQ(other->serverDelta.rotation.w, 1.0f) << "the same report twice changes nothing";
    EXPECT_EQ(other->serverLocalVelocity, (tagQN_3DVECTOR{}));

    // Mode 1 places the player at once: the pose jumps to the report, and the long step yields
    // neither a speed nor an interpolation time.
    other->ApplyCoordData(Metres(50, 50, 0), Heading(0), 1);
    ExpectNear(other->pose.translation, {50.0f, 50.0f, 0.0f});
    EXPECT_EQ(other->speed, 0.0f);
    EXPECT_EQ(other->interpDuration, 0.0f);
}

}  // namespace
