#include "client/player/BodyParameters.h"

#include <array>

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"

namespace {

constexpr float kKmhToMps = 0.27777779f;

struct HumanRow {
    float param, limited, speed, cruise;
};
// By number: the factor, the acceleration, the top speed and the cruise speed (km/h converted).
constexpr std::array<HumanRow, 4> kHumanRows{{
    {0.0f, 0.0f, 0.0f, 0.0f},
    {1.0f, 10.0f, 15.0f * kKmhToMps, 1.0f * kKmhToMps},
    {0.0f, 0.0f, 0.0f, 0.0f},
    {1.0f, 10.0f, 50.0f * kKmhToMps, 10.0f * kKmhToMps},
}};

// The human row of the number, or null when the answer is 0.0.
const HumanRow* HumanRowOf(std::int32_t n) {
    const GameState* state = FindGameState();
    if (n < 0 || n >= static_cast<std::int32_t>(kHumanRows.size()) || !state || !state->objectDataManager)
        return nullptr;
    const PlayerObject* own = state->GetOwnPlayer();
    if (!own || own->installedForm != PlayerObject::kHumanForm) return nullptr;
    return &kHumanRows[static_cast<std::size_t>(n)];
}

template <float HumanRow::*field>
float Answer(std::int32_t n) {
    const HumanRow* row = HumanRowOf(n);
    return row ? row->*field : 0.0f;
}

}  // namespace

float GetBodyParam(std::int32_t n) { return Answer<&HumanRow::param>(n); }
float GetBodyParamLimited(std::int32_t n) { return Answer<&HumanRow::limited>(n); }
float GetBodySpeedParam(std::int32_t n) { return Answer<&HumanRow::speed>(n); }
float GetBodyCruiseSpeed(std::int32_t n) { return Answer<&HumanRow::cruise>(n); }
