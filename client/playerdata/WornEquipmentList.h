#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/protocol/ItemIdentityRecords.h"

// The nine positions of the worn-equipment container as the server last
// reported them (current) and as the player is changing them (pending).
// Positions outside 0 to 8 read as empty and are not written.
class WornEquipmentList {
  public:
    static constexpr std::size_t kPositionCount = 9;

    WornEquipmentList();
    virtual ~WornEquipmentList() = default;

    // Current becomes the list, cut or filled up with empty entries to nine;
    // pending becomes a copy of current.
    void Assign(const std::vector<KQ_ItemIDPack>& contents);
    KQ_ItemIDPack GetCurrent(std::size_t position) const;
    KQ_ItemIDPack GetPending(std::size_t position) const;
    void SetPending(std::size_t position, const KQ_ItemIDPack& pack);
    void ResetPending(std::size_t position);
    // False when pending and current agree at the position; otherwise copies
    // the pending entry into pack.
    bool GetChange(std::size_t position, KQ_ItemIDPack& pack) const;

  private:
    std::vector<KQ_ItemIDPack> current_;
    std::vector<KQ_ItemIDPack> pending_;
};
