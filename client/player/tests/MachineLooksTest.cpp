/*
 * Tests which parts get linked to a machine model from a player's cached looks or the own looks.
 * ApplyMachineLooks turns equipment and colours into parts links on the loaded model, and Links
 * reads these back as parts, colour and attach ids. The client session outlives a test, so what a
 * test puts there has to be taken out again.
 */
#include "client/player/MachineLooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "client/model/ModelObject.h"
#include "client/model/tests/ModelFixture.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/session/ClientSessionPort.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmPartsLink.h"

namespace {

using Link = std::tuple<int32_t, int32_t, int32_t>;  // parts id, colour id, attach id

constexpr std::int32_t kShield = 360001, kGun = 280001, kCannon = 280002;

// A machine loaded from its model set, worn by a player whose looks the session's player cache holds.
class MachineLooksTest : public modeltest::ModelTest {
  protected:
    MachineLooksTest() {
        SessionPort::Install(&sessionPort_);
        testsupport::ModelSetFixture set = Machine();
        set.targetCount = 3;
        EXPECT_EQ(Load(set), 1);
        // The model moves to the player, so the base fixture's own pointer is empty from here on.
        player.machineModel = std::move(model);
        player.playerId = 0x21;
    }
    ~MachineLooksTest() override {
        GetClientSession()->PlayerCache().Clear();
        GetClientSession()->activeWeaponIndex = 0;
        SessionPort::Install(savedPort_);
    }
    void CacheLooks(std::uint32_t id, std::vector<std::uint32_t> parts, std::vector<std::uint8_t> colours) {
        KQ_VehicleLooksInfo looks;
        looks._player_id = id;
        looks._equipment_list = std::move(parts);
        looks._equipment_color = std::move(colours);
        GetClientSession()->PlayerCache().AddVehicleLooks(looks, 0);
    }
    std::vector<Link> Links() {
        std::vector<Link> out;
        const CXmPartsLinkManager& links = *player.machineModel->Get3DObject()->PartsManager();
        for (uint32_t i = 0; i < links.Count(); ++i) {
            const CXmPartsLinkData& link = *links.GetPartsLink(i);
            out.emplace_back(link.partsId, link.colourId, link.attachId);
        }
        return out;
    }

    PlayerObject player;

  private:
    // Initialised before the constructor body installs sessionPort_, so it holds the port that was
    // there before.
    SessionPort* savedPort_ = &SessionPort::Get();
    ClientSessionPort sessionPort_;
};

TEST_F(MachineLooksTest, AnotherPlayerWearsItsCachedLooksOrKeepsWhatItHas) {
    EXPECT_EQ(player.machineModel->targetCount, 3u) << "read with the model set";
    ApplyMachineLooks(&player);
    EXPECT_TRUE(Links().empty()) << "no looks cached: nothing changes";
    CacheLooks(0x21, {kGun, kShield}, {6, 2});
    ApplyMachineLooks(&player);
    // Place 0 is selected: the gun goes to attach 3, and the shield goes to attach 4 in the gun's
    // colour 6, not in its own colour 2.
    EXPECT_EQ(Links(), (std::vector<Link>{{kGun, 6, 3}, {kShield, 6, 4}}))
        << "slot 0 without a cached action state, in the selected place's colour";
    // A null player has to be accepted; getting past this call is the whole check.
    ApplyMachineLooks(nullptr);
}

TEST_F(MachineLooksTest, TheOwnPlayerTakesTheWeaponWindowsSlotAndFallsBackToItsOwnLooks) {
    player.playerId = static_cast<std::int32_t>(GetClientSession()->PlayerId());
    GetClientSession()->activeWeaponIndex = 2;
    KQ_VehicleLooksInfo own;
    own._equipment_list = {static_cast<std::uint32_t>(kGun), 0xFFFFFFFF, static_cast<std::uint32_t>(kCannon)};
    own._equipment_color = {1, 0, 9};
    GetClientSession()->OwnLooks().SetVehicleLooks(own);
    ApplyMachineLooks(&player);
    // Slot 2 selects the cannon with its colour 9; the gun in place 0 is not linked.
    EXPECT_EQ(Links(), (std::vector<Link>{{kCannon, 9, 3}}));
    // The destructor does not reset the own looks, so the test does it here.
    GetClientSession()->OwnLooks() = {};
}

}  // namespace
