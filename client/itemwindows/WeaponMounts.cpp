/*
 * Reads the worn machine's mounted weapons and mount kinds, and turns planned item ids into the
 * entries of an equip request. A position in the weapon and id lists is the mount number, so empty
 * mounts hold a place there until the request is built.
 */
#include "client/itemwindows/WeaponMounts.h"

#include <algorithm>
#include <array>

#include "client/masterdata/records/VehicleEquipmentTemplates.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/OwnPlayerData.h"

namespace {

// Ordered by kind, starting with kind 1, so a name's place decides which kind it belongs to.
constexpr std::array<const char16_t*, 19> kMountNames = {
    u"Shield",   u"Manipulator 1", u"Manipulator 2", u"Manipulator 3", u"Manipulator 4",
    u"Head 1",   u"Head 2",        u"Leg 1",         u"Leg 2",         u"Body 1",
    u"Body 2",   u"Shoulder 1",    u"Shoulder 2",    u"Waist 1",       u"Waist 2",
    u"Turret 1", u"Turret 2",      u"Turret 3",      u"Turret 4"};

}  // namespace

bool GetMountedWeapons(std::vector<KQ_ItemIDPack>& out) {
    out.clear();
    SimpleItemInfo mounts;
    if (!OwnPlayerData().GetWornVehicleContainer0(mounts) ||
        !OwnPlayerData().GetContainerList(mounts._item_id, out))
        return false;
    // Only fills up: a list longer than eight keeps its extra entries.
    if (out.size() < kListedMounts) out.resize(kListedMounts, KQ_ItemIDPack{0, 0xFFFFFFFF});
    return true;
}

bool GetMountKinds(std::vector<std::int32_t>& out) {
    out.clear();
    const VehicleEquipmentTemplate* equipment = GetWornMachineEquipment();
    if (!equipment) return false;
    for (std::uint32_t kind : equipment->slotKinds) out.push_back(static_cast<std::int32_t>(kind));
    return true;
}

bool HasShieldMount(const std::vector<std::int32_t>& kinds) {
    return std::find(kinds.begin(), kinds.end(), kShieldMountKind) != kinds.end();
}

std::u16string_view MountKindName(std::int32_t kind) {
    if (kind < 1 || kind > static_cast<std::int32_t>(kMountNames.size())) return {};
    // Kind 6 reads entry 5, "Head 1".
    return kMountNames[static_cast<std::size_t>(kind - 1)];
}

std::vector<KQ_EquipmentItem> MountEquipmentList(const std::vector<std::uint64_t>& itemIds) {
    constexpr std::uint8_t kMachineContainer = 4;
    std::vector<KQ_EquipmentItem> list;
    // Ids 70, 0 and 90 give entries for mounts 0 and 2: the empty mount is left out and the others
    // keep their numbers.
    for (std::size_t mount = 0; mount < std::min(itemIds.size(), kListedMounts); ++mount)
        if (itemIds[mount] != 0)
            list.emplace_back(0, static_cast<std::uint8_t>(mount), kMachineContainer, itemIds[mount]);
    return list;
}

void WeaponMountsListenerBase::Load() {
    GetMountedWeapons(mountedWeapons);
    GetMountKinds(mountKinds);
    // Must follow the reading of the kinds; when they could not be read it is false, and the
    // weapon list blanks every row.
    hasShieldMount = HasShieldMount(mountKinds);
}
