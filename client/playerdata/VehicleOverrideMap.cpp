/*
 * Remembers a vehicle per player id and writes it over the one in incoming coordinate records
 * until the entry's countdown runs out.
 */
#include "client/playerdata/VehicleOverrideMap.h"

namespace {
constexpr std::size_t kInitialEntries = 100;
}

VehicleOverrideMap::VehicleOverrideMap() { entries_.reserve(kInitialEntries); }

bool VehicleOverrideMap::Record(std::uint32_t playerId, const KQ_ItemIDPack& vehicle) {
    Entry& entry = entries_[playerId];
    entry.vehicle = vehicle;
    // Recording again restarts the full countdown. From 3, the first two calls of Age leave 2 and
    // 1, and the third reaches 0 and drops the entry.
    entry.remaining = kListsToOverride;
    return true;
}

void VehicleOverrideMap::Age() {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        if (--entry->second.remaining < 1) {
            entry = entries_.erase(entry);
        } else {
            ++entry;
        }
    }
}

void VehicleOverrideMap::Apply(KQ_PlayerCoordDataList& list) const {
    for (KQ_PlayerCoordData& coord : list.List) {
        const auto entry = entries_.find(coord._player_id);
        if (entry == entries_.end()) continue;
        coord._vehicleID = static_cast<std::uint32_t>(entry->second.vehicle._itemID);
        coord._vehicleTmpID = entry->second.vehicle._templateID;
    }
}
