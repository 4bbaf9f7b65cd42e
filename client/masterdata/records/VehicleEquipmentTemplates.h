#pragma once

#include <cstddef>
#include <cstdint>

#include "client/masterdata/TemplateRecord.h"
#include "client/masterdata/records/NestedRecords.h"
#include "serial/WideText.h"

// What a machine can carry, the append-item lists and the item descriptions.

// "VehicleEquipmentTemplate.dat": the equipment slots and weapon mounts of one
// machine type; a vehicle template names it by its equipment id.
class VehicleEquipmentTemplate : public TemplateRecordOf<VehicleEquipmentTemplate> {
  public:
    std::uint32_t equipmentId = kUnsetU32;
    CompactList<std::uint32_t> slotKinds;  // one kind per equipment slot
    // Per weapon mount, indexed by a weapon's mount type: not 0 allows that weapon there.
    CompactList<CompactList<std::uint8_t>> weaponMounts;

    static constexpr std::uint32_t kShieldSlot = 1;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(equipmentId) && w(slotKinds) && w(weaponMounts);
    }
    bool operator==(const VehicleEquipmentTemplate&) const = default;

    std::size_t MountCount() const { return weaponMounts.size(); }

    bool HasShieldSlot() const {
        for (std::uint32_t kind : slotKinds) {
            if (kind == kShieldSlot) return true;
        }
        return false;
    }

    // A mount or mount type the row does not list refuses the weapon.
    bool AllowsWeapon(std::uint8_t mount, std::uint32_t weaponMountType) const {
        if (mount >= weaponMounts.size()) return false;
        const CompactList<std::uint8_t>& allowed = weaponMounts[mount];
        return weaponMountType < allowed.size() && allowed[weaponMountType] != 0;
    }
};

// "TDConv_AppendItemInfoPackTemplate.dat": lists of four-value entries by id.
class AppendItemInfoPackTemplate : public TemplateRecordOf<AppendItemInfoPackTemplate> {
  public:
    std::uint32_t id = kUnsetU32;
    CompactList<AppendItemInfo> entries;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(id) && w(entries);
    }
    bool operator==(const AppendItemInfoPackTemplate&) const = default;
};

// "ItemDescriptionInfo.dat": the description text item tooltips look up by id.
class ItemDescriptionInfo : public TemplateRecordOf<ItemDescriptionInfo> {
  public:
    std::uint32_t id = kUnsetU32;
    WideText description;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(id) && w(description);
    }
    bool operator==(const ItemDescriptionInfo&) const = default;
};
