/*
 * Raises status bits on an own machine and checks, frame by frame, which bits are consumed, which
 * body state starts and what happens to the weapon layer. A test writes player.status, steps, then
 * reads the remaining bits, the routine and the motions. Lasting sequences such as getting off
 * mark themselves in sequenceMask and hold other bits back until they end, while damage and
 * gestures are taken up when no such sequence runs. Helpers bring the machine into a known motion
 * first or call a starter from inside a running frame. The last test replaces the world view with
 * a recorder to see the explosion an equipment break asks for.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/tests/BattleFrameFixture.h"
#include "client/model/IdList.h"
#include "client/model/ModelObject.h"
#include "client/player/HumanInput.h"
#include "client/player/PlayerTcbs.h"
#include "client/player/SizedExplosion.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "tests/support/ScopedPort.h"

namespace {

using bftest::BattleFrameTest;
using P = PlayerObject;

constexpr int kLayer = P::kMachineLayer;

// Slot 0 of the machine layer carries the weapon routine; slot 1, read directly in the tests,
// carries the shield's.
PlayerRoutine WeaponState(const P& player) { return player.GetActionSlot(kLayer, 0).routine; }

// A probe in action slot 0: sets the height, runs a starter and keeps its answer.
float probeHeight = 0.0f;
// -1 means the probe has not run, which keeps a missing call apart from the starter's own answers
// 0 and 1.
int probeAnswer = -1;
int (*probeStarter)() = nullptr;
void Probe() {
    // Written inside the frame, right before the call, so the starter sees this height whatever
    // the frame worked out earlier.
    RunningPlayer()->heightAboveGround = probeHeight;
    probeAnswer = probeStarter();
}

class BfOwnStatusTest : public BattleFrameTest {
  protected:
    // The autopilot is looked up as a TCB of the task in SlotPlayer, so that slot has to point at
    // the fixture's player task.
    BfOwnStatusTest() { GetGameState()->tasks[GameState::SlotPlayer] = playerTask; }
    // A standing Battle Frame: slot 0 plays 82.
    P& Standing(std::uint32_t flags = 0, const tagQN_3DVECTOR& at = bftest::kGroundCentre) {
        P& player = BattleFrame(flags, at);
        Step(2);
        EXPECT_EQ(Motion(player), bfown::kGroundStand);
        return player;
    }
    // Slot 0 plays the motion, no body state changing it.
    void Playing(P& player, std::int32_t motion) {
        Enter(player, nullptr);
        player.machineModel->SetMotionSlot(0, motion, 0, 0, 0.0f);
        Step(1);
        // A fatal assertion leaves only this function, not the calling test, and it compiles only
        // in a function returning void.
        ASSERT_EQ(Motion(player), motion);
    }
    // Runs the starter once, in a frame of its own: the probe goes into slot 0, one Step calls it,
    // and the slot is emptied again. The starter has to be stored before the Step because the
    // probe calls through the pointer unchecked.
    int Starter(P& player, int (*starter)(), float height) {
        probeStarter = starter;
        probeHeight = height;
        probeAnswer = -1;
        player.SetActionSlot(kLayer, 0, Probe, 0);
        Step(1);
        player.SetActionSlot(kLayer, 0, nullptr, 0);
        return probeAnswer;
    }
};

// Three bits are raised together and one is used up per frame. Frame 0 turns autocruise-ok into
// main, frame 1 uses main and starts the autopilot, frame 2 takes the wait-cancel and frame 3 the
// equipment break. Each of the four frames also has to leave the weapon layer idle and the
// shield's slot empty.
TEST_F(BfOwnStatusTest, OneSequenceBitAFrameInTheTablesOrder) {
    P& player = Standing();
    GameState& state = *GetGameState();
    GetAutoPilotDestination(state).cell = {state.worldOrigin.x + 5, state.worldOrigin.y, 0};
    player.status = P::kEquipBroken | P::kWaitCancel | P::kAutoCruiseOk;
    // Gives the shield's slot something to lose; with an empty slot the check in the loop would
    // prove nothing.
    player.SetActionSlot(kLayer, 1, BfShieldMotion, 10);
    const std::vector<std::uint32_t> after = {
        P::kEquipBroken | P::kWaitCancel |
            P::kAutoCruiseMain,  // autocruise-ok raises main for the next frame
        P::kEquipBroken | P::kWaitCancel,
        P::kEquipBroken,
        0,
    };
    for (std::size_t frame = 0; frame < after.size(); ++frame) {
        SCOPED_TRACE(frame);
        Step(1);
        EXPECT_EQ(player.status, after[frame]);
        EXPECT_EQ(WeaponState(player), BfOwnWeaponIdle) << "every sequence event rests the weapon layer";
        EXPECT_EQ(player.GetActionSlot(kLayer, 1).routine, nullptr) << "and empties the shield's slot";
        // Main is raised in frame 0 but handled in frame 1, so the autopilot shows from index 1
        // and stays for the rest.
        const bool autopilot = frame >= 1;
        EXPECT_EQ(state.TestFlags(2), autopilot) << "the autopilot starts from main";
        EXPECT_EQ(tasks.SearchTcb(state.tasks[GameState::SlotPlayer], u"BfAutoPilot") != nullptr, autopilot);
    }
}

TEST_F(BfOwnStatusTest, TheFrameEventsWaitForASequenceAndBits20To23NeverSurvive) {
    P& player = Standing();
    // 0x00F00000 is bits 20 to 23. The equipment break does not hold the attack back: both bits
    // are gone after the same frame and the body still stands.
    player.status = 0x00F00000 | P::kAttack | P::kEquipBroken;
    Step(1);
    EXPECT_EQ(player.status, 0u) << "the own attack is only cleared";
    EXPECT_EQ(WeaponState(player), BfOwnWeaponIdle);
    EXPECT_EQ(State(player), BfOwnStand);

    // Getting off does hold the damage back. The bit stays set, so the hit is postponed, not lost.
    // The two high bits added below (0x00300000, bits 20 and 21) are still wiped.
    player.status = P::kGetOff | P::kDamage;
    Step(1);
    EXPECT_EQ(State(player), BfOwnGetOff);
    EXPECT_EQ(player.status, P::kDamage) << "the damage waits while getting off";
    player.status |= 0x00300000;
    Step(1);
    EXPECT_EQ(player.status, P::kDamage) << "bits 20-23 go while a sequence runs too";
}

// In both rows the damage bits are cleared. The walking machine just keeps its state and motion,
// so its hit is dropped and does not wait for the next stand.
TEST_F(BfOwnStatusTest, DamageStartsAHitReactionOnlyWhileStanding) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> held;
        float height;
        PlayerRoutine state;
        std::int32_t motion;
    };
    const Case cases[] = {
        {"standing", {}, 0, BfOwnHitGround, 146},
        {"walking", {Move_Front}, 0, BfOwnWalk, bfown::kWalkForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPlayers();
        P& player = Standing(0, {20, 20, c.height});
        // The machine has to be walking before the damage comes, so the same actions are held here
        // and in the frame that raises it.
        if (!c.held.empty()) Walking(player, c.held), Step(2, c.held);
        player.status = P::kDamage | P::kDamageCritical;
        Step(1, c.held);
        EXPECT_EQ(player.status, 0u);
        EXPECT_EQ(State(player), c.state);
        EXPECT_EQ(Motion(player), c.motion);
    }
}

// The hit takes all speed in its first frame. The body returns to BfOwnStand only some time after
// the stand motion shows, so the loop allows up to 60 frames for it.
TEST_F(BfOwnStatusTest, AGroundHitPlaysThroughIntoStanding) {
    P& player = Standing();
    player.localVelocity = {1, 3, 0};
    player.status = P::kDamage;
    Step(1);
    EXPECT_EQ(player.localVelocity, (tagQN_3DVECTOR{0, 0, 0}));
    ASSERT_TRUE(StepUntil(player, bfown::kGroundStand));
    for (int i = 0; i < 60 && State(player) != BfOwnStand; ++i) Step(1);
    EXPECT_EQ(State(player), BfOwnStand);
}

TEST_F(BfOwnStatusTest, AnAirHitEndsByTheForwardAndUpSpeeds) {
    struct Case {
        tagQN_3DVECTOR velocity;
        PlayerRoutine state;
        std::int32_t motion;
    };
    // Forward speed picks the pair: 3 leads to 101 or 104, 1 leads to 109 or 112. Up speed picks
    // within the pair: 3 stays airborne, 1 falls. Forward exactly 2 belongs to neither pair, and
    // -2 marks that row as having no new motion to compare.
    const Case cases[] = {
        {{0, 3, 3}, BfOwnAirborne, 101}, {{0, 3, 1}, BfOwnFall, 104}, {{0, 1, 3}, BfOwnAirborne, 109},
        {{0, 1, 1}, BfOwnFall, 112},     {{0, 2, 3}, BfOwnFall, -2},  // exactly 2: the up speed is capped at
                                                                      // 0, no motion requested
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity.y * 10 + c.velocity.z);
        ClearPlayers();
        P& player = BattleFrame(0, {20, 20, 30});
        Step(1);
        Enter(player, BfOwnHitReaction);
        Step(1);
        ASSERT_EQ(State(player), BfOwnHitAirborne);
        ASSERT_EQ(Motion(player), 46) << "from ahead without an attacker";
        int frames = 0;
        // The speeds are written again before each frame, so whatever the airborne hit does to
        // them cannot move a row over a threshold before the hit ends.
        while (State(player) == BfOwnHitAirborne && frames++ < 60) {
            player.localVelocity = c.velocity;
            Step(1);
        }
        EXPECT_EQ(State(player), c.state);
        if (c.motion >= 0) {
            EXPECT_EQ(Motion(player), c.motion);
        } else {
            // With no motion requested, slot 0 still shows the hit's 46. The up speed went in as 3
            // and comes out at 0 or less, while the forward speed of 2 is left alone.
            EXPECT_EQ(Motion(player), 46);
            EXPECT_LE(player.localVelocity.z, 0.0f);
            EXPECT_EQ(player.localVelocity.y, 2.0f);
        }
    }
}

TEST_F(BfOwnStatusTest, TheEvadeStarterNeedsAStandOrAJumpHighUp) {
    struct Case {
        std::int32_t motion;
        float height;
        int answer;
    };
    // 82 and 134 allow an evade on the ground. 110 allows it only above a height of 10: 10.0 is
    // refused, 10.5 accepted. 104 passes at 12. 101 is refused even at 20, so height alone is not
    // enough.
    const Case cases[] = {{82, 0, 1},   {134, 0, 1}, {110, 10.0f, 0}, {110, 10.5f, 1},
                          {104, 12, 1}, {84, 0, 0},  {101, 20, 0},    {137, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion * 100 + c.height);
        ClearPlayers();
        P& player = BattleFrame(0);
        Playing(player, c.motion);
        EXPECT_EQ(Starter(player, TryStartBfEvade, c.height), c.answer);
        // The answer and the state have to agree: 1 means the evade has been entered, 0 that the
        // body was left as it was.
        EXPECT_EQ(State(player) == BfOwnEvade, c.answer == 1);
    }
}

// An evade begun while 153 plays takes 154, and the other way round. From the stand either may
// come, so the second part accepts both and checks what they share: the forward speed of 4 is gone
// after one frame, and the motion ends standing.
TEST_F(BfOwnStatusTest, TwoEvadesInARowAlternate) {
    struct Case {
        std::int32_t playing, next;
    };
    for (const Case c : {Case{153, 154}, Case{154, 153}}) {
        SCOPED_TRACE(c.playing);
        ClearPlayers();
        P& player = BattleFrame(0);
        Playing(player, c.playing);
        Enter(player, BfOwnEvade);
        Step(1);
        EXPECT_EQ(Motion(player), c.next);
    }
    // From the stand the engine's random source chooses, and the evade ends standing.
    ClearPlayers();
    P& player = Standing();
    player.localVelocity = {0, 4, 0};
    Enter(player, BfOwnEvade);
    Step(1);
    EXPECT_TRUE(Motion(player) == 153 || Motion(player) == 154);
    EXPECT_EQ(player.localVelocity.y, 0.0f) << "the evade holds the machine";
    ASSERT_TRUE(StepUntil(player, bfown::kGroundStand));
    Step(1);
    EXPECT_EQ(State(player), BfOwnStand);
}

// Follows destruction to its end: the input is taken, the slide stops, the model is hidden, and
// the form change then removes the control set. Bit 0 of sequenceMask stands for the running
// destruction and has to be gone once the change is requested.
TEST_F(BfOwnStatusTest, DestructionTakesTheInputStopsTheSlideAndEndsInTheFormChange) {
    P& player = Standing();
    player.attackerId = 77;
    player.status = P::kDeath;
    player.localVelocity = {0, 6, 0};
    Step(1, {Move_Front, Move_Back});
    EXPECT_EQ(State(player), BfOwnDeath);
    EXPECT_EQ(player.sequenceMask & 1u, 1u);
    EXPECT_EQ(Motion(player), 165);
    Step(1);
    EXPECT_EQ(player.localVelocity.y, 0.0f) << "no slide once the ground destruction plays";
    int frames = 0;
    while (player.machineModel && player.machineModel->RenderMode() != 0 && frames++ < 200) {
        Step(1, {Move_Front});
        // Move_Front is pressed again before every frame, so reading 0 here shows the input being
        // suppressed throughout, not just when the destruction starts.
        ASSERT_EQ(Input().GetActionState(Move_Front), 0) << "frame " << frames;
    }
    ASSERT_NE(player.machineModel, nullptr);
    // 1.6 s at 60 frames a second is 96 frames. Two frames ran before the counting began, hence
    // the slightly lower bound.
    EXPECT_GE(frames, 95) << "1.6 seconds";
    // The end takes separate frames: the model was hidden in the last one, this one raises the
    // form change and clears the mask bit, and the next one carries the change out.
    Step(1);
    EXPECT_NE(player.status & P::kChangeVehicle, 0u);
    EXPECT_EQ(player.sequenceMask & 1u, 0u);
    Step(1);
    EXPECT_EQ(player.controlRoutines[kLayer][0], nullptr) << "the form change removed the set";
}

// A ride-ok bit raised while getting off stays set, even after motion 162 has been reached,
// whereas death is taken at once and replaces the state. The object id goes into the id list on
// the first frame and must not be added again while the state keeps running.
TEST_F(BfOwnStatusTest, GettingOffLetsDeathAndThenTheServersAnswerThrough) {
    struct Case {
        const char* name;
        std::uint32_t raised;
        bool handled;
    };
    const Case cases[] = {
        {"ride ok waits", P::kRideOk, false},
        {"death interrupts", P::kDeath, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPlayers();
        // The list belongs to the shared GameState, so it is emptied per row; otherwise the exact
        // comparison below would also see the first row's id.
        GetObjectIdList(*GetGameState()) = {};
        P& player = Standing();
        player.objectId = 0x500000001ull;
        player.status = P::kGetOff;
        Step(1);
        EXPECT_EQ(State(player), BfOwnGetOff);
        EXPECT_EQ(player.sequenceMask, 0x305u);
        EXPECT_EQ(Motion(player), 161);
        EXPECT_EQ(GetObjectIdList(*GetGameState()).Ids(), std::vector<std::uint64_t>{0x500000001ull});
        player.status |= c.raised;
        Step(1);
        EXPECT_EQ((player.status & c.raised) == 0, c.handled);
        EXPECT_EQ(State(player) == BfOwnDeath, c.handled);
        if (c.handled) continue;
        ASSERT_TRUE(StepUntil(player, 162));
        Step(1);
        // 0x2305 is the 0x305 from the start with 0x2000 added once motion 161 has given way to
        // 162.
        EXPECT_EQ(player.sequenceMask, 0x2305u);
        EXPECT_NE(player.status & P::kRideOk, 0u) << "still waiting";
        EXPECT_EQ(GetObjectIdList(*GetGameState()).Ids().size(), 1u) << "recorded once";
    }
}

// The weapon layer is empty for as long as boarding lasts. The end of the sequence has to bring
// back the idle weapon routine as well as the stand, and clear the whole mask.
TEST_F(BfOwnStatusTest, BoardingPlaysItsMotionAndEndsTheSequenceStanding) {
    P& player = Standing();
    player.status = P::kRideOk;
    Step(1);
    EXPECT_EQ(State(player), BfOwnRideComplete);
    EXPECT_EQ(WeaponState(player), nullptr);
    EXPECT_EQ(Motion(player), 163);
    ASSERT_TRUE(StepUntil(player, bfown::kGroundStand));
    Step(1);
    EXPECT_EQ(State(player), BfOwnStand);
    EXPECT_EQ(WeaponState(player), BfOwnWeaponIdle);
    EXPECT_EQ(player.sequenceMask, 0u);
}

TEST_F(BfOwnStatusTest, AGestureIsSentAndPlayedUnlessAnotherUpperBodyMotionPlays) {
    struct Case {
        const char* name;
        std::int32_t number;
        std::int32_t slotFour;  // what slot 4 plays when the status comes
        bool played;
    };
    // The first two rows play. 7 and -1 are refused for the number, the last two because slot 4 is
    // already busy. A refused gesture still uses up its status bit, so it does not start later
    // when the slot becomes free.
    const Case cases[] = {
        {"gesture 3", 3, -1, true},
        {"gesture 5", 5, -1, true},
        {"number 7", 7, -1, false},
        {"a negative number", -1, -1, false},
        {"the weapon rests on slot 4", 2, bfown::kWeaponRest, false},
        {"a gesture plays", 2, 170, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPlayers();
        session.sent.clear();
        P& player = Standing();
        // The weapon routine is taken out so that it cannot replace the motion placed in slot 4
        // before the status arrives.
        if (c.slotFour >= 0) {
            player.machineModel->SetMotionSlot(4, c.slotFour, 1, 0, 0.0f);
            player.SetActionSlot(kLayer, 0, nullptr, 0);
            Step(1);
        }
        player.status = P::kGesture;
        player.statusValue = c.number;
        Step(1);
        EXPECT_EQ(player.status, 0u);
        if (!c.played) {
            EXPECT_TRUE(session.sent.empty());
            continue;
        }
        EXPECT_EQ(session.sent, (std::vector<std::pair<std::int32_t, float>>{{c.number, 1000.0f}}));
        EXPECT_EQ(WeaponState(player), BfOwnGesture);
        // The motion is 169 plus the number, so gesture 3 plays 172 and gesture 5 plays 174.
        EXPECT_EQ(Motion(player, 4), 169 + c.number);
        for (int i = 0; i < 60 && WeaponState(player) == BfOwnGesture; ++i) Step(1);
        EXPECT_EQ(WeaponState(player), BfOwnWeaponIdle) << "the gesture ends when slot 4 reaches 82";
        EXPECT_EQ(Motion(player, 4), -1);
        // Counted again after the gesture has run to its end, which shows that it is sent once and
        // not once per frame.
        EXPECT_EQ(session.sent.size(), 1u);
    }
}

// The normal explosions asked of the world view.
class RecordingBlasts : public WorldViewPort {
  public:
    // Keeps the arguments instead of showing anything. Position and size are stored together as a
    // sphere, the size as its radius, so a test can compare the blast directly with a model's
    // bounds.
    void TriggerNormalExplosion(GameState&, const tagQN_3DVECTOR& position, float size,
                                std::int32_t withSound) override {
        blasts.push_back({position, size});
        sounds.push_back(withSound);
    }
    std::vector<tagQN_3DSPHERE> blasts;
    // Runs parallel to blasts: entry n of both belongs to the same call.
    std::vector<std::int32_t> sounds;
};

TEST_F(BfOwnStatusTest, AnEquipmentBreakBlastsAtTheMachineWhereItStands) {
    RecordingBlasts effects;
    // Declared after the recorder, so it is destroyed before the recorder is.
    ScopedPort<WorldViewPort> installed{&effects};
    P& player = Standing(0, {300, -200, 0});
    // The turn and the off-centre position matter: a blast placed by model coordinates, or by the
    // unturned pose, would miss the drawn centre.
    player.pose.rotation = tagQN_QUATERNION::FromEuler({0, 0, 0.7f});
    // The pose was changed by hand after the last frame. The update carries it into the draw
    // element before the bounds are read as the expected value.
    player.machineModel->Update(player.pose);
    const tagQN_3DSPHERE drawn = player.machineModel->GetCurrentDET()->bounds;
    ShowEquipBreakExplosion(&player, 0);
    ASSERT_EQ(effects.blasts.size(), 1u);
    const tagQN_3DSPHERE& blast = effects.blasts[0];
    EXPECT_NEAR(blast.centre.x, drawn.centre.x, 1e-3f);
    EXPECT_NEAR(blast.centre.y, drawn.centre.y, 1e-3f);
    EXPECT_NEAR(blast.centre.z, drawn.centre.z, 1e-3f);
    // The blast takes three quarters of the drawn radius, so bounds of radius 4 would give a blast
    // of 3.
    EXPECT_NEAR(blast.radius, drawn.radius * 0.75f, 1e-3f);
    EXPECT_EQ(effects.sounds, (std::vector<std::int32_t>{1}));
}

}  // namespace
