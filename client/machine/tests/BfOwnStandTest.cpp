/*
 * Drives an own machine frame by frame and checks which state routine and motion follow from its
 * flags, the area and the held actions. The area lives in the shared GameState, so a test sets it
 * first, then BattleFrame creates the machine, Step runs frames with actions held, and State and
 * Motion read the result. A routine picked in one frame often requests its motion only in the
 * next, which is why many tests take one more Step before reading the motion. The last tests check
 * the installer table and how root steps and velocity add up in the machine's own axes.
 */
#include <gtest/gtest.h>

#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/MachineMovement.h"
#include "client/machine/tests/BattleFrameFixture.h"
#include "client/player/ControlSets.h"
#include "client/player/HumanInput.h"

namespace {

using bfown::Stance_Toggle;
using bftest::BattleFrameTest;
using bftest::kSpaceArea;

// Shows what the area decides at installation. In area 1 the origin's height of 2 moves into the
// position as 2 * 1000 = 2000 and the origin drops to 0; in space both keep their values. The
// start motion is 82 on the ground and 0 in space. No Step runs here, so all of this has to be in
// place when the installer returns.
TEST_F(BattleFrameTest, TheInstallerStartsByTheAreaWithSixSlotsOneHistoryEntryAndTheMiddleDistance) {
    struct Case {
        std::uint32_t area;
        std::int32_t motion;
        float z;  // the position's height after the installation
        std::int32_t originZ;
    };
    for (const Case c : {Case{1, 82, 2000.0f, 0}, Case{kSpaceArea, 0, 0.0f, 2}}) {
        SCOPED_TRACE(c.area);
        ClearPlayers();
        // The recorder outlives the row, and the check below compares the whole list, so a call
        // left over from the first row would fail the second.
        camera.calls.clear();
        GameState& state = *GetGameState();
        // Area and origin have to be set before BattleFrame, whose installation reads them. The
        // origin's height is set again for each row because the ground row leaves it at 0.
        state.areaNumber = c.area;
        state.worldOrigin.z = 2;
        PlayerObject& player = BattleFrame(0, {20, 20, 0});
        EXPECT_EQ(Motion(player), c.motion);
        EXPECT_EQ(player.machineModel->GetMotionSlotCount(), 7u) << "slot 0 and six appended";
        EXPECT_FLOAT_EQ(player.pose.translation.z, c.z);
        EXPECT_EQ(state.worldOrigin.z, c.originZ);
        EXPECT_EQ(camera.calls, std::vector<std::string>{"10 30 20 preset 1"});
        EXPECT_EQ(player.poseHistory.size(), 1u);
        EXPECT_EQ(player.controlRoutines[PlayerObject::kMachineLayer][0], BfOwnStatusControl);
        EXPECT_EQ(player.controlRoutines[PlayerObject::kMachineLayer][2], BfOwnActionSlotControl);
        EXPECT_EQ(player.controlRoutines[PlayerObject::kMachineLayer][3], BfOwnAttitudeControl);
        EXPECT_EQ(player.controlRoutines[PlayerObject::kMachineLayer][4], OwnMachineApplyMotion);
        EXPECT_EQ(State(player), BfOwnStand);
    }
}

// Calls the installer directly on a bare player with five history entries. It has to cut the list
// down to one and keep the entry at the front, here {1, 2, 3}, not a later or a fresh one.
TEST_F(BattleFrameTest, ThePoseHistoryKeepsItsFirstEntry) {
    PlayerObject player;
    player.poseHistory.resize(5);
    player.poseHistory[0].translation = {1, 2, 3};
    player.poseHistory[1].translation = {4, 5, 6};
    InstallBfControlOwn(&player);
    ASSERT_EQ(player.poseHistory.size(), 1u);
    EXPECT_EQ(player.poseHistory[0].translation, (tagQN_3DVECTOR{1, 2, 3}));
}

// Changes one condition per row: the jump or the fall begins only with the flag set and area 1. A
// jump key or a height of 8 without the flag leaves the stand in charge, as does a jump key in
// space.
TEST_F(BattleFrameTest, JumpsAndFallsNeedTheFlagAndAGroundArea) {
    struct Case {
        const char* name;
        std::uint32_t flags, area;
        float height;  // the position's height over the flat ground
        bool jumpHeld;
        PlayerRoutine expected;
    };
    const Case cases[] = {
        {"jump without 0x100", 0, 1, 0, true, BfOwnStand},
        {"jump with 0x100", bfown::kCanJump, 1, 0, true, BfOwnJumpStart},
        {"jump in space", bfown::kCanJump, kSpaceArea, 0, true, BfOwnStand},
        {"high up without 0x100", 0, 1, 8, false, BfOwnStand},
        {"high up with 0x100", bfown::kCanJump, 1, 8, false, BfOwnFall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPlayers();
        GetGameState()->areaNumber = c.area;
        PlayerObject& player = BattleFrame(c.flags, {20, 20, c.height});
        // The ground point follows the model from its first motion step.
        Step(2, c.jumpHeld ? std::vector<std::uint32_t>{Jump} : std::vector<std::uint32_t>{});
        EXPECT_EQ(State(player), c.expected);
        if (c.expected == BfOwnJumpStart) {
            EXPECT_EQ(Motion(player), 100) << "the forward crouch";
        }
    }
}

TEST_F(BattleFrameTest, TheStandsChecksRunInOrder) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::vector<std::uint32_t> held;
        PlayerRoutine expected;
    };
    // Rows that hold the actions of two checks fix the order pair by pair: edge beats stance,
    // stance beats dash, dash beats steering and steering beats walking. The remaining rows show
    // an incomplete input, or one without its flag, falling through to the stand.
    const Case cases[] = {
        {"edge before stance", bfown::kHasStance, {Edge_Any, Edge_Left, Stance_Toggle}, BfOwnEdgeMove},
        {"edge any alone does nothing", 0, {Edge_Any}, BfOwnStand},
        {"stance before dash",
         bfown::kHasStance | bfown::kCanDash,
         {Stance_Toggle, Move_Dash, Move_Front},
         BfOwnStance},
        {"stance needs its flag", 0, {Stance_Toggle}, BfOwnStand},
        {"dash before steering", bfown::kCanDash, {Move_Dash, Move_Front, Steer_Left}, BfOwnGroundDash},
        {"steering before walking", 0, {Steer_Left, Move_Front}, BfOwnGroundSteer},
        {"walking", 0, {Move_Front}, BfOwnWalk},
        {"side input needs 0x1000", 0, {Move_Left}, BfOwnStand},
        {"side input with 0x1000", bfown::kSideMove, {Move_Left}, BfOwnWalk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPlayers();
        PlayerObject& player = BattleFrame(c.flags);
        // One frame is enough to see the choice; more frames would let the chosen state run and
        // perhaps move on.
        Step(1, c.held);
        EXPECT_EQ(State(player), c.expected);
    }
}

// Jump is held and allowed, yet a sideways speed of 3 sends the stand to the coast, so the speed
// check comes before the jump check.
TEST_F(BattleFrameTest, AMovingStandCoastsFirst) {
    PlayerObject& player = BattleFrame(bfown::kCanJump);
    player.localVelocity.x = 3.0f;
    Step(1, {Jump});
    EXPECT_EQ(State(player), BfOwnGroundCoast);
}

// Follows the stance through its whole cycle: enter, hold, turn while steering, hold again, leave,
// stand. The routine stays BfOwnStance during the leave motion, so code that asks for the state
// still sees a stance until the stand motion has appeared.
TEST_F(BattleFrameTest, TheStanceIsLeftThroughItsExitMotionUntilStanding) {
    PlayerObject& player = BattleFrame(bfown::kHasStance);
    Step(1, {Stance_Toggle});
    ASSERT_EQ(State(player), BfOwnStance);
    Step();
    EXPECT_EQ(Motion(player), bfown::kStanceEnter);
    // The code sits in bits 3 to 5: the shift drops the lower three bits and the mask keeps three,
    // so a value of 0x10 reads as 2.
    EXPECT_EQ(player.frameFlags >> 3 & 7, 2) << "the stance code";
    ASSERT_TRUE(StepUntil(player, bfown::kStanceHold));
    Step(1, {Steer_Right}, {0, 0, -0.1f});
    EXPECT_EQ(Motion(player), bfown::kStanceRight);
    Step();
    EXPECT_EQ(Motion(player), bfown::kStanceHold) << "released, the stance is held";
    Step(1, {Stance_Toggle});
    EXPECT_EQ(Motion(player), bfown::kStanceLeave);
    EXPECT_EQ(State(player), BfOwnStance) << "leaving until the stand plays";
    // StepUntil ends on the frame in which the stand motion shows; the stance routine hands over
    // in the frame after that.
    ASSERT_TRUE(StepUntil(player, bfown::kGroundStand));
    Step();
    EXPECT_EQ(State(player), BfOwnStand);
}

// Repeats the input that enters the stance on the ground, with the same flag, so the area alone
// makes the difference.
TEST_F(BattleFrameTest, TheStanceIsOnlyOnTheGround) {
    GetGameState()->areaNumber = kSpaceArea;
    PlayerObject& player = BattleFrame(bfown::kHasStance);
    Step(1, {Stance_Toggle});
    EXPECT_EQ(State(player), BfOwnStand);
}

TEST_F(BattleFrameTest, ARaisedWeaponStandsIn133AndIsLoweredThrough136Once) {
    PlayerObject& player = BattleFrame(0);
    // The arm's weight as an aiming state leaves it: the resting weapon layer would lower it every frame.
    player.SetActionSlot(PlayerObject::kMachineLayer, 0, nullptr, 0);
    player.aimWeight = 0.5f;
    Step(2);
    EXPECT_EQ(Motion(player), bfown::kWeaponRaised);
    player.aimWeight = 0.0f;
    Step(2);
    EXPECT_EQ(Motion(player), bfown::kWeaponLower);
    ASSERT_TRUE(StepUntil(player, bfown::kGroundStand)) << "the lowering plays out into standing";
    // The aim weight is still 0 during these ten frames; a lowering that depended on the weight
    // alone would start over and show here.
    Step(10);
    EXPECT_EQ(Motion(player), bfown::kGroundStand);
}

// An attack that uses up the timer in this frame.
void HoldingAttack() { RunningPlayer()->stateAccumHold = 1; }

// 60 frames add 0.5, or 1/120 a frame. 300 more would bring 0.5 to 3.0, so reading 2.0 proves the
// cap. The 30 held frames would otherwise have added 0.25 to the 1.0.
TEST_F(BattleFrameTest, TheStateTimerStopsAtTwoAndHoldsWhileAnAttackUsesIt) {
    PlayerObject& player = BattleFrame(0);
    Step(60);
    EXPECT_NEAR(player.stateAccum, 0.5f, 1e-4f) << "half a second a second";
    Step(300);
    EXPECT_FLOAT_EQ(player.stateAccum, 2.0f);
    player.stateAccum = 1.0f;
    // The hold is raised from an action slot so that it is set anew in every frame of the 30.
    player.SetActionSlot(PlayerObject::kMachineLayer, 0, HoldingAttack, 0);
    Step(30);
    EXPECT_FLOAT_EQ(player.stateAccum, 1.0f);
}

TEST_F(BattleFrameTest, EdgeMotionsFollowTheFirstEdgeActionAndTheAreaAndEndStanding) {
    struct Case {
        std::vector<std::uint32_t> edges;
        std::uint32_t area;
        std::int32_t motion, stand;
    };
    // With right and left held together the right edge's motion 88 wins. Top and bottom share 90
    // on the ground. The last column is the area's stand motion, in which the edge motion has to
    // end: 82 on the ground, 0 in space.
    const Case cases[] = {
        {{Edge_Right, Edge_Left}, 1, 88, 82}, {{Edge_Left}, 1, 89, 82},
        {{Edge_Bottom}, 1, 90, 82},           {{Edge_Top}, 1, 90, 82},
        {{Edge_Right}, kSpaceArea, 31, 0},    {{Edge_Top}, kSpaceArea, 33, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        ClearPlayers();
        GetGameState()->areaNumber = c.area;
        PlayerObject& player = BattleFrame(0);
        std::vector<std::uint32_t> held = c.edges;
        // A direction is paired with Edge_Any in every row.
        held.push_back(Edge_Any);
        Step(1, held);
        ASSERT_EQ(State(player), BfOwnEdgeMove);
        Step();
        EXPECT_EQ(Motion(player), c.motion);
        ASSERT_TRUE(StepUntil(player, c.stand));
        Step();
        EXPECT_EQ(State(player), BfOwnStand);
    }
}

// Changes the area under a living machine: slots 1 and 2 play motion 0 in space and fall back to
// -1, an idle slot, once the area is a ground one. The slots therefore have to follow the area
// while running, not just at installation.
TEST_F(BattleFrameTest, AreaSlotsFloatInSpaceAndStopOnTheGround) {
    GetGameState()->areaNumber = kSpaceArea;
    PlayerObject& player = BattleFrame(bfown::kAreaSlots);
    Step(2);
    EXPECT_EQ(Motion(player, 1), 0);
    EXPECT_EQ(Motion(player, 2), 0);
    GetGameState()->areaNumber = 1;
    Step(2);
    EXPECT_EQ(Motion(player, 1), -1);
    EXPECT_EQ(Motion(player, 2), -1);
}

}  // namespace

namespace {

using bftest::BattleFrameTest;

TEST_F(BattleFrameTest, TheOwnBattleFrameSetEntersTheFormSwitchsTable) {
    const ControlSetInstaller saved = GetControlSetInstaller(ControlBody::kBattleFrame, ControlSide::kOwn);
    RegisterBfControlSets();
    EXPECT_EQ(GetControlSetInstaller(ControlBody::kBattleFrame, ControlSide::kOwn), InstallBfControlOwn);
    EXPECT_EQ(MachineControlBody(1), ControlBody::kBattleFrame);
    // The table is shared by the whole program, so the former installer goes back in. The checks
    // above use EXPECT, which does not leave the test on failure, so this line is reached either
    // way.
    SetControlSetInstaller(ControlBody::kBattleFrame, ControlSide::kOwn, saved);
}

// A state that keeps the stepping motion playing.
void SteppingInPlace() {
    RunningPlayer()->machineModel->SetMotionSlot(0, bftest::kSteppingMotion, 1, 0, 0.0f);
}

TEST_F(BattleFrameTest, TheMachineMovesByItsMotionsRootStepAndItsVelocityInItsOwnAxes) {
    GetGameState()->areaNumber = bftest::kSpaceArea;
    PlayerObject& player = BattleFrame(0);
    // Facing -x: a quarter turn to the left.
    player.pose.rotation = tagQN_QUATERNION::FromEuler({0, 0, 1.57079633f});
    Enter(player, SteppingInPlace);
    Step(2);
    const tagQN_3DVECTOR before = player.pose.translation;
    // The 6 is forward speed in the machine's axes. Applied in world axes it would give x a change
    // of -1.0 and y one of 0.1, instead of the -1.1 and 0 expected below.
    player.localVelocity = {0, 6, 0};
    Step();
    // One unit of root step and 6/60 of velocity, both forward.
    EXPECT_NEAR(player.pose.translation.x - before.x, -1.1f, 1e-3f);
    EXPECT_NEAR(player.pose.translation.y - before.y, 0.0f, 1e-3f);
}

}  // namespace
