#include "client/player/PlayerObject.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerObject, StatusBitsAreRecordedWithTheirNamesInATenLineHistory) {
    PlayerObject player;
    player.installedForm = -1;
    PlayerObject::AddStatus(&player, 1, PlayerObject::kRideOk);
    EXPECT_EQ(player.status, PlayerObject::kRideOk);
    EXPECT_EQ(player.statusHistory[0],
              u"------------sec [-00001][(Server)000000]KQP_STATUS_RIDE_OK（内部処理）");
    PlayerObject::AddStatus(&player, 0, 0x3);
    EXPECT_EQ(player.status, PlayerObject::kRideOk) << "an unnamed value sets nothing";
    EXPECT_TRUE(player.statusHistory[1].ends_with(u"?"));
    PlayerObject::AddStatus(&player, 0, PlayerObject::kDeath);
    EXPECT_TRUE(player.statusHistory[2].ends_with(u"PKQ_STATUS_DEATH"));
    for (int i = 0; i < 8; ++i) PlayerObject::AddStatus(&player, 0, PlayerObject::kEquipChange);
    EXPECT_EQ(player.statusHistoryCount, 10);
    EXPECT_EQ(player.statusHistoryNext, 1) << "the eleventh line overwrote the first";
    EXPECT_TRUE(player.statusHistory[0].ends_with(u"KQP_STATUS_EQUIP_CHANGE"));
    EXPECT_EQ(player.SetFlags(0xFF0000, 0x20000), 0xFF0000u);
    EXPECT_EQ(player.TestFlags(0xFF0000), 0x20000u);
}

TEST(PlayerObject, TheMakersGiveAFreshObjectAndAnEmptyListEntry) {
    const std::unique_ptr<PlayerObject> player = NewPlayerObject();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->playerId, -1);
    const std::unique_ptr<PlayerLink> link = AllocSmallRecord();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->tcb, nullptr);
}

}  // namespace
