// The own flying machine's installation, status dispatch and sequences.
#include <gtest/gtest.h>

#include "client/machine/FlyerAutoFlight.h"
#include "client/machine/tests/FlyerFixture.h"

namespace {

using namespace flyertest;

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
    ToSpace();
    EXPECT_EQ(State(Flyer(kShuttle)), ShuttleSpaceApproach);
    ClearPlayers();
    EXPECT_EQ(State(Flyer()), FlyerOwnSpaceCruise);
    ClearPlayers();

    PlayerObject& frame = Flyer(kFlyer, 0, kGroundCentre, 1);
    EXPECT_NE(State(frame), FlyerOwnGroundCruise) << "kind 1 is not this set";
}

TEST_F(FlyerTest, TheInstallerFoldsTheOriginHeightAndTakesAwayBackingUp) {
    GetGameState()->worldOrigin = {0, 0, 2};
    PlayerObject& flyer = Flyer(kFlyer, 0xF, {20.0f, 20.0f, 5.0f});
    EXPECT_FLOAT_EQ(flyer.pose.translation.z, 2005.0f);
    EXPECT_EQ(GetGameState()->worldOrigin.z, 0);
    EXPECT_EQ(flyer.machineFlags, 0x7u);
}

}  // namespace
