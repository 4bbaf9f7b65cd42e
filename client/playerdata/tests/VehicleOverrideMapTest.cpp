#include "client/playerdata/VehicleOverrideMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

KQ_PlayerCoordData Coord(std::uint32_t playerId, std::uint32_t vehicle, std::uint32_t vehicleTemplate) {
    KQ_PlayerCoordData coord;
    coord._player_id = playerId;
    coord._vehicleID = vehicle;
    coord._vehicleTmpID = vehicleTemplate;
    return coord;
}

// A coordinate list in which players 1 and 2 still drive their old vehicles.
KQ_PlayerCoordDataList Listed() {
    KQ_PlayerCoordDataList list;
    list.List = {Coord(1, 500, 400001), Coord(2, 600, 410001)};
    return list;
}

// What one coordinate list notification does with the map; the vehicle of each listed player.
std::vector<std::uint32_t> NextList(VehicleOverrideMap& map) {
    KQ_PlayerCoordDataList list = Listed();
    map.Age();
    map.Apply(list);
    std::vector<std::uint32_t> shown;
    for (const KQ_PlayerCoordData& c : list.List) {
        shown.push_back(c._vehicleID);
        shown.push_back(c._vehicleTmpID);
    }
    return shown;
}

using Shown = std::vector<std::uint32_t>;
const Shown kUnchanged{500, 400001, 600, 410001};
const Shown kPlayerOneOnFoot{0, 0xFFFFFFFF, 600, 410001};

TEST(VehicleOverrideMap, AnEntryOverridesExactlyTheNextTwoLists) {
    VehicleOverrideMap map;
    EXPECT_TRUE(map.Record(1, KQ_ItemIDPack()));
    EXPECT_EQ(NextList(map), kPlayerOneOnFoot);
    EXPECT_EQ(NextList(map), kPlayerOneOnFoot);
    EXPECT_EQ(NextList(map), kUnchanged);
    EXPECT_EQ(NextList(map), kUnchanged);
}

TEST(VehicleOverrideMap, RecordingAgainRefreshesTheEntry) {
    VehicleOverrideMap map;
    map.Record(1, KQ_ItemIDPack());
    EXPECT_EQ(NextList(map), kPlayerOneOnFoot);
    map.Record(1, KQ_ItemIDPack(0x700000009ULL, 420001));  // only the low 32 bits of the id are shown
    const Shown replaced{9, 420001, 600, 410001};
    EXPECT_EQ(NextList(map), replaced);
    EXPECT_EQ(NextList(map), replaced);
    EXPECT_EQ(NextList(map), kUnchanged);
}

TEST(VehicleOverrideMap, ListsWithoutRememberedPlayersPassUnchanged) {
    VehicleOverrideMap empty;
    EXPECT_EQ(NextList(empty), kUnchanged);
    VehicleOverrideMap other;
    other.Record(3, KQ_ItemIDPack());
    EXPECT_EQ(NextList(other), kUnchanged);
}

}  // namespace
