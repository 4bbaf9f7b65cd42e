// The own flying machine's installation, status dispatch and sequences.
#include <gtest/gtest.h>

#include "client/core/ShellPort.h"
#include "client/machine/FlyerAutoFlight.h"
#include "client/machine/ShuttleStates.h"
#include "client/machine/tests/FlyerFixture.h"
#include "tests/support/ScopedPort.h"

namespace {

using namespace flyertest;

// Drives the own flying machine through the fixture's simulated frames and checks which routines
// its installation puts in the control slots and how status bits are dispatched afterwards. A test
// raises bits in the status word, runs a frame, then looks at the state in action slot 2, at the
// bits left over and at the sequence mask. A running sequence narrows what may be dispatched
// through that mask, so a bit it holds back stays raised until the sequence ends or opens the mask
// further. Later tests start from a machine that has already run one frame.
TEST_F(FlyerTest, IdLinkKindFourInstallsTheSetAndTemplateKindThreeMakesAShuttle) {
    PlayerObject& flyer = Flyer();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"camera 10 30 20 3"}));
    EXPECT_EQ(flyer.controlRoutines[PlayerObject::kMachineLayer][0], FlyerOwnStatusDispatch);
    EXPECT_EQ(flyer.controlRoutines[PlayerObject::kMachineLayer][2], FlyerOwnFrameStep);
    EXPECT_EQ(SlotFour(flyer), FlyerOwnFlightStep);
    EXPECT_EQ(Weapon(flyer), FlyerWeaponIdle);
    EXPECT_EQ(State(flyer), FlyerOwnGroundCruise);
    EXPECT_FALSE(IsShuttle(flyer));
    ClearPlayers();

    PlayerObject& shuttle = Flyer(kShuttle);
    EXPECT_TRUE(IsShuttle(shuttle));
    EXPECT_EQ(State(shuttle), ShuttleReentryStart) << "a shuttle gets its scripted states";
    ClearPlayers();
    // The area has to change before the machine is created, because the installation picks the
    // starting state from it.
    ToSpace();
    EXPECT_EQ(State(Flyer(kShuttle)), ShuttleSpaceApproach);
    ClearPlayers();
    EXPECT_EQ(State(Flyer()), FlyerOwnSpaceCruise);
    ClearPlayers();

    PlayerObject& frame = Flyer(kFlyer, 0, kGroundCentre, 1);
    EXPECT_NE(State(frame), FlyerOwnGroundCruise) << "kind 1 is not this set";
}

TEST_F(FlyerTest, TheInstallerFoldsTheOriginHeightAndTakesAwayBackingUp) {
    // The origin's height is folded into the position in units of 1000: 2 * 1000 + 5 gives 2005,
    // and the origin's z returns to 0 so that the height is not counted twice. Of the flags 0xF,
    // bit 3 is dropped and 0x7 remains.
    GetGameState()->worldOrigin = {0, 0, 2};
    PlayerObject& flyer = Flyer(kFlyer, 0xF, {20.0f, 20.0f, 5.0f});
    EXPECT_FLOAT_EQ(flyer.pose.translation.z, 2005.0f);
    EXPECT_EQ(GetGameState()->worldOrigin.z, 0);
    EXPECT_EQ(flyer.machineFlags, 0x7u);
}

}  // namespace

namespace {

using namespace flyertest;

// Comparisons keep the low 20 bits of the sequence mask; whatever stands in the bits above is left
// out of the expectations.
constexpr std::uint32_t kSequenceLow = 0x000FFFFF;

class FlyerDispatchTest : public FlyerTest {
  protected:
    // The base class is complete by now, so its factory can fill the reference. The fixture holds
    // the player by pointer until its destructor, so the reference stays valid when a test creates
    // further machines.
    FlyerDispatchTest() : flyer(Flyer()) { Frame(); }
    PlayerObject& flyer;
};

TEST_F(FlyerDispatchTest, BoardingStartsBeforeAPendingEquipmentChangeWhichWaitsForTheSequenceToEnd) {
    flyer.status = PlayerObject::kRideOk | PlayerObject::kEquipChange;
    Frame();
    EXPECT_EQ(State(flyer), FlyerOwnBoarding);
    EXPECT_EQ(flyer.status, std::uint32_t(PlayerObject::kEquipChange)) << "the change waits";
    EXPECT_EQ(flyer.sequenceMask & kSequenceLow, 1u);
    // Motion 163 chains to 82 in the fixture's motion table, so the boarding can run on to its end
    // by itself.
    ASSERT_TRUE(UntilMotion(flyer, 163));
    EXPECT_EQ(flyer.status, std::uint32_t(PlayerObject::kEquipChange));
    ASSERT_TRUE(UntilState(flyer, FlyerOwnGroundCruise));
    EXPECT_EQ(flyer.sequenceMask & kSequenceLow, 0u) << "the boarding ended at standing";
    // The mask opened during the previous frame, and the waiting bit is taken by the dispatch of
    // the following one.
    Frame();
    EXPECT_EQ(flyer.status, 0u) << "now the change is dispatched";
}

TEST_F(FlyerDispatchTest, AGetOffOpensItsMaskInTwoStepsAndAWaitCancelLeavesTheMachineStanding) {
    flyer.status = PlayerObject::kGetOff;
    Frame();
    EXPECT_EQ(State(flyer), FlyerOwnGetOff);
    EXPECT_EQ(flyer.sequenceMask & kSequenceLow, 0x305u) << "the two death bits and WAITCANCEL";
    flyer.status = PlayerObject::kGetOffOk | PlayerObject::kEquipChange;
    Frame();
    EXPECT_EQ(flyer.status, std::uint32_t(PlayerObject::kGetOffOk | PlayerObject::kEquipChange))
        << "neither may interrupt the first step";
    // The held bits are withdrawn here; otherwise the get-off confirmation would be dispatched as
    // soon as the second step admits it.
    flyer.status = 0;
    ASSERT_TRUE(UntilMotion(flyer, 162));
    Frame();
    // 0x2305 is 0x305 with bit 13 added, so the second step widens the mask and keeps what the
    // first one admitted.
    EXPECT_EQ(flyer.sequenceMask & kSequenceLow, 0x2305u) << "now GETOFF_OK too";

    flyer.status = PlayerObject::kWaitCancel;
    Frame();
    EXPECT_EQ(State(flyer), FlyerOwnLandedIdle);
    EXPECT_EQ(flyer.sequenceMask & kSequenceLow, 0u);
    Frame();
    EXPECT_EQ(Motion(flyer), 82);
}

TEST_F(FlyerDispatchTest, TheDestructionExplodesWhenTheTimerFirstReachesZeroAndChangesFormTwoFramesLater) {
    flyer.status = PlayerObject::kDeath;
    Frame();
    ASSERT_EQ(State(flyer), FlyerOwnDeath);
    EXPECT_FLOAT_EQ(flyer.stateTimer, 1.6f);
    // The installation has already recorded a camera call, which would end the loop below before
    // its first frame.
    view.calls.clear();
    int frames = 0;
    float before = flyer.stateTimer;
    // The limit stops the loop if no explosion comes, and the assertion after it then fails.
    // Keeping the timer's value from before the last frame shows that the explosion falls on the
    // very frame that crosses zero.
    while (view.calls.empty() && frames < 200) {
        before = flyer.stateTimer;
        Frame();
        ++frames;
    }
    ASSERT_EQ(view.calls, (std::vector<std::string>{"explosion"}));
    EXPECT_GT(before, 0.0f) << "not a frame later than needed";
    EXPECT_LE(flyer.stateTimer, 0.0f);
    EXPECT_EQ(flyer.machineModel->RenderMode(), 0) << "the model is hidden";
    // The first frame raises the form change while the dispatch routine is still installed; the
    // second one dispatches it, which empties the machine layer's routine slot.
    Frame();
    EXPECT_NE(flyer.controlRoutines[PlayerObject::kMachineLayer][0], nullptr) << "the change is raised";
    EXPECT_TRUE(flyer.status & PlayerObject::kChangeVehicle);
    Frame();
    EXPECT_EQ(flyer.controlRoutines[PlayerObject::kMachineLayer][0], nullptr) << "the own form change ran";
}

TEST_F(FlyerDispatchTest, AnArrivalStandsAndAsksForTheAutopilot) {
    flyer.status = PlayerObject::kTransportOk;
    Frame();
    EXPECT_EQ(State(flyer), FlyerOwnArrival);
    EXPECT_EQ(flyer.rideMode, 1);
    ASSERT_TRUE(UntilMotion(flyer, 163));
    ASSERT_TRUE(UntilState(flyer, FlyerOwnLandedIdle));
    EXPECT_TRUE(flyer.status & PlayerObject::kAutoCruiseMain);
    EXPECT_EQ(flyer.sequenceMask & kSequenceLow, 0u);
    Frame();
    EXPECT_EQ(flyer.status, 0u);

    flyer.status = PlayerObject::kRescueOk;
    Frame();
    EXPECT_EQ(flyer.rideMode, 2);
    // The rescue's arrival is still running, so its mask is cleared by hand to let the next event
    // through without playing the motions to their end.
    flyer.sequenceMask = 0;
    flyer.status = PlayerObject::kAutoCruiseOk;
    Frame();
    EXPECT_EQ(flyer.rideMode, 0);
    EXPECT_TRUE(flyer.status & PlayerObject::kAutoCruiseMain) << "raised for the next frame";
}

TEST_F(FlyerDispatchTest, InSpaceTheArrivalsAutopilotRequestStartsTheSpaceAutopilotOnce) {
    // The machine made by the constructor was installed on the ground. A new one is needed so that
    // the space states are chosen, and the inherited reference is not used in this test.
    ClearPlayers();
    ToSpace();
    PlayerObject& spaceFlyer = Flyer();
    GetAutoPilotDestination(*GetGameState()).offset = {0.0f, 5000.0f, 0.0f};
    spaceFlyer.status = PlayerObject::kAutoCruiseMain;
    Frame();
    EXPECT_TRUE(GetGameState()->TestFlags(2));
    EXPECT_EQ(State(spaceFlyer), FlyerOwnSpaceAutoCruise);
    // Going back to the cruise leaves the game state's flag 2 set, so the second request differs
    // from the first in that flag.
    Enter(spaceFlyer, FlyerOwnSpaceCruise);
    spaceFlyer.status = PlayerObject::kAutoCruiseMain;
    Frame();
    EXPECT_EQ(State(spaceFlyer), FlyerOwnSpaceCruise) << "with the flag already set nothing starts";
}

TEST_F(FlyerDispatchTest, OneFrameEventAFrameAndNoneWhileASequenceRuns) {
    // Both bits are raised together, and the attack is taken in the first frame and the shield in
    // the second.
    flyer.status = PlayerObject::kAttack | PlayerObject::kShield;
    Frame();
    EXPECT_EQ(flyer.status, std::uint32_t(PlayerObject::kShield));
    Frame();
    EXPECT_EQ(flyer.status, 0u);
    flyer.status = PlayerObject::kGetOff;
    Frame();
    flyer.status |= PlayerObject::kAttack | PlayerObject::kRide;
    Frame();
    EXPECT_EQ(flyer.status, std::uint32_t(PlayerObject::kAttack | PlayerObject::kRide)) << "both wait";
    // The same ride bit that waited above is now cleared, because the emptied mask no longer marks
    // a running sequence.
    flyer.status = PlayerObject::kRide | 0x00F00000;
    flyer.sequenceMask = 0;
    Frame();
    EXPECT_EQ(flyer.status, 0u) << "an unhandled event and bits 20-23 are cleared";
}

TEST_F(FlyerDispatchTest, AShuttlesRideOkAsksForTheBoardingMovieInsteadOfTheBoardingMotion) {
    // Records the requested wait and reports success, so the test can see the 60 seconds asked for
    // without a real movie.
    struct MovieShell : ShellPort {
        bool StartMoviePlayWait(float seconds) override {
            waits.push_back(seconds);
            return true;
        }
        std::vector<float> waits;
    } shell;
    // Declared after the shell, so the port is released before the shell it points to is
    // destroyed.
    ScopedPort<ShellPort> installed(&shell);
    ClearPlayers();
    PlayerObject& shuttle = Flyer(kShuttle);
    Frame();
    shuttle.status = PlayerObject::kRideOk;
    Frame();
    EXPECT_EQ(shell.waits, (std::vector<float>{60.0f}));
    EXPECT_EQ(State(shuttle), ShuttleBoarding);
    EXPECT_EQ(shuttle.status, 0u);
    EXPECT_EQ(shuttle.sequenceMask & kSequenceLow, 0u) << "the shuttle's own boarding starts its sequence";
}

}  // namespace
