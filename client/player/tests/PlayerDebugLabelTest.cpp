/*
 * Checks the text BuildPlayerDebugLabel appends for a player with and without a list link, for
 * several player classes and nationality flags.
 */
#include "client/player/PlayerDebugLabel.h"

#include <gtest/gtest.h>

#include <string>

#include "client/player/PlayerObject.h"

namespace {

TEST(PlayerDebugLabelTest, NamesTypeNationalityIdsAndDistance) {
    PlayerObject player;
    player.name = u"Kai";
    player.userId = 12;
    player.playerId = 345;
    player.SetFlags(0xFF000000, 0x1000000);
    player.playerClass = 17;
    std::u16string label;
    EXPECT_EQ(BuildPlayerDebugLabel(label, player), 1);
    EXPECT_EQ(label, u"unknown(17)<Kai(t)>[uid:000012][pid:000345](  0.00m)");
    // The link holds the squared distance, so 9.0 prints as 3.00m; without a link the label above
    // shows 0.00m.
    PlayerLink link{345, nullptr, 9.0f};
    player.tcbLink = &link;
    player.playerClass = 4;
    player.SetFlags(0xFF000000, 0x2000000);
    // Text already in the label stays in front of what the builder appends.
    label = u"> ";
    BuildPlayerDebugLabel(label, player);
    EXPECT_EQ(label, u"> GM<Kai(v)>[uid:000012][pid:000345](  3.00m)");
    player.playerClass = 10;
    player.SetFlags(0xFF000000, 0);
    label.clear();
    BuildPlayerDebugLabel(label, player);
    EXPECT_EQ(label, u"<Kai(?)>[uid:000012][pid:000345](  3.00m)");
}

}  // namespace
