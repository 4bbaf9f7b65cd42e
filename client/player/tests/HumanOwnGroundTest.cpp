#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "client/player/BodyParameters.h"
#include "client/player/HumanControl.h"
#include "client/player/HumanInput.h"
#include "client/player/tests/HumanFormFixture.h"

namespace {

using humanformtest::HumanFormTest;
using humanformtest::kFrame;

// Per second: the human walking acceleration L and top speed S.
constexpr float kL = 10.0f, kS = 4.1666665f;

class HumanOwnGroundTest : public HumanFormTest {
  protected:
    // The own player standing at the position, its first frame run.
    PlayerObject& Standing(const tagQN_3DVECTOR& position = {20, 5, 0}) {
        PlayerObject& own = Player(true, InstallHumanControlOwn, position);
        Frame();
        return own;
    }
    // How far slot 0's clock runs in a frame with the actions held: its playback speed.
    float SpeedOver(const PlayerObject& own, const std::vector<std::uint32_t>& held,
                    const tagQN_3DVECTOR& steering = {}) {
        const float before = own.humanModel->GetMotionSlotTime(0);
        Frame(1, held, steering);
        return own.humanModel->GetMotionSlotTime(0) - before;
    }
};

TEST_F(HumanOwnGroundTest, TheHumanBodyParametersOfWalking) {
    Standing();
    EXPECT_FLOAT_EQ(GetBodyParamLimited(1), kL);
    EXPECT_FLOAT_EQ(GetBodySpeedParam(1), kS);
    EXPECT_FLOAT_EQ(GetBodyCruiseSpeed(3), 2.7777779f);
    EXPECT_EQ(GetBodySpeedParam(4), 0.0f);
}

TEST_F(HumanOwnGroundTest, MoveFrontWalksAtOnceAccelRunsUpToTheTopSpeedAndReleasingDecaysThenStops) {
    PlayerObject& own = Standing();
    Frame(1, {Move_Front});
    EXPECT_EQ(State(own), HumanOwnWalk);
    Frame(1, {Move_Front});
    EXPECT_FLOAT_EQ(own.localVelocity.y, 1.13f) << "walking at once";
    EXPECT_EQ(Motion(own), 84);

    float expected = 1.13f;
    bool blended = false, ran = false;
    for (int frame = 0; frame < 30; ++frame) {
        Frame(1, {Move_Front, Accel});
        expected = std::min(expected + kL * kFrame, kS);
        ASSERT_NEAR(own.localVelocity.y, expected, 1e-4f) << "frame " << frame;
        const float vy = own.localVelocity.y;
        if (vy < 2.84f) {
            // The run blends over the walk from 0 at 1.13 to 1 at 2.84.
            EXPECT_EQ(Motion(own), 84);
            EXPECT_EQ(own.humanModel->GetOverlayMotion(0), 85);
            EXPECT_NEAR(own.humanModel->GetOverlayWeight(0), (vy - 1.13f) / 1.71f, 1e-4f);
            blended = true;
        } else {
            EXPECT_EQ(Motion(own), 85);
            EXPECT_EQ(own.humanModel->GetOverlayMotion(0), -1);
            ran = true;
        }
    }
    EXPECT_TRUE(blended && ran);
    EXPECT_FLOAT_EQ(own.localVelocity.y, kS) << "held at the top speed";

    Frame(1, {Move_Front});
    EXPECT_NEAR(own.localVelocity.y, kS - 0.5f * kL * kFrame, 1e-5f) << "half the rate without Accel";
    Frame(60, {Move_Front});
    EXPECT_FLOAT_EQ(own.localVelocity.y, 1.13f) << "back to walking, not below";
    Frame(1);
    EXPECT_EQ(own.localVelocity.y, 0.0f) << "released: below 1.13 stops at once";
    EXPECT_EQ(State(own), HumanOwnIdle);
    EXPECT_EQ(Motion(own), 82);
}

TEST_F(HumanOwnGroundTest, WalkingBackwardAndBrakingFromARun) {
    struct Case {
        std::vector<std::uint32_t> held;
        float speed;
    };
    for (const Case& c : {Case{{Move_Back}, -0.96f}, Case{{Move_Back, Accel}, -1.92f}}) {
        PlayerObject& own = Standing();
        Frame(1, {Move_Back});
        Frame(40, c.held);
        EXPECT_FLOAT_EQ(own.localVelocity.y, c.speed);
        EXPECT_EQ(Motion(own), 94);
        ClearPlayers();
    }

    // Move_Back while running forward brakes at L and stops below 1.13; then it walks backward.
    PlayerObject& own = Standing();
    Frame(1, {Move_Front});
    Frame(20, {Move_Front, Accel});
    const float running = own.localVelocity.y;
    Frame(1, {Move_Back});
    EXPECT_NEAR(own.localVelocity.y, running - kL * kFrame, 1e-5f);
    int frames = 1;
    while (own.localVelocity.y > 0.0f && frames < 60) {
        const float before = own.localVelocity.y;
        Frame(1, {Move_Back});
        ++frames;
        if (own.localVelocity.y > 0.0f) {
            EXPECT_GE(own.localVelocity.y, 1.13f) << "from " << before;
        }
    }
    EXPECT_EQ(own.localVelocity.y, 0.0f);
    EXPECT_EQ(State(own), HumanOwnIdle) << "stopped, the walk ends";
    Frame(2, {Move_Back});
    EXPECT_FLOAT_EQ(own.localVelocity.y, -0.96f) << "standing walks again, backward";
}

TEST_F(HumanOwnGroundTest, TurningOnTheSpotRightWinsAndNearTheDeadZoneStillPlaysAtThreeTenths) {
    struct Case {
        std::vector<std::uint32_t> held;
        float z;
        std::int32_t motion;
        float speed;
    };
    for (const Case& c :
         {Case{{Steer_Right}, -0.01f, 91, 0.3f}, Case{{Steer_Right}, -0.8f, 91, 0.8f},
          Case{{Steer_Left}, 0.6f, 92, 0.6f}, Case{{Steer_Left, Steer_Right}, 0.6f, 91, 0.3f}}) {
        PlayerObject& own = Standing();
        Frame(1, c.held, {0, 0, c.z});
        EXPECT_EQ(State(own), HumanOwnSteerTurn);
        Frame(1, c.held, {0, 0, c.z});
        EXPECT_EQ(Motion(own), c.motion) << "z " << c.z;
        EXPECT_NEAR(SpeedOver(own, c.held, {0, 0, c.z}), c.speed, 1e-4f) << "z " << c.z;
        ClearPlayers();
    }
}

TEST_F(HumanOwnGroundTest, ARunningTurnSlowsTheRunAndTheBrakeBlendsItsMotionByTheSpeedDownToAStop) {
    PlayerObject& own = Standing();
    Frame(1, {Move_Front});
    Frame(30, {Move_Front, Accel});
    ASSERT_EQ(Motion(own), 85);
    const float running = own.localVelocity.y;
    Frame(1, {Move_Front, Edge_Any, Edge_Right});
    EXPECT_EQ(State(own), HumanOwnRunningTurn);
    EXPECT_EQ(Motion(own), 150);
    ASSERT_TRUE(FramesUntil(own, 82));
    EXPECT_LT(own.localVelocity.y, running) << "slowed by L while turning";
    Frame();
    EXPECT_EQ(State(own), HumanOwnGroundBrake);
    // The brake: 5 per second to 0, the forward blend weighed by the speed against twice the cruise speed.
    const float twiceCruise = 2.0f * GetBodyCruiseSpeed(1);
    int frames = 0;
    while (own.localVelocity.y > 0.0f && frames++ < 120) {
        const float before = own.localVelocity.y;
        Frame();
        EXPECT_NEAR(own.localVelocity.y, std::max(0.0f, before - 5.0f * kFrame), 1e-5f);
        if (own.localVelocity.y > 0.0f) {
            EXPECT_EQ(own.humanModel->GetOverlayMotion(0), 96);
            EXPECT_NEAR(own.humanModel->GetOverlayWeight(0),
                        std::min(1.0f, own.localVelocity.y / twiceCruise), 1e-5f);
        }
    }
    EXPECT_EQ(Motion(own), 82);
    Frame();
    EXPECT_EQ(State(own), HumanOwnIdle);
}

TEST_F(HumanOwnGroundTest, AJumpReleasedDuringTheCrouchStandsWithoutLeavingTheGround) {
    PlayerObject& own = Standing();
    Frame(1, {Jump});
    EXPECT_EQ(State(own), HumanOwnJumpCrouch);
    Frame(2, {Jump});
    EXPECT_EQ(Motion(own), 100);
    Frame(1);
    EXPECT_EQ(State(own), HumanOwnIdle);
    Frame(10);
    EXPECT_EQ(Motion(own), 82);
    EXPECT_EQ(own.localVelocity.z, 0.0f);
    EXPECT_NEAR(own.pose.translation.z, 0.0f, 1e-5f);
}

TEST_F(HumanOwnGroundTest, AHeldJumpRisesFallsLandsAndJumpsAgainStraightFromTheLanding) {
    PlayerObject& own = Standing();
    std::vector<std::int32_t> motions;
    float highest = 0.0f;
    for (int frame = 0; frame < 200 && motions.size() < 8; ++frame) {
        Frame(1, {Jump});
        if (motions.empty() || motions.back() != Motion(own)) motions.push_back(Motion(own));
        highest = std::max(highest, own.pose.translation.z);
    }
    EXPECT_EQ(motions, (std::vector<std::int32_t>{100, 101, 102, 104, 105, 106, 101, 102}))
        << "no crouch before the second jump";
    EXPECT_GT(highest, 0.5f) << "off the ground, and back by the gravity of the collision step";
    Frame(1, {Jump});
    EXPECT_EQ(State(own), HumanOwnJumpRise);
    EXPECT_GT(own.localVelocity.z, 2.0f) << "the second take-off";
}

TEST_F(HumanOwnGroundTest, WalkingOffTheEdgeFallsAndAFallThatEndsInSpaceDashes) {
    PlayerObject& own = Standing({20, humanformtest::kGroundEdge - 0.5f, 0});
    int frames = 0;
    while (State(own) != HumanOwnFall && frames < 120) {
        Frame(1, {Move_Front});
        ++frames;
    }
    ASSERT_EQ(State(own), HumanOwnFall);
    EXPECT_GT(own.pose.translation.y, humanformtest::kGroundEdge);
    Frame(1, {Move_Front});
    EXPECT_EQ(Motion(own), 104);
    EXPECT_EQ(State(own), HumanOwnFall) << "no landing without ground";

    GetGameState()->areaNumber = GameState::kFirstSpaceArea;
    Frame();
    EXPECT_EQ(State(own), HumanOwnSpaceDash);
}

}  // namespace
