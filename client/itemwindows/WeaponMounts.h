#pragma once
// The worn machine's weapon mounts as the weapon list (258) and the weapon window (257) read them: the
// weapons on the mounts, the mounts' kinds from the machine's equipment record, and whether one of them
// is the shield mount.
#include <cstdint>
#include <string_view>
#include <vector>

#include "client/protocol/EquipmentQuestRecords.h"
#include "client/protocol/ItemIdentityRecords.h"

inline constexpr std::int32_t kShieldMountKind = 1;
inline constexpr std::size_t kListedMounts = 8;

// The mounted weapons, filled up to eight entries with empty ones (item 0, template -1); false without a
// worn machine or when the store does not know its weapon container.
bool GetMountedWeapons(std::vector<KQ_ItemIDPack>& out);
// The mount kinds of the worn machine's equipment record, in order; false when the machine, its template
// or the record is missing.
bool GetMountKinds(std::vector<std::int32_t>& out);
bool HasShieldMount(const std::vector<std::int32_t>& kinds);
// "Shield", "Manipulator 1" ... "Turret 4" for kinds 1 to 19; empty for another kind.
std::u16string_view MountKindName(std::int32_t kind);
// A pack that holds a weapon: a template and an item.
inline bool IsMountedEntry(const KQ_ItemIDPack& entry) {
    return entry._templateID != 0xFFFFFFFF && entry._itemID != 0;
}

// The equip request's list for the item ids planned on the first eight mounts: the occupied mounts only.
std::vector<KQ_EquipmentItem> MountEquipmentList(const std::vector<std::uint64_t>& itemIds);

// What both windows keep of the mounts, read again before each use.
struct WeaponMountsListenerBase {
    std::vector<KQ_ItemIDPack> mountedWeapons;
    std::vector<std::int32_t> mountKinds;
    bool hasShieldMount = false;

    // Reads the three; a list that cannot be read is left empty.
    void Load();
};
