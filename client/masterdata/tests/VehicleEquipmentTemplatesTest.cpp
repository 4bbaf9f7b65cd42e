/*
 * Checks two questions put to a vehicle equipment record: whether a mount accepts a weapon's mount
 * type, and whether the slot kinds include a shield slot. Each test fills a record by hand and
 * runs it through a case table.
 */
#include "client/masterdata/records/VehicleEquipmentTemplates.h"

#include <gtest/gtest.h>

namespace {

TEST(VehicleEquipmentTemplate, WeaponFitsOnlyAListedMountAndType) {
    VehicleEquipmentTemplate equipment;
    // The outer index is the mount and the inner one the mount type. Mount 0 accepts types 1, 3
    // and 4, and mount 1 only type 0.
    equipment.weaponMounts = {{0, 1, 0, 1, 1}, {1}};
    struct Case {
        std::uint8_t mount;
        std::uint32_t mountType;
        bool allowed;
    };
    // A type or mount past the end of its list is refused, even at 0xFFFFFFFF.
    const Case kCases[] = {
        {0, 1, true}, {0, 0, false}, {0, 4, true},  {0, 5, false},   {0, 255, false},
        {1, 0, true}, {1, 1, false}, {2, 0, false}, {255, 0, false}, {0, 0xFFFFFFFF, false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(equipment.AllowsWeapon(c.mount, c.mountType), c.allowed)
            << int(c.mount) << "/" << c.mountType;
    }
    EXPECT_EQ(equipment.MountCount(), 2u);
    EXPECT_FALSE(VehicleEquipmentTemplate{}.AllowsWeapon(0, 0));
}

TEST(VehicleEquipmentTemplate, ShieldSlotIsKindOne) {
    struct Case {
        std::vector<std::uint32_t> kinds;
        bool shield;
    };
    // Kind 1 counts wherever it stands in the list.
    const Case kCases[] = {{{}, false}, {{0, 2}, false}, {{0, 1}, true}, {{1}, true}};
    for (const Case& c : kCases) {
        VehicleEquipmentTemplate equipment;
        equipment.slotKinds = c.kinds;
        EXPECT_EQ(equipment.HasShieldSlot(), c.shield) << c.kinds.size();
    }
}

}  // namespace
