/*
 * Checks small records of player data: an action packed into 16 bits, the defaults of looks and
 * shop entries, and the worn equipment list. That list holds a current and a pending entry per
 * position; Assign sets both alike, and a change is reported where a later call makes them differ.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/playerdata/ActionState.h"
#include "client/playerdata/LooksPart.h"
#include "client/playerdata/ShopListRecords.h"
#include "client/playerdata/WornEquipmentList.h"

namespace {

TEST(ActionState, UnpacksAndPacksTheThreeParts) {
    struct Case {
        std::uint16_t packed;
        std::uint8_t weaponIndex;
        std::int32_t action;
        std::uint8_t detail;
    };
    // The top four bits are the weapon index, the next four the action and the low eight the
    // detail: 0x9A05 splits into 9, 10 and 5.
    const Case cases[] = {{0x9A05, 9, 10, 5}, {0x0000, 0, 0, 0}, {0xFFFF, 15, 15, 255}, {0x10FF, 1, 0, 255}};
    for (const Case& c : cases) {
        const ActionState state(c.packed);
        EXPECT_EQ(state.weaponIndex, c.weaponIndex) << c.packed;
        EXPECT_EQ(state.action, c.action) << c.packed;
        EXPECT_EQ(state.detail, c.detail) << c.packed;
        EXPECT_EQ(state.Pack(), c.packed) << c.packed;
    }
}

TEST(ActionState, PackDoesNotMaskTheParts) {
    ActionState state;
    state.weaponIndex = 0x12;  // bit 4 of the weapon index falls off the 16 bits
    state.action = 0x13;       // bit 4 of the action lands in the weapon bits
    state.detail = 0x04;
    // 0x12 shifted by 12 keeps 0x2000 within 16 bits, and 0x13 shifted by 8 is 0x1300; with the
    // detail 0x04 that makes 0x3304.
    EXPECT_EQ(state.Pack(), 0x3304);
    state.Reset();
    EXPECT_EQ(state.Pack(), 0);
    EXPECT_EQ(state.action, 0);
}

TEST(LooksPart, DefaultHoldsMinusOneEverywhere) {
    const LooksPart part;
    EXPECT_EQ(part, LooksPart(-1, -1, -1, -1));
}

TEST(ShopItemEntry, DefaultEntryHasEveryFieldSet) {
    const SellItemEntry entry;
    EXPECT_EQ(entry.templateId, -1);
    EXPECT_EQ(entry.colourIndex, 0);
    EXPECT_EQ(entry.colourValue, 0);
    EXPECT_TRUE(entry.name.empty());
    EXPECT_EQ(entry.price, 0);
    EXPECT_EQ(entry.itemId, 0u);
    EXPECT_EQ(entry.count, 0);
}

// The template id follows from the id, so a comparison notices either one being mixed up.
KQ_ItemIDPack Pack(std::uint64_t id) { return KQ_ItemIDPack(id, 280000 + static_cast<std::uint32_t>(id)); }

TEST(WornEquipmentList, AssignKeepsNinePositionsAndStartsWithoutChanges) {
    // Twelve entries are cut to nine, four leave the remaining positions empty, and none leaves
    // the whole list empty. Reading position 9, past the end, gives an empty entry.
    for (std::size_t length : {12u, 4u, 0u}) {
        std::vector<KQ_ItemIDPack> contents;
        for (std::size_t i = 0; i < length; ++i) contents.push_back(Pack(i + 1));
        WornEquipmentList list;
        list.Assign(contents);
        for (std::size_t n = 0; n < WornEquipmentList::kPositionCount; ++n) {
            const KQ_ItemIDPack expected = n < length ? Pack(n + 1) : KQ_ItemIDPack();
            EXPECT_EQ(list.GetCurrent(n), expected) << length << " at " << n;
            EXPECT_EQ(list.GetPending(n), expected) << length << " at " << n;
            KQ_ItemIDPack change;
            EXPECT_FALSE(list.GetChange(n, change)) << length << " at " << n;
        }
        EXPECT_EQ(list.GetCurrent(9), KQ_ItemIDPack()) << length;
    }
}

TEST(WornEquipmentList, PendingEntriesShowAsChanges) {
    WornEquipmentList list;
    list.Assign({Pack(1), Pack(2), Pack(3), Pack(4)});
    // Setting a pending entry leaves the current one alone, so GetChange returns the new pack for
    // position 3.
    list.SetPending(3, Pack(7));
    KQ_ItemIDPack change;
    ASSERT_TRUE(list.GetChange(3, change));
    EXPECT_EQ(change, Pack(7));

    list.ResetPending(3);  // current 3 is filled, so the empty entry is a change too
    ASSERT_TRUE(list.GetChange(3, change));
    EXPECT_EQ(change, KQ_ItemIDPack());
    list.ResetPending(5);  // current 5 is empty
    EXPECT_FALSE(list.GetChange(5, change));

    list.SetPending(9, Pack(8));  // beyond the nine positions: ignored
    EXPECT_FALSE(list.GetChange(9, change));
}

}  // namespace
