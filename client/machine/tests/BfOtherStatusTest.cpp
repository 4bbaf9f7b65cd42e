/*
 * Sets status bits on another player's machine, steps simulated frames and checks which routines
 * and motions follow. State reads the movement routine, Arms the weapon routine and Motion a
 * motion slot, the body's own unless a slot number is given. Bits go in between steps, since a
 * step is what takes them up, and the tests that loop over cases call ClearPlayers before making
 * the next machine. The aiming tests also place a target as the own player and record the aim pose
 * from inside the frame, where the attack state has just written it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "client/core/GameState.h"
#include "client/machine/tests/BfOtherFixture.h"
#include "qn/random/QnRandom.h"

namespace {

using namespace bfothertest;

constexpr int kLayer = PlayerObject::kMachineLayer;

// Both bits are raised in the same frame, so the test shows the order between them: the
// destruction is taken and its bit cleared, while the boarding bit must survive eleven frames
// untouched.
TEST_F(BfOtherTest, ADestructionWithBoardingPendingKeepsTheBoardingBitMaskedOut) {
    PlayerObject& other = Other(0);
    other.status |= PlayerObject::kDeath | PlayerObject::kRideOk;
    Step();
    EXPECT_EQ(State(other), BfOtherDestroyState);
    EXPECT_EQ(other.status & PlayerObject::kDeath, 0u);
    Step(10);
    EXPECT_EQ(State(other), BfOtherDestroyState) << "the boarding waits behind the sequence";
    EXPECT_NE(other.status & PlayerObject::kRideOk, 0u);
    EXPECT_EQ(Motion(other), 166) << "lying after the ground's destruction motion";
}

TEST_F(BfOtherTest, ServerCharactersAndBossesVanishAtOnceWhenDestroyed) {
    // Classes 15 and 18 take the immediate path, and class 1 stands for the ordinary one, where
    // the model is still shown after the first frame.
    struct Case {
        std::int32_t playerClass;
        bool hidden;
    };
    for (const Case& c : {Case{15, true}, Case{18, true}, Case{1, false}}) {
        PlayerObject& other = Other(0);
        other.playerClass = c.playerClass;
        // Read before the destruction, so that a model which was already hidden cannot count as
        // having vanished.
        const std::int32_t shown = other.machineModel->RenderMode();
        other.status |= PlayerObject::kDeath;
        Step();
        EXPECT_EQ(other.machineModel->RenderMode() == 0 && shown != 0, c.hidden) << c.playerClass;
        EXPECT_EQ(State(other), BfOtherDestroyState) << c.playerClass;
        // A vanished machine has nothing to wait for: the form change is asked for at once.
        EXPECT_EQ((other.status & PlayerObject::kChangeVehicle) != 0, c.hidden) << c.playerClass;
        EXPECT_EQ((other.sequenceMask & 1u) == 0, c.hidden) << c.playerClass;
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, TheDestructionEndsInAFormChangeRequest) {
    PlayerObject& other = Other(0);
    other.status |= PlayerObject::kDeath;
    int frames = 0;
    while ((other.status & PlayerObject::kChangeVehicle) == 0 && frames++ < 300) Step();
    EXPECT_EQ(other.machineModel->RenderMode(), 0) << "hidden after the lying motion";
    EXPECT_EQ(other.sequenceMask & 1u, 0u) << "the sequence ended";
    EXPECT_GE(frames, static_cast<int>(1.6f / kFrame)) << "not before the destruction's time";
}

TEST_F(BfOtherTest, BoardingEndsStandingAndGettingOffAsksForTheFormChange) {
    // Each row gives the status bit, the routine it starts, the sequence's first and last body
    // motion, and whether a form change is asked for. Boarding goes from 163 to 82 and hands back
    // to the dispatcher, while getting off goes from 161 to 162 and raises kChangeVehicle.
    struct Case {
        std::uint32_t bit;
        PlayerRoutine state;
        std::int32_t motion, last;
        bool formChange;
    };
    for (const Case& c : {Case{PlayerObject::kRideOk, BfOtherBoardState, 163, 82, false},
                          Case{PlayerObject::kGetOffOk, BfOtherGetOffState, 161, 162, true}}) {
        SCOPED_TRACE(c.motion);
        PlayerObject& other = Other(0);
        other.status |= c.bit;
        Step(2);
        EXPECT_EQ(State(other), c.state);
        EXPECT_EQ(Motion(other), c.motion);
        EXPECT_NE(other.sequenceMask & 1u, 0u) << "a sequence runs";
        EXPECT_TRUE(StepUntil(other, c.last));
        // Reaching the last motion is not yet the end: the routine needs one more frame to see it
        // and clear bit 0 of sequenceMask.
        Step();
        EXPECT_EQ(other.sequenceMask & 1u, 0u) << "and has ended";
        EXPECT_EQ((other.status & PlayerObject::kChangeVehicle) != 0, c.formChange);
        if (!c.formChange) {
            EXPECT_EQ(State(other), BfOtherMoveDispatch);
        }
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, AHitReactsOnlyWhileStandingAndWithoutAnAttackerFromAhead) {
    // The same hit gives motion 146 at ground height, 46 at height 15 and none during a walk. The
    // damage bit is cleared in each case, so an ignored hit is dropped and not kept for later.
    struct Case {
        bool walking;
        float height;
        std::int32_t motion;  // -1: no hit motion
    };
    for (const Case& c : {Case{false, 0.0f, 146}, Case{false, 15.0f, 46}, Case{true, 0.0f, -1}}) {
        SCOPED_TRACE(testing::Message() << c.walking << " " << c.height);
        PlayerObject& other = Other(0, kGroundCentre + tagQN_3DVECTOR{0, 0, c.height});
        if (c.walking) {
            Report(other, other.pose.translation + tagQN_3DVECTOR{0, 3, 0});
            // The long interpolation keeps the machine walking through the three frames here and
            // the two after the hit. If it arrived sooner, the hit would find it standing.
            other.interpDuration = 3.0f;
            Step(3);
            ASSERT_EQ(State(other), BfOtherGroundWalkState);
        }
        // The shooter has left the area.
        other.attackerId = 0x55;
        other.status |= PlayerObject::kDamage;
        Step(2);
        EXPECT_EQ(other.status & PlayerObject::kDamage, 0u);
        if (c.motion < 0) {
            // The walk must go on as if nothing had happened, with its routine and motion 84 both
            // still in place.
            EXPECT_EQ(State(other), BfOtherGroundWalkState);
            EXPECT_EQ(Motion(other), 84);
        } else {
            EXPECT_EQ(State(other), BfOtherHitWait);
            EXPECT_EQ(Motion(other), c.motion);
        }
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, AnEvasionPicksItsMotionByTheRandomParityAndThenAlternates) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        PlayerObject& other = Other(0);
        // Seeding twice with the same value lets the test look at the number the machine will
        // draw. This holds as long as the evasion's draw is the first one in the following steps;
        // another QnRand call before it would shift the sequence and break the prediction.
        QnSrand(seed);
        const bool odd = (QnRand() & 1) != 0;
        QnSrand(seed);
        other.status |= PlayerObject::kEvade;
        Step(2);
        ASSERT_EQ(State(other), BfOtherEvadeState);
        // An odd draw gives 154 and an even one 153. The second evasion does not draw by parity
        // but takes the other motion of the pair.
        const std::int32_t first = odd ? 154 : 153;
        EXPECT_EQ(Motion(other), first) << seed;
        // Evading again while the first plays takes the other one.
        other.SetActionSlot(PlayerObject::kMachineLayer, 2, BfOtherEvadeState, 0);
        Step();
        EXPECT_EQ(Motion(other), first == 153 ? 154 : 153) << seed;
        EXPECT_TRUE(StepUntil(other, 82));
        Step();
        EXPECT_EQ(State(other), BfOtherMoveDispatch);
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, HighStatusBitsGoOneAFrameTheAttackFirst) {
    PlayerObject& other = Other(0);
    other.attackTarget = 0x77;
    // Gesture 2 is a valid number, so the later refusal comes from the raised arm and not from the
    // range check.
    other.statusValue = 2;
    other.status |= PlayerObject::kAttack | PlayerObject::kGesture;
    Step();
    EXPECT_EQ(Arms(other), BfOtherAttackState);
    EXPECT_NE(other.status & PlayerObject::kGesture, 0u) << "waits for the next frame";
    // The second frame consumes the gesture bit although no gesture starts, so it does not wait
    // for the arm to come down.
    Step();
    EXPECT_EQ(other.status & PlayerObject::kGesture, 0u);
    EXPECT_EQ(Arms(other), BfOtherAttackState) << "no gesture while the arm is raised";
}

TEST_F(BfOtherTest, AGestureNumberOfSevenOrMoreOnlyClearsTheBit) {
    // Number 2 plays 171 in slot 4. Numbers 7 and -1 lie on either side of the accepted range and
    // leave the slot at -1, which means that no motion plays there.
    struct Case {
        std::int32_t gesture;
        std::int32_t upperBody;
    };
    for (const Case& c : {Case{2, 171}, Case{7, -1}, Case{-1, -1}}) {
        PlayerObject& other = Other(0);
        other.statusValue = c.gesture;
        other.status |= PlayerObject::kGesture;
        Step(2);
        EXPECT_EQ(other.status & PlayerObject::kGesture, 0u);
        EXPECT_EQ(Motion(other, 4), c.upperBody) << c.gesture;
        EXPECT_EQ(Arms(other) == BfOtherGestureAction, c.upperBody >= 0) << c.gesture;
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, NoShieldRisesDuringASwingOrAGesture) {
    // 139 and 143 stand for the swing, 169 and 175 for the gesture.
    for (const std::int32_t upperBody : {139, 143, 169, 175}) {
        PlayerObject& other = Other(0);
        other.machineModel->SetMotionSlot(4, upperBody, 1, 0, 0.0f);
        Step();
        // Action slot 0 holds the arm routine. Emptying it leaves the motion in slot 4 as the
        // reason for refusing the shield, and keeps a running routine from replacing that motion.
        other.SetActionSlot(kLayer, 0, nullptr, 0);
        other.status |= PlayerObject::kShield;
        Step();
        EXPECT_EQ(other.status & PlayerObject::kShield, 0u);
        EXPECT_EQ(Shield(other), nullptr) << upperBody;
        ClearPlayers();
    }
}

class BfOtherAttackTest : public BfOtherTest {
  protected:
    // The attack's target, as the own player (found first by its id) at the offset from the machine.
    PlayerObject& Target(const PlayerObject& shooter, const tagQN_3DVECTOR& offset) {
        // The id has to equal the attackTarget the tests set, because the target is looked up by
        // it.
        target_.playerId = static_cast<std::int32_t>(humanformtest::RecordingSession::kOwnId);
        // The offset is applied once, from where the shooter stands now; the target does not
        // follow it afterwards.
        target_.pose.translation = shooter.pose.translation + offset;
        GetGameState()->SetOwnPlayer(&target_);
        return target_;
    }
    // The aim transform as the attack state leaves it, before the aim-frame callbacks take it in the
    // frame's motion step: read by a routine in action slot 1, which runs after the weapon state's.
    static void WatchAim(PlayerObject& player) {
        player.SetActionSlot(PlayerObject::kMachineLayer, 1, RecordAim, 0);
    }
    // RunningPlayer names the machine whose routine is being executed, so this works from an
    // action slot and not from the test body.
    static void RecordAim() { recorded = RunningPlayer()->poseHistory.at(0); }
    // Static because the recorder is a plain function without a fixture object. Each frame
    // overwrites it, so a test sees the value of the last step.
    static inline tagQN_3DRST recorded;

  private:
    // The game state is given the address of this object, so it is a member that outlives the
    // helper's call.
    PlayerObject target_;
};

TEST_F(BfOtherAttackTest, AShotWithoutATargetStillRaisesTheArmAndEnds) {
    PlayerObject& other = Other(0);
    // No player has this id, which makes the lookup come back empty while the attack still has to
    // run its course.
    other.attackTarget = 0x77;
    other.status |= PlayerObject::kAttack;
    Step();
    ASSERT_EQ(Arms(other), BfOtherAttackState);
    EXPECT_EQ(Motion(other, 4), 132);
    const float shotTime = other.stateTimer;
    const tagQN_QUATERNION heading = other.pose.rotation;
    bool fullAim = false;
    for (int frame = 0; frame < 1500 && Arms(other) == BfOtherAttackState; ++frame) {
        Step();
        // Latched over the loop, since the weight falls again when the arm is lowered. The exact
        // comparison requires the weight to stop at 1 and not merely come near it.
        fullAim = fullAim || other.aimWeight == 1.0f;
    }
    EXPECT_TRUE(fullAim);
    EXPECT_EQ(Arms(other), BfOtherArmsIdle) << "lowered and back at rest after " << shotTime << " s";
    EXPECT_FLOAT_EQ(other.pose.rotation.z, heading.z) << "the body does not turn";
    EXPECT_EQ(Motion(other, 4), -1);
}

TEST_F(BfOtherAttackTest, TheAimPitchStopsAtSixtyDegreesAndAWideYawIsLeftToTheBody) {
    // Offsets are relative to a machine that looks along +y. At 80 degrees, ten units away, the
    // target lies about 1.74 ahead and 9.85 up, and the pitch is cut to 60. A height of 10 x tan
    // 30 = 5.77 at ten ahead stays within the limit and gives 30. The offset straight above has no
    // horizontal direction at all, and its yaw must still come out as 0.
    struct Case {
        tagQN_3DVECTOR offset;
        float pitchDegrees, yawDegrees;
    };
    const float up = Radians(80);
    for (const Case& c : {Case{{0, 10 * std::cos(up), 10 * std::sin(up)}, 60, 0},
                          Case{{0, 10 * std::cos(up), -10 * std::sin(up)}, -60, 0},
                          Case{{0, 10, 10 * std::tan(Radians(30))}, 30, 0}, Case{{0, 0, 10}, 60, 0}}) {
        SCOPED_TRACE(testing::Message() << c.offset.y << " " << c.offset.z);
        PlayerObject& other = Other(0);
        Target(other, c.offset);
        other.attackTarget = humanformtest::RecordingSession::kOwnId;
        other.status |= PlayerObject::kAttack;
        Step();
        WatchAim(other);
        Step(2);
        EXPECT_NEAR(recorded.angles.x, Radians(c.pitchDegrees), 1e-3f);
        EXPECT_FLOAT_EQ(recorded.angles.z, Radians(c.yawDegrees));
        EXPECT_NEAR(other.pose.rotation.ToEuler().z, 0.0f, 1e-4f)
            << "no body turn for a target ahead or above";
        ClearPlayers();
    }
}

TEST_F(BfOtherAttackTest, ATargetFiftyDegreesAsideTurnsTheBodyByTheAimWeight) {
    for (const float side : {1.0f, -1.0f}) {
        PlayerObject& other = Other(0);
        const float aside = Radians(50);
        // For side 1 this is about 7.66 to the right and 6.43 ahead, five degrees beyond what the
        // arm may turn, so the arm's yaw drops to 0 and the body takes over the whole angle.
        Target(other, {side * 10 * std::sin(aside), 10 * std::cos(aside), 0});
        other.attackTarget = humanformtest::RecordingSession::kOwnId;
        other.status |= PlayerObject::kAttack;
        Step();
        WatchAim(other);
        Step();
        EXPECT_FLOAT_EQ(recorded.angles.z, 0.0f) << "beyond the arm's 45 degrees";
        float previous = 0.0f;
        // Checks the turn frame by frame while the weight rises: the heading may not fall back,
        // and may not pass 50 degrees, about 0.873 radians.
        for (int frame = 0; frame < 30 && other.aimWeight < 1.0f; ++frame) {
            Step();
            // The body turns toward the target (a negative heading toward +x), never away or past it.
            const float heading = -side * other.pose.rotation.ToEuler().z;
            EXPECT_GE(heading, previous - 1e-4f) << frame;
            EXPECT_LE(heading, aside + 1e-3f) << frame;
            previous = heading;
        }
        // One more frame, so that the body is also turned once with the full weight.
        Step();
        EXPECT_NEAR(-side * other.pose.rotation.ToEuler().z, aside, 1e-3f) << "faces it at full weight";
        ClearPlayers();
    }
}

}  // namespace

namespace {

// Without a target in play the body plays the swing along with the arms. With one 1000 units ahead
// the body rushes in motion 48 while slot 4 still winds up with 139.
TEST_F(BfOtherAttackTest, TheFirstWindUpRushesAtATargetOutOfReachAndTheSwingEndsAtRest) {
    struct Case {
        bool farTarget;
        std::int32_t body;
    };
    for (const Case& c : {Case{false, 139}, Case{true, 48}}) {
        SCOPED_TRACE(c.farTarget);
        PlayerObject& other = Other(0);
        if (c.farTarget) {
            Target(other, {0, 1000, 0});
            other.attackTarget = humanformtest::RecordingSession::kOwnId;
        }
        // Asks for three further swings. The count is cut at once: taking off one a frame would
        // still leave 1 after the two steps.
        other.comboCount = 3;
        other.SetActionSlot(kLayer, 0, BfOtherHandAttackState, 0);
        Step(2);
        EXPECT_EQ(Motion(other, 4), 139) << "the wind-up";
        EXPECT_EQ(Motion(other), c.body);
        // The movement state parked for the frame comes back by itself.
        EXPECT_EQ(State(other), BfOtherMoveDispatch);
        EXPECT_EQ(other.comboCount, 0u) << "no more swings than the hand part has";
        Step(10);
        // Without the rush the body is compared with whatever slot 4 plays by now, as the two have
        // to stay in step.
        EXPECT_EQ(Motion(other), c.farTarget ? 48 : Motion(other, 4))
            << "the dispatcher does not take the body back";
        for (int frame = 0; frame < 3000 && Arms(other) == BfOtherHandAttackState; ++frame) Step();
        EXPECT_EQ(Arms(other), BfOtherArmsIdle);
        EXPECT_EQ(Motion(other, 5), 138) << "the arms hold the hand weapon";
        EXPECT_EQ(Motion(other, 4), -1);
        ClearPlayers();
    }
}

}  // namespace
