#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

// Where a facility window was opened: at a town facility, or at the shop an NPC machine runs (the
// player, the machine's template and where it stood in the world, km).
struct ShopSource {
    static constexpr std::int32_t kNone = 0, kFacility = 1, kNpcShop = 2;

    void SetFacility() { kind = kFacility; }
    void SetNpcShop(std::int32_t player, std::uint32_t vehicleTemplate, const tagQN_3DVECTOR& position) {
        kind = kNpcShop;
        playerId = player;
        vehicleTemplateId = vehicleTemplate;
        worldPosition = position;
    }

    std::int32_t kind = kNone;
    std::int32_t playerId = -1;
    std::uint32_t vehicleTemplateId = 0xFFFFFFFF;
    tagQN_3DVECTOR worldPosition{};
};

// The check of a facility that another player's machine carries, before each request and every frame: the
// player must still be known with the same machine and stand within 0.05 km of where the facility was opened.
enum class MobileFacilityCheck { kNoTarget, kGone, kMoved, kNearby };
MobileFacilityCheck CheckMobileFacility(std::int32_t playerId, std::uint32_t vehicleTemplateId,
                                        const tagQN_3DVECTOR& referencePosition);
