// Another player's flying machine: following the server's reports in the air and on the ground, and what
// its status bits show.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/machine/FlyerCombat.h"
#include "client/machine/FlyerOtherControl.h"
#include "client/machine/MachineActionSlots.h"
#include "client/machine/tests/FlyerFixture.h"
#include "client/model/IdList.h"
#include "client/world/coords/WorldCoordinates.h"

namespace {

using namespace flyertest;

// Bit 1 of the machine flags. With it, a flat approach plays 120 instead of 111 and a flat
// lift-off 116 instead of 106; steep ones keep the ordinary motions.
constexpr std::uint32_t kAlternativeMotions = 0x2;

// Drives another player's machine through what the server would send. Report goes through the
// conversion to server coordinates, while Moving writes the poses directly, so a test can choose
// the last step without flying it. Status bits are set by hand, and a bit that is still set after
// a frame has not been handled yet.
class FlyerOtherTest : public FlyerTest {
  protected:
    FlyerOtherTest() {
        // The combat calls are global hooks. Their replacements capture nothing and use static
        // members instead, and these are reset here because they keep their values from test to
        // test.
        GetFlyerCombatCalls().weaponValueSecond = [](const PlayerObject&, std::int32_t) {
            return attackTime;
        };
        GetFlyerCombatCalls().playMuzzleEffects = [](const PlayerObject&, const tagQN_3DQST*) { ++shots; };
        attackTime = 0.0f;
        shots = 0;
    }

    // The server's report of the player at the local position, as the game session passes it on.
    static void Report(PlayerObject& player, const tagQN_3DVECTOR& position) {
        Vect3DB coord;
        Vect3D rotation;
        LocalToServerCoord(position, coord);
        // The last reported rotation is sent back unchanged, so a report made here moves the
        // machine without turning it.
        QuaternionToServerRot(player.serverPose.rotation, rotation);
        player.ApplyCoordData(coord, rotation, 2);
    }
    // The server reports the player at rest at the position.
    static void ReportAtRest(PlayerObject& player, const tagQN_3DVECTOR& position) {
        Report(player, position);
        // The second report of the same position makes the step between the last two reports 0,
        // which is what counts as being at rest.
        Report(player, position);
    }
    // The server's last step v, the machine on its way to the target position.
    static void Moving(PlayerObject& player, const tagQN_3DVECTOR& target, const tagQN_3DVECTOR& v) {
        // The three values have to agree: with a target at z = 5 and v.z = -1, the previous report
        // lies at z = 6.
        player.prevServerPose.translation = target - v;
        player.serverPose.translation = target;
        player.serverDelta.translation = v;
    }
    // A machine that has come down at the ground's centre and stands.
    PlayerObject& Standing(std::uint32_t flags = 0) {
        PlayerObject& other = OtherFlyer(kGroundCentre, flags);
        EXPECT_TRUE(UntilState(other, FlyerOtherGroundFollow, {}, 10));
        EXPECT_TRUE(UntilMotion(other, 82, {}, 30));
        return other;
    }
    static PlayerRoutine Attack(const PlayerObject& player) { return Weapon(player); }

    static inline float attackTime = 0.0f;
    static inline int shots = 0;
};

// The gap of 64 shrinks to 32, 16, 8 and 4 at both frame times, so the halving goes by frames and
// not by seconds.
TEST_F(FlyerOtherTest, EachFrameClosesHalfTheGapWhateverTheFrameTime) {
    for (const float frameTime : {kFrame, 0.05f}) {
        QN::g_pGlobal->frameTime = frameTime;
        const tagQN_3DVECTOR start{20.0f, 20.0f, 600.0f}, target{84.0f, 20.0f, 600.0f};
        PlayerObject& other = OtherFlyer(start);
        ReportAtRest(other, target);
        for (int n = 1; n <= 4; ++n) {
            Frame();
            EXPECT_NEAR(target.x - other.pose.translation.x, 64.0f * std::pow(0.5f, float(n)), 1e-3f)
                << "frame " << n << " at " << frameTime;
        }
        EXPECT_EQ(State(other), FlyerOtherFlightFollow);
        EXPECT_EQ(Motion(other), 0) << "at rest in the air";
        EXPECT_EQ(other.displacement, tagQN_3DVECTOR{}) << "each frame's step is gone at its end";
        ClearPlayers();
    }
}

// The machine is at the ground's centre, where over a ground area it would touch down by the
// second frame. In space it keeps its flight state for 30 frames, and a report 8 further on is
// enough to change its motion from 0 to 1.
TEST_F(FlyerOtherTest, InSpaceNothingLandsAndAMachineAtRestKeepsItsFlight) {
    ToSpace();
    PlayerObject& other = OtherFlyer(kGroundCentre);
    Frame(30);
    EXPECT_EQ(State(other), FlyerOtherFlightFollow);
    EXPECT_EQ(Motion(other), 0);
    Report(other, kGroundCentre + tagQN_3DVECTOR{0.0f, 8.0f, 0.0f});
    Frame();
    EXPECT_EQ(Motion(other), 1) << "reported moving";
}

// The landing is spread over frames: 111 with the flight state kept, then 113 together with the
// ground state, then 82. The loop motion 112 is passed over because the machine is already down.
TEST_F(FlyerOtherTest, AMachineFirstShownParkedApproachesForAFrameThenTouchesDownAndStands) {
    PlayerObject& other = OtherFlyer(kGroundCentre);
    Frame();
    EXPECT_EQ(Motion(other), 111);
    EXPECT_EQ(State(other), FlyerOtherFlightFollow);
    Frame();
    EXPECT_EQ(Motion(other), 113);
    EXPECT_EQ(State(other), FlyerOtherGroundFollow);
    EXPECT_TRUE(UntilMotion(other, 82, {}, 30));
    Frame(5);
    EXPECT_EQ(Motion(other), 82) << "it stays standing";
}

// The machine is already at its target 5 above the ground, so the last step v alone decides. Flat
// means more sideways than down, 4 against 1; steep is 1 against 4.
TEST_F(FlyerOtherTest, BelowTenARisingMachineStaysAirborneAndASinkingOneStartsItsApproach) {
    struct Case {
        const char* what;
        tagQN_3DVECTOR v;
        std::uint32_t flags;
        std::int32_t motion;
    };
    const Case cases[] = {
        {"rising", {4.0f, 0.0f, 1.0f}, 0, 1},
        {"sinking", {4.0f, 0.0f, -1.0f}, 0, 111},
        {"sinking flat with the alternative motions", {4.0f, 0.0f, -1.0f}, kAlternativeMotions, 120},
        {"sinking steeply with the alternative motions", {1.0f, 0.0f, -4.0f}, kAlternativeMotions, 111},
    };
    for (const Case& c : cases) {
        const tagQN_3DVECTOR at = kGroundCentre + tagQN_3DVECTOR{0.0f, 0.0f, 5.0f};
        PlayerObject& other = OtherFlyer(at, c.flags);
        Moving(other, at, c.v);
        Frame();
        EXPECT_EQ(Motion(other), c.motion) << c.what;
        EXPECT_EQ(State(other), FlyerOtherFlightFollow) << c.what << ": no touch-down in the first frame";
        ClearPlayers();
    }
}

TEST_F(FlyerOtherTest, OnTheGroundALiftOffNeedsMoreThanTwoAbove) {
    struct Case {
        const char* what;
        float rise;
        tagQN_3DVECTOR v;
        std::uint32_t flags;
        std::int32_t motion;
    };
    const Case cases[] = {
        {"2.0 above", 2.0f, {}, 0, 82},
        {"2.01 above", 2.01f, {}, 0, 106},
        {"2.01 above, flat, with the alternative motions",
         2.01f,
         {4.0f, 0.0f, 1.0f},
         kAlternativeMotions,
         116},
        {"2.01 above, steep, with the alternative motions",
         2.01f,
         {1.0f, 0.0f, 4.0f},
         kAlternativeMotions,
         106},
    };
    for (const Case& c : cases) {
        PlayerObject& other = Standing(c.flags);
        const tagQN_3DVECTOR target = other.pose.translation + tagQN_3DVECTOR{0.0f, 0.0f, c.rise};
        // At rest the target is the reported position itself.
        other.serverPose.translation = target;
        other.serverDelta = {};
        // Cases without a step keep the zero delta set above and so count as at rest.
        if (c.v != tagQN_3DVECTOR{}) Moving(other, target, c.v);
        Frame();
        EXPECT_EQ(Motion(other), c.motion) << c.what;
        ClearPlayers();
    }
}

// A sideways step has no part forward or backward and is played as forward, so just the step
// behind gives 94.
TEST_F(FlyerOtherTest, ATaxiStepBehindPlaysBackwardAtAPositiveSpeedAndSidewaysForward) {
    struct Case {
        const char* what;
        tagQN_3DVECTOR step;
        std::int32_t motion;
    };
    const Case cases[] = {
        {"ahead", {0.0f, 1.0f, 0.0f}, 84},
        {"sideways", {1.0f, 0.0f, 0.0f}, 84},
        {"behind", {0.0f, -1.0f, 0.0f}, 94},
    };
    for (const Case& c : cases) {
        PlayerObject& other = Standing();
        other.serverPose.translation = other.pose.translation + c.step;
        other.serverDelta = {};
        Frame();
        EXPECT_EQ(Motion(other), c.motion) << c.what;
        EXPECT_NEAR(other.pose.translation.z, kGroundCentre.z, 1e-4f)
            << c.what << ": the height is not followed";
        ClearPlayers();
    }
    // Without a frame time (the engine's first frame) the taxi keeps its playback speed.
    PlayerObject& other = Standing();
    other.serverPose.translation = other.pose.translation + tagQN_3DVECTOR{0.0f, -1.0f, 0.0f};
    other.serverDelta = {};
    // Set after Standing, which needs frames with a real duration to come down. A playback speed
    // worked out as distance over time would divide by 0 here.
    QN::g_pGlobal->frameTime = 0.0f;
    Frame();
    EXPECT_EQ(Motion(other), 94);
    EXPECT_TRUE(std::isfinite(other.pose.translation.y));
}

// Boarding and hit are raised together, but the boarding is taken first and the hit keeps its bit
// until the boarding is over. The id is given before the boarding, since the boarding puts it in
// the object list.
TEST_F(FlyerOtherTest, StatusBitsWaitWhileABoardingRunsAndComeTheFrameAfter) {
    PlayerObject& other = OtherFlyer(kGroundCentre + tagQN_3DVECTOR{0.0f, 0.0f, 300.0f});
    other.objectId = 0x1234;
    Frame();
    other.status |= PlayerObject::kRideOk | PlayerObject::kDamage;
    Frame();
    EXPECT_EQ(State(other), FlyerOtherBoarding);
    EXPECT_EQ(Motion(other), 163);
    EXPECT_NE(other.status & PlayerObject::kDamage, 0u) << "the hit waits";
    EXPECT_EQ(GetObjectIdList(*GetGameState()).Ids(), (std::vector<std::uint64_t>{0x1234}));
    ASSERT_TRUE(UntilState(other, FlyerOtherGroundFollow, {}, 30));
    EXPECT_NE(other.status & PlayerObject::kDamage, 0u) << "still waiting in the frame the boarding ends";
    Frame();
    EXPECT_EQ(other.status & PlayerObject::kDamage, 0u);
    EXPECT_EQ(GetObjectIdList(*GetGameState()).Ids().size(), 1u) << "the machine is listed once";
}

// Unlike a boarding, an equipment change does not hold up the other events: both bits are gone
// after one frame.
TEST_F(FlyerOtherTest, AnEquipmentChangeLetsTheFrameEventRunInTheSameFrame) {
    PlayerObject& other = OtherFlyer(kGroundCentre + tagQN_3DVECTOR{0.0f, 0.0f, 300.0f});
    Frame();
    other.status |= PlayerObject::kEquipChange | PlayerObject::kAttack;
    Frame();
    EXPECT_EQ(other.status & (PlayerObject::kEquipChange | PlayerObject::kAttack), 0u);
    EXPECT_NE(Attack(other), DoNothing) << "the attack started";
}

// Frames are counted from the one after the start. With no time these are the shot, the frame in
// which the time is up and the frame in which the routine is gone, 3 in total; 0.105 seconds add 6
// more.
TEST_F(FlyerOtherTest, AnAttackFiresOnceAndEndsWhenItsTimeIsUp) {
    struct Case {
        const char* what;
        float time;
        int framesToEnd;
    };
    // The first frame fires; a time of 0 or less is up on the next frame, which ends the attack for the
    // frame after.
    const Case cases[] = {{"no time", 0.0f, 3}, {"a negative time", -1.0f, 3}, {"0.105 seconds", 0.105f, 9}};
    for (const Case& c : cases) {
        attackTime = c.time;
        shots = 0;
        PlayerObject& other = OtherFlyer(kGroundCentre + tagQN_3DVECTOR{0.0f, 0.0f, 300.0f});
        Frame();
        other.status |= PlayerObject::kAttack;
        Frame();  // the start
        int frames = 0;
        // The bound of 60 makes an attack that never ends fail the count instead of hanging the
        // test.
        while (Attack(other) != DoNothing && frames < 60) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(shots, 1) << c.what;
        EXPECT_EQ(frames, c.framesToEnd) << c.what;
        ClearPlayers();
    }
}

// Destruction takes precedence over a boarding raised in the same frame, whose bit stays set. A
// player's machine goes through a death state before it is hidden, while one of class 15 is hidden
// in the same frame and keeps its flight state.
TEST_F(FlyerOtherTest, ADestroyedMachineExplodesAndIsDroppedOrAnNpcVanishesAtOnce) {
    PlayerObject& other = OtherFlyer(kGroundCentre + tagQN_3DVECTOR{0.0f, 0.0f, 300.0f});
    Frame();
    other.status |= PlayerObject::kDeath | PlayerObject::kRideOk;
    Frame();
    EXPECT_EQ(State(other), FlyerOtherDeath);
    EXPECT_NE(other.status & PlayerObject::kRideOk, 0u) << "only the destruction is handled";
    // The conversion to int cuts off a fraction of a frame, so two frames are added to be past the
    // 1.6 seconds.
    Frame(int(1.6f / kFrame) + 2);
    EXPECT_EQ(other.machineModel->RenderMode(), 0) << "hidden once the 1.6 seconds are up";
    // The raised CHANGEVEHICLE drops the body through the form change.
    for (int frame = 0; frame < 5 && State(other) == FlyerOtherDeath; ++frame) Frame();
    EXPECT_NE(State(other), FlyerOtherDeath);
    ClearPlayers();

    PlayerObject& npc = OtherFlyer(kGroundCentre + tagQN_3DVECTOR{0.0f, 0.0f, 300.0f});
    npc.playerClass = 15;
    Frame();
    npc.status |= PlayerObject::kDeath;
    Frame();
    EXPECT_EQ(npc.machineModel->RenderMode(), 0);
    EXPECT_EQ(State(npc), FlyerOtherFlightFollow) << "no death state";
    npc.status |= PlayerObject::kDamage | PlayerObject::kGetOffOk;
    // Ten frames are given to show that the later bits are not merely delayed: with bit 0 of the
    // sequence mask set, the get-off stays unhandled.
    Frame(10);
    EXPECT_EQ(npc.sequenceMask & 1, 1u) << "its sequence waits for a form change";
    EXPECT_NE(npc.status & PlayerObject::kGetOffOk, 0u);
}

// The boarding is raised first and has no effect, which shows that the get-off holds events back.
// The destruction raised next replaces the state within one frame.
TEST_F(FlyerOtherTest, ADestructionDuringTheGetOffReplacesItWhileOtherEventsWait) {
    PlayerObject& other = Standing();
    other.status |= PlayerObject::kGetOffOk;
    Frame();
    EXPECT_EQ(State(other), FlyerOtherGetOff);
    Frame();
    other.status |= PlayerObject::kRideOk;
    Frame();
    EXPECT_EQ(State(other), FlyerOtherGetOff) << "a boarding waits";
    other.status |= PlayerObject::kDeath;
    Frame();
    EXPECT_EQ(State(other), FlyerOtherDeath);
}

// 162 is the get-off's motion. Once it has played, the form change clears the routine in slot 0 of
// the machine layer, so a null there shows that the machine's body no longer runs.
TEST_F(FlyerOtherTest, TheGetOffEndsInTheFormChange) {
    PlayerObject& other = Standing();
    other.status |= PlayerObject::kGetOffOk;
    Frame();
    ASSERT_TRUE(UntilMotion(other, 162, {}, 30));
    Frame(2);
    EXPECT_EQ(other.controlRoutines[PlayerObject::kMachineLayer][0], nullptr) << "the body is dropped";
}

}  // namespace
