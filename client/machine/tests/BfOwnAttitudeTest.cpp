/*
 * Checks how the own player's machine turns: levelling on the ground, steering by the cursor,
 * rolling in space, and what a turn does to the velocity. Step takes a frame count, the held
 * actions and a steering vector whose y rolls and whose z turns. Sixty frames make a second, so a
 * heading after 60 steps reads directly as a rate.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/tests/BattleFrameFixture.h"
#include "client/player/HumanInput.h"

namespace {

using namespace bftest;

float Heading(const PlayerObject& player) { return player.pose.rotation.ToEuler().z; }

TEST_F(BattleFrameTest, LevellingTakesAtMostTheFullCorrectionInAFrame) {
    // A frame of one second corrects the whole tilt, and one of two seconds must do no more. If
    // the correction grew with the time without a limit, a tilt of 0.3 would be carried past
    // upright to the other side. A normal frame leaves some of the tilt.
    struct Case {
        float frameTime;
        bool upright;
    };
    for (const Case c : {Case{1.0f, true}, Case{2.0f, true}, Case{kFrame, false}}) {
        SCOPED_TRACE(c.frameTime);
        ClearPlayers();
        PlayerObject& player = BattleFrame(0);
        player.pose.rotation = tagQN_QUATERNION::FromEuler({0.3f, 0, 0});
        QN::g_pGlobal->frameTime = c.frameTime;
        Step();
        // Put back right after the one long step, so the odd frame time does not leak into other
        // steps.
        QN::g_pGlobal->frameTime = kFrame;
        // The height of the turned up axis is the cosine of the tilt: 1 when upright, about 0.955
        // at the starting 0.3 radians.
        const float up = player.pose.rotation.Rotate({0, 0, 1}).z;
        if (c.upright)
            EXPECT_NEAR(up, 1.0f, 1e-5f);
        else
            EXPECT_LT(up, 0.9999f);
        EXPECT_GT(up, std::cos(0.3f) - 1e-5f) << "never tipped further";
    }
}

TEST_F(BattleFrameTest, OnTheGroundOnlyTheMouseSteerTurnsTheStandingMachine) {
    PlayerObject& player = BattleFrame(0);
    // A cursor at the edge without Mouse_Steer: the steer action starts turning in place only by motion.
    Step(30, {}, {0, 0, 1});
    EXPECT_NEAR(Heading(player), 0.0f, 1e-5f);
    Step(60, {Mouse_Steer}, {0, 0, 1});
    // G x L x R: the turn factor, no load, the walking body's turn rate.
    EXPECT_NEAR(Heading(player), kTurnFactor * kWalking.turnRate, 1e-3f);
}

TEST_F(BattleFrameTest, InSpaceTheCursorTurnsUnscaledAndTheRollKeysRollWithoutTheMouse) {
    GetGameState()->areaNumber = kSpaceArea;
    PlayerObject& player = BattleFrame(0);
    Step(30, {Mouse_Steer}, {0, 0, 1});
    EXPECT_NEAR(Heading(player), 0.5f, 1e-3f) << "1 radian a second at the edge";
    // Back to no rotation, so that the roll is measured alone and not on top of the half radian
    // just turned.
    player.pose.rotation = {};
    Step(60, {}, {0, 1, 0});
    EXPECT_NEAR(player.pose.rotation.ToEuler().y, kTurnFactor * kSpace.factor, 1e-3f)
        << "roll: y x G x L x P3";
    EXPECT_NEAR(Heading(player), 0.0f, 1e-5f);
}

// A state that keeps the turning motion playing and leaves the velocity alone.
void TurningInPlace() { RunningPlayer()->machineModel->SetMotionSlot(0, 91, 1, 0, 0.0f); }

TEST_F(BattleFrameTest, AMotionsTurnKeepsTheWorldVelocityAndTheWalkingTurnTurnsIt) {
    GetGameState()->areaNumber = kSpaceArea;
    PlayerObject& player = BattleFrame(0);
    player.localVelocity = {0, 5, 0};
    Enter(player, TurningInPlace);
    Step(10);
    // The velocity is stored in the body's axes, so it is turned back into the world to compare.
    // Had the motion's turn left the stored value alone, a heading of 0.1 would already give a
    // sideways part of about 5 x sin 0.1 = 0.5.
    const tagQN_3DVECTOR world = player.pose.rotation.Rotate(player.localVelocity);
    EXPECT_GT(std::abs(Heading(player)), 0.1f) << "the motion turned the body";
    EXPECT_NEAR(world.x, 0.0f, 1e-3f);
    EXPECT_NEAR(world.y, 5.0f, 1e-3f);

    ClearPlayers();
    GetGameState()->areaNumber = 1;
    PlayerObject& walker = BattleFrame(0);
    // Starts the walk before the cursor comes in, so that the 30 steering frames count as exactly
    // half a second of turning.
    Step(1, {Move_Front});
    Step(30, {Move_Front, Mouse_Steer}, {0, 0, 1});
    EXPECT_NEAR(Heading(walker), 0.5f * kTurnFactor * kWalking.turnRate, 1e-3f);
    EXPECT_FLOAT_EQ(walker.localVelocity.y, kWf) << "the velocity stays in the machine's axes";
    EXPECT_EQ(walker.localVelocity.x, 0.0f);
}

}  // namespace
