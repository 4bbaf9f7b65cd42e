#pragma once
// The own player's data wearing a machine with one gun: place 1's rack holds the machine (kMachineId,
// template kMachine), whose weapon rack holds the gun (kGunId, template kGun) with its loaded rounds and
// durability, and whose ammunition bag holds the gun's shells. The gun's template is the caller's.
#include <cstdint>
#include <vector>

#include "client/playerdata/KQC_PlayerUtility.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace testsupport {

inline constexpr std::uint32_t kArmedMachine = 410001;
inline constexpr std::uint32_t kArmedGun = 280001;
inline constexpr std::uint64_t kArmedMachineId = 2000;
inline constexpr std::uint64_t kArmedGunId = 3000;

struct ArmedGun {
    WeaponTemplate weapon;
    std::int32_t rounds = 5;
    std::int32_t durability = 10;
};

// Stores the records of the machine and its gun; false when a record is refused.
inline bool ArmPlayer(KQC_PlayerUtility& data, const ArmedGun& gun) {
    constexpr std::uint32_t kWornRack = 120001, kWeaponRack = 120002, kAmmunitionBag = 110005,
                            kShell = 540001;
    constexpr std::uint64_t kWeaponsId = 2001, kAmmunitionId = 2002, kShellsId = 4000;
    KQ_Player player;
    for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
        player.FixedContainerIDs[place] = 1000 + place;
    data.SetPlayerRecord(player);
    std::vector<WeaponTemplate> guns(2);
    guns[1] = gun.weapon;
    guns[1].ammunition = kShell;
    if (!LoadKindRows(data.Registry(), guns, 28) ||
        !LoadKindRows(data.Registry(), std::vector<ItemTemplate>(2), 54) ||
        !LoadKindRows(data.Registry(), std::vector<VehicleTemplate>(2), 41))
        return false;
    KQ_ClientSimpleVector machine;
    machine._item_id = kArmedMachineId;
    machine._item_template_id = kArmedMachine;
    machine._item_count = 1;
    machine._durability = {80, 0, 0, 0, 0, 0, 200};
    machine._item_idpack_vector = {{kWeaponsId, kWeaponRack}, {kAmmunitionId, kAmmunitionBag}};
    serialbuffer machineBytes;
    machine.Serialize(machineBytes);
    KQ_ClientSimpleItem weapon;
    weapon._item_id = kArmedGunId;
    weapon._item_template_id = kArmedGun;
    weapon._item_count = 1;
    weapon._durability = {gun.durability, 50, 0, 0, 0, 0, 0};
    weapon._auxiliary = {gun.rounds};
    serialbuffer weaponBytes;
    weapon.Serialize(weaponBytes);
    PlayerItemStore& store = data.ItemStore();
    return StoreItemRecord(store, 1001, RackBytes(1001, kWornRack, {{kArmedMachineId, kArmedMachine}})) &&
           StoreItemRecord(store, kArmedMachineId, machineBytes) &&
           StoreItemRecord(store, kWeaponsId,
                           RackBytes(kWeaponsId, kWeaponRack, {{kArmedGunId, kArmedGun}})) &&
           StoreItemRecord(store, kAmmunitionId,
                           BagBytes(kAmmunitionId, kAmmunitionBag, {{kShellsId, kShell}})) &&
           StoreItemRecord(store, kArmedGunId, weaponBytes) &&
           StoreItemRecord(store, kShellsId, ItemBytes(kShellsId, kShell, 1));
}

}  // namespace testsupport
