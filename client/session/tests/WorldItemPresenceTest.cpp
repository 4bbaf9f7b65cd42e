/*
 * Checks how leaving a vehicle, boarding one and an attack on a placed item change the player
 * objects and the windows. Each test passes a player id and an item record by pointer to a
 * handler, then reads the fields it changed. The last test puts a recording port in place of the
 * real windows to see which item they are told about.
 */
#include "client/session/WorldItemPresence.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/core/WindowsPort.h"
#include "client/session/tests/HandlerFixture.h"
#include "tests/support/ScopedPort.h"

namespace {

class WorldItemPresenceTest : public sessiontest::HandlerTest {
  protected:
    static KQ_SpaceCoordItem Machine() {
        KQ_SpaceCoordItem machine;
        machine.ItemID = 2000;
        machine.TemplateID = 410001;
        machine.Coord.x = 400;
        return machine;
    }
};

TEST_F(WorldItemPresenceTest, LeavingAndBoardingMachinesInTheWorld) {
    auto& autopilot = AddWindow(window_id::kAutopilot);
    autopilot.Show();
    PlayerObject& other = AddPlayer(40, u"Ren");
    const KQ_SpaceCoordItem machine = Machine();
    const std::uint32_t otherId = 40;
    OnVehicleLeft(&otherId, &machine);
    EXPECT_EQ(other.objectId, 2000u);
    EXPECT_EQ(other.requestedForm, 0);
    EXPECT_EQ(other.status, PlayerObject::kGetOffOk);
    EXPECT_TRUE(autopilot.IsShown()) << "another player leaving leaves the own windows alone";

    const std::uint32_t ownId = kOwnId;
    own.requestedForm = 410001;
    OnVehicleLeft(&ownId, &machine);
    // The own player ends with form -1, where the other player got 0 from the same call.
    EXPECT_EQ(own.requestedForm, -1);
    EXPECT_EQ(own.objectId, 2000u);
    EXPECT_FALSE(autopilot.IsShown());

    // With the origin at zero the pose depends on the item alone: its x of 400 becomes 100.
    GetGameState()->worldOrigin = {0, 0, 0};
    other.status = 0;
    OnVehicleBoarded(&otherId, &machine);
    EXPECT_EQ(other.pose.translation, (tagQN_3DVECTOR{100.0f, 0.0f, 0.0f})) << "at the machine";
    EXPECT_EQ(other.requestedForm, 410001);
    EXPECT_EQ(other.status, PlayerObject::kRide);
}

TEST_F(WorldItemPresenceTest, AnAttackOnAnItemShowsOnTheAttacker) {
    PlayerObject& attacker = AddPlayer(40, u"Ren");
    // A real target beforehand, so the check below proves that the handler cleared it.
    attacker.attackTarget = 17;
    const KQ_SpaceCoordItem machine = Machine();
    const std::uint32_t attackerId = 40;
    ShowWorldItemAttacked(&attackerId, &machine, 0xFFFF);
    EXPECT_EQ(attacker.attackTarget, 0xFFFFFFFFu);
    EXPECT_EQ(attacker.attackTargetItem, 2000u);
    EXPECT_EQ(attacker.attackMotion, 1) << "no weapon known: the plain attack";
    EXPECT_EQ(attacker.status, PlayerObject::kAttack);
    // No player has this id; the call only has to return without one.
    const std::uint32_t nobody = 0xFFFFFFFF;
    ShowWorldItemAttacked(&nobody, &machine, 0xFFFF);
}

// The windows as an item's destruction asks them to close.
class ClosingWindows : public WindowsPort {
  public:
    void CloseWindowsOfLostCamp(const KQ_ItemIDPack& target) override { closed.push_back(target); }
    std::vector<KQ_ItemIDPack> closed;
};

TEST_F(WorldItemPresenceTest, OnlyADestroyedItemAsksTheWindowsServingItToClose) {
    // Declared before the scoped port, so it is destroyed after the port that points to it.
    ClosingWindows windows;
    ScopedPort<WindowsPort> installed(&windows);
    KQ_SpaceCoordItem camp = Machine();
    camp.TemplateID = 340001;
    camp.Durability = 5;
    const std::uint32_t nobody = 0xFFFFFFFF;
    ShowWorldItemAttacked(&nobody, &camp, 0xFFFF);
    EXPECT_TRUE(windows.closed.empty()) << "the camp survived";
    // Durability 5 closed nothing; 0 gives exactly one request, even though no attacker is found.
    camp.Durability = 0;
    ShowWorldItemAttacked(&nobody, &camp, 0xFFFF);
    EXPECT_EQ(windows.closed, std::vector<KQ_ItemIDPack>{KQ_ItemIDPack(2000, 340001)});
}

}  // namespace
