#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "client/player/HumanControl.h"
#include "client/player/HumanInput.h"
#include "client/player/tests/HumanFormFixture.h"

namespace {

using humanformtest::HumanFormTest;
using humanformtest::kFrame;

// The human dash values: the kick E = T3 x P3, the acceleration L3 x P3 per second and the top speed S3.
constexpr float kKick = 2.7777779f, kAcceleration = 10.0f, kTop = 13.888889f;

class HumanOwnSpaceTest : public HumanFormTest {
  protected:
    HumanOwnSpaceTest() { GetGameState()->areaNumber = GameState::kFirstSpaceArea; }
    PlayerObject& Floating() {
        PlayerObject& own = Player(true, InstallHumanControlOwn);
        Frame();
        return own;
    }
    // Standing, then dashing with the actions for one frame: the dash has run its first frame.
    PlayerObject& Dashing(const std::vector<std::uint32_t>& held) {
        PlayerObject& own = Floating();
        Frame(2, held);
        EXPECT_EQ(State(own), HumanOwnSpaceDash);
        return own;
    }
};

TEST_F(HumanOwnSpaceTest, TheDashKicksThenAccelRaisesTheSpeedPerFrameUpToTheTop) {
    for (const bool accel : {false, true}) {
        std::vector<std::uint32_t> held{Move_Front, Move_Dash};
        if (accel) held.push_back(Accel);
        PlayerObject& own = Dashing(held);
        float expected = accel ? kKick + kAcceleration * kFrame : kKick;
        EXPECT_NEAR(own.localVelocity.y, expected, 1e-5f) << "accel " << accel;
        EXPECT_EQ(own.frameFlags & 7, 2) << "a dash frame";
        for (int frame = 0; frame < 80; ++frame) {
            Frame(1, held);
            if (accel) expected = std::min(expected + kAcceleration * kFrame, kTop);
            ASSERT_NEAR(own.localVelocity.y, expected, 1e-4f) << "accel " << accel << " frame " << frame;
        }
        EXPECT_FLOAT_EQ(own.localVelocity.y, accel ? kTop : kKick);
        EXPECT_EQ(own.localVelocity.x, 0.0f);
        ClearPlayers();
    }
}

TEST_F(HumanOwnSpaceTest, MoveFrontWithMoveLeftDashesForwardOnly) {
    PlayerObject& own = Dashing({Move_Front, Move_Left, Move_Dash});
    Frame(1, {Move_Front, Move_Left, Move_Dash});
    EXPECT_EQ(own.localVelocity.x, 0.0f);
    EXPECT_FLOAT_EQ(own.localVelocity.y, kKick);
    EXPECT_EQ(Motion(own), 48);
}

TEST_F(HumanOwnSpaceTest, AReversedDashPassesTheBrakeBeforeTheBackwardGroup) {
    PlayerObject& own = Dashing({Move_Front, Move_Dash});
    ASSERT_TRUE(FramesUntil(own, 52, {Move_Front, Move_Dash}))
        << "the start-up motions play into the straight";
    Frame(1, {Move_Back, Move_Dash});
    EXPECT_EQ(State(own), HumanOwnSpaceBrake);
    EXPECT_GT(own.localVelocity.y, 0.0f);
    Frame(1, {Move_Back, Move_Dash});
    EXPECT_EQ(Motion(own), 1);
    EXPECT_EQ(own.humanModel->GetOverlayMotion(0), 74) << "braking the forward run";
    int frames = 0;
    while (State(own) != HumanOwnSpaceDash && frames++ < 120) Frame(1, {Move_Back, Move_Dash});
    Frame(1, {Move_Back, Move_Dash});
    EXPECT_FLOAT_EQ(own.localVelocity.y, -kKick) << "from rest, backward";
    EXPECT_EQ(Motion(own), 55);
}

TEST_F(HumanOwnSpaceTest, TheBoostTimeStopsAtFiveSeconds) {
    PlayerObject& own = Dashing({Move_Front, Move_Dash});
    Frame(330, {Move_Front, Move_Dash});
    EXPECT_EQ(own.boostTime, 5.0f);
}

TEST_F(HumanOwnSpaceTest, TheDriftSlowsEachComponentToExactlyZeroWithoutChangingItsSign) {
    PlayerObject& own = Dashing({Move_Front, Move_Dash});
    Frame(1, {Move_Dash});
    EXPECT_EQ(State(own), HumanOwnSpaceDrift);
    int frames = 0;
    while (State(own) == HumanOwnSpaceDrift && frames++ < 200) {
        Frame(1, {Move_Dash});
        ASSERT_GE(own.localVelocity.y, 0.0f) << "frame " << frames;
        if (State(own) == HumanOwnSpaceDrift) {
            EXPECT_EQ(Motion(own), 104) << "drifting forward";
        }
    }
    EXPECT_EQ(own.localVelocity.y, 0.0f);
    EXPECT_EQ(State(own), HumanOwnIdle);
    Frame();
    EXPECT_EQ(Motion(own), 0);
}

TEST_F(HumanOwnSpaceTest, TheEdgeActionsGiveTheQuickTurnsAndTheTurnEndsInStanding) {
    struct Case {
        std::uint32_t edge;
        std::int32_t motion;
    };
    for (const Case& c :
         {Case{Edge_Left, 30}, Case{Edge_Right, 31}, Case{Edge_Bottom, 32}, Case{Edge_Top, 33}}) {
        PlayerObject& own = Floating();
        Frame(1, {Edge_Any, c.edge});
        EXPECT_EQ(State(own), HumanOwnEdgeTurn);
        EXPECT_EQ(Motion(own), c.motion);
        ASSERT_TRUE(FramesUntil(own, 0));
        Frame();
        EXPECT_EQ(State(own), HumanOwnIdle);
        ClearPlayers();
    }
}

TEST_F(HumanOwnSpaceTest, SteeringRotatesTheBodyWithTheMotionOfTheDominantAxisAtLeastAtThreeTenths) {
    struct Case {
        std::vector<std::uint32_t> held;
        tagQN_3DVECTOR steering;
        std::int32_t motion;
        float speed;
    };
    const Case cases[] = {
        {{Roll_Left}, {0, -1, 0}, 7, 0.3f},     {{Roll_Right}, {0, 1, 0}, 8, 0.3f},
        {{Steer_Up}, {0.8f, 0, 0.2f}, 9, 0.8f}, {{Steer_Down}, {-0.5f, 0, 0}, 10, 0.5f},
        {{Steer_Left}, {0, 0, 0.6f}, 11, 0.6f}, {{Steer_Right}, {0, 0, -0.1f}, 12, 0.3f},
    };
    for (const Case& c : cases) {
        PlayerObject& own = Floating();
        Frame(1, c.held, c.steering);
        EXPECT_EQ(State(own), HumanOwnSpaceSteer);
        Frame(1, c.held, c.steering);
        EXPECT_EQ(Motion(own), c.motion);
        const float before = own.humanModel->GetMotionSlotTime(0);
        Frame(1, c.held, c.steering);
        EXPECT_NEAR(own.humanModel->GetMotionSlotTime(0) - before, c.speed, 1e-4f) << c.motion;
        ClearPlayers();
    }
    // Without Mouse_Steer only the roll of the roll keys turns the body (about its forward axis).
    PlayerObject& own = Floating();
    Frame(6, {Roll_Left}, {0.5f, -1, 0.5f});
    const tagQN_3DVECTOR angles = own.pose.rotation.ToEuler();
    EXPECT_NEAR(angles.y, -6 * 1.0472f * kFrame, 1e-5f);
    EXPECT_NEAR(angles.x, 0.0f, 1e-6f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-6f);
}

TEST_F(HumanOwnSpaceTest, TheStraightDashCurvesWithTheSteeringAndTheAboutTurnEndsInTheBrake) {
    PlayerObject& own = Dashing({Move_Front, Move_Dash});
    ASSERT_TRUE(FramesUntil(own, 52, {Move_Front, Move_Dash}));
    Frame(2, {Move_Front, Move_Dash, Steer_Left}, {0, 0, 0.5f});
    EXPECT_EQ(Motion(own), 49) << "curving left";
    Frame(2, {Move_Front, Move_Dash, Steer_Up}, {0.5f, 0, 0});
    EXPECT_EQ(Motion(own), 53) << "curving up";
    Frame(2, {Move_Front, Move_Dash});
    ASSERT_EQ(Motion(own), 52);
    Frame(1, {Move_Front, Move_Dash, Edge_Any, Edge_Bottom});
    EXPECT_EQ(State(own), HumanOwnDashTurn);
    EXPECT_EQ(Motion(own), 36);
    ASSERT_TRUE(FramesUntil(own, 75));
    Frame();
    EXPECT_EQ(State(own), HumanOwnSpaceBrake);
    Frame(2);
    EXPECT_NEAR(own.humanModel->GetOverlayWeight(0), std::min(1.0f, own.localVelocity.y / kKick), 1e-5f)
        << "the brake's blend against the cruise speed";
}

}  // namespace
