#pragma once

#include <cstdint>
#include <unordered_map>

#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/ItemIdentityRecords.h"

// For a short while, the vehicle the client shows for particular players
// whatever the next coordinate lists say. Each coordinate list first ages the
// entries (Age) and then has the remembered vehicles written into it (Apply),
// so an entry recorded between two lists applies to the next two.
class VehicleOverrideMap {
  public:
    static constexpr std::int32_t kListsToOverride = 3;

    VehicleOverrideMap();
    virtual ~VehicleOverrideMap() = default;

    // Remembers (or refreshes) the vehicle for the player; true.
    bool Record(std::uint32_t playerId, const KQ_ItemIDPack& vehicle);
    // Counts every entry down by one and drops those that reach 0.
    void Age();
    // Writes the remembered vehicles into the coordinate records of their players.
    void Apply(KQ_PlayerCoordDataList& list) const;

  private:
    struct Entry {
        KQ_ItemIDPack vehicle;
        std::int32_t remaining = kListsToOverride;
    };

    std::unordered_map<std::uint32_t, Entry> entries_;
};
