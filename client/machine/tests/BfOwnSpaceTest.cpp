/*
 * Checks the own machine's movement in space: boosting, drifting after a release, the edge move,
 * coasting to a stop and the attitude motions. The fixture switches the area first, so a machine
 * made by a test begins in space. A boost leads into the coast when its direction changes, and the
 * coast ends standing once the speed is gone. As on the ground, one step usually enters a routine
 * and the next shows its effect.
 */
#include <gtest/gtest.h>

#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/tests/BattleFrameFixture.h"
#include "client/player/HumanInput.h"

namespace {

using namespace bftest;

class BattleFrameSpaceTest : public BattleFrameTest {
  protected:
    // The base fixture is constructed before this body runs, and the test body comes after both,
    // so the area is set before BattleFrame is called.
    BattleFrameSpaceTest() { GetGameState()->areaNumber = kSpaceArea; }
};

constexpr float kCruise = kSpace.cruise * kSpace.factor, kTop = kSpace.top * kSpace.factor;
// The speed change of one frame. Unlike the cruise and top speeds above, it is not multiplied by
// the body's factor.
constexpr float kStep = kSpace.accel * kFrame;

TEST_F(BattleFrameSpaceTest, BoostsCruiseAndAccelDrivesToTheTopSpeedAndBack) {
    PlayerObject& player = BattleFrame(0);
    Step(1, {Move_Dash, Move_Front});
    ASSERT_EQ(State(player), BfOwnSpaceMove);
    Step(1, {Move_Dash, Move_Front});
    // The boost is at cruise speed in its first running frame, without a run-up; the acceleration
    // matters with Accel alone.
    EXPECT_NEAR(player.localVelocity.y, kCruise, 1e-4f);
    Step(1, {Move_Dash, Move_Front, Accel});
    EXPECT_NEAR(player.localVelocity.y, kCruise + kStep, 1e-4f);
    // Far more frames than the climb needs, so this also shows that the speed is held at the top.
    // The same count below shows that it stops at cruise on the way down.
    Step(200, {Move_Dash, Move_Front, Accel});
    EXPECT_NEAR(player.localVelocity.y, kTop, 1e-3f);
    Step(1, {Move_Dash, Move_Front});
    EXPECT_NEAR(player.localVelocity.y, kTop - kStep, 1e-3f);
    Step(200, {Move_Dash, Move_Front});
    EXPECT_NEAR(player.localVelocity.y, kCruise, 1e-3f);
    EXPECT_EQ(Motion(player), 52) << "the straight boost";
    Step(1, {Move_Dash, Move_Back});
    EXPECT_EQ(State(player), BfOwnSpaceCoast) << "a new direction coasts first";
}

TEST_F(BattleFrameSpaceTest, AReleasedBoostDriftsOnItsDominantAxisAtAThirdOfTheAcceleration) {
    PlayerObject& player = BattleFrame(0);
    Enter(player, BfOwnSpaceMoveEnd);
    // Forward is the larger horizontal part, so 8 is braked and the sideways 3 stays as it is. The
    // vertical 2 is braked at the same reduced rate, whatever the horizontal axes do.
    player.localVelocity = {3, 8, 2};
    Step();
    EXPECT_NEAR(player.localVelocity.y, 8 - 0.3f * kStep, 1e-4f);
    EXPECT_FLOAT_EQ(player.localVelocity.x, 3.0f) << "the other horizontal axis keeps its speed";
    EXPECT_NEAR(player.localVelocity.z, 2 - 0.3f * kStep, 1e-4f);
    Step();
    EXPECT_EQ(Motion(player), 104);
    Step(1, {Roll_Left}, {0, -1, 0});
    Step(1, {Roll_Left}, {0, -1, 0});
    EXPECT_EQ(Motion(player), bfown::kRollLeft) << "the roll keys choose the motion";
}

TEST_F(BattleFrameSpaceTest, TheEdgeMoveEndsThroughItsDriftBlendInTheCoast) {
    PlayerObject& player = BattleFrame(0);
    Step(1, {Move_Dash, Move_Front});
    ASSERT_TRUE(StepUntil(player, 52, {Move_Dash, Move_Front}));
    // The edge actions come in once the straight boost motion plays, with the boost still held.
    Step(1, {Move_Dash, Move_Front, Edge_Any, Edge_Bottom});
    EXPECT_EQ(State(player), BfOwnSpaceEdgeMove);
    Step();
    EXPECT_EQ(Motion(player), 36);
    // Nothing is held any more, so the edge move runs on by itself: motion 36, then the drift
    // blend, then the coast one frame later.
    ASSERT_TRUE(StepUntil(player, bfown::kBrakeBack));
    Step();
    EXPECT_EQ(State(player), BfOwnSpaceCoast);
}

TEST_F(BattleFrameSpaceTest, TheCoastRunsDownAndStands) {
    PlayerObject& player = BattleFrame(0);
    player.localVelocity = {0, 5, 1};
    Step();
    ASSERT_EQ(State(player), BfOwnSpaceCoast);
    Step(2);
    EXPECT_EQ(player.machineModel->GetOverlayMotion(0), bfown::kBrakeForward);
    Step(60);
    // An exact comparison: each axis has to stop at 0 itself, since a small remainder or a swing
    // past it would keep the machine from standing.
    EXPECT_EQ(player.localVelocity, (tagQN_3DVECTOR{}));
    EXPECT_EQ(State(player), BfOwnStand);
}

TEST_F(BattleFrameSpaceTest, SteeringStillPlaysTheAttitudeMotions) {
    // The steering vector holds pitch, roll and turn in that order. Each row mixes in a second
    // axis, which must not change the choice: a full roll with 0.9 of pitch still plays 8, and a
    // pitch of 0.6 with a turn of 0.2 plays 9.
    struct Case {
        std::uint32_t action;
        tagQN_3DVECTOR steering;
        std::int32_t motion;
    };
    const Case cases[] = {
        {Roll_Right, {0.9f, 1, 0}, 8},      {Steer_Up, {0.6f, 0, 0.2f}, 9},
        {Steer_Down, {-0.6f, 0, 0.2f}, 10}, {Steer_Right, {0.1f, 0, -0.5f}, 12},
        {Steer_Left, {0.1f, 0, 0.5f}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        ClearPlayers();
        PlayerObject& player = BattleFrame(0);
        Step(1, {c.action}, c.steering);
        ASSERT_EQ(State(player), BfOwnSpaceSteer);
        Step(1, {c.action}, c.steering);
        EXPECT_EQ(Motion(player), c.motion);
    }
}

}  // namespace
