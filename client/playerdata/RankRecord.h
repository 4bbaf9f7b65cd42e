#pragma once

#include <cstdint>

#include "client/protocol/PlayerRecords.h"

// The own player's accumulated rank points; their low byte is the rank.
struct RankRecord {
    virtual ~RankRecord() = default;

    std::int32_t first = 0;  // kept beside the points; the player data does not read it
    std::int32_t rankPoints = 0;

    std::uint8_t Rank() const { return static_cast<std::uint8_t>(rankPoints & 0xFF); }
    void AddRankPoints(const KQ_StatusUpdateNotify& notify) {
        rankPoints = static_cast<std::int32_t>(static_cast<std::uint32_t>(rankPoints) +
                                               static_cast<std::uint32_t>(notify.GetIncreaseRank()));
    }
};
