/*
 * Works out how the world origin and the local positions move once a position leaves its kilometre
 * cell; the caller applies the result. Both steps return early inside the cell, otherwise they
 * move the origin by the cell index and build the shift from that same index. Limits are applied
 * to the origin alone.
 */
#include "client/world/collision/OriginShift.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "client/world/coords/WorldCoordinates.h"

namespace {

// The ground map, in kilometres.
constexpr std::int32_t kGroundMinX = 13310, kGroundMaxX = 19289;
constexpr std::int32_t kGroundMinY = -16490, kGroundMaxY = -12011;
// 2500 km from the centre, in units of 10,000 km, squared; the origin is pulled back to 2499 km.
constexpr float kSpaceLimitSq = 0.0625f;
constexpr float kSpaceRadius = 2499.0f;

bool InCell(float v) { return v >= 0.0f && v < 1000.0f; }

// Opposite in sign to the origin's move: cell 2 gives -2000 m, cell -1 gives +1000 m.
float Shift(std::int32_t km) { return static_cast<float>(km) * -1000.0f; }

// The origin moved by a cell; an origin that would leave the 32-bit range stays at its end.
std::int32_t Moved(std::int32_t origin, std::int32_t km) {
    // The sum is formed in 64 bits because signed 32-bit overflow is undefined.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{origin} + km,
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

OriginStep GroundOriginStep(const tagQN_3DVECTOR& position, const tagQN_L3DVECTOR& origin, bool unclamped) {
    OriginStep step{false, origin, {}};
    if (InCell(position.x) && InCell(position.y)) return step;
    const std::int32_t kx = LocalToKmIndex(position.x), ky = LocalToKmIndex(position.y);
    step.moved = true;
    step.origin.x = Moved(origin.x, kx);
    step.origin.y = Moved(origin.y, ky);
    if (!unclamped) {
        // At origin x 19289, cell 1 gives 19290 and is put back to 19289, while the shift still
        // comes from kx.
        step.origin.x = std::clamp(step.origin.x, kGroundMinX, kGroundMaxX);
        step.origin.y = std::clamp(step.origin.y, kGroundMinY, kGroundMaxY);
    }
    step.shift = {Shift(kx), Shift(ky), 0.0f};
    return step;
}

OriginStep SpaceOriginStep(const tagQN_3DVECTOR& position, const tagQN_L3DVECTOR& origin) {
    OriginStep step{false, origin, {}};
    if (InCell(position.x) && InCell(position.y) && InCell(position.z)) return step;
    const tagQN_L3DVECTOR cell = LocalToKmCell(position);
    step.moved = true;
    step.origin = {Moved(origin.x, cell.x), Moved(origin.y, cell.y), Moved(origin.z, cell.z)};
    // An origin 3000 km out scales to 0.3 and squares to 0.09, which is over the limit.
    const tagQN_3DVECTOR scaled = step.origin.ToFloat() * 0.0001f;
    if (scaled.Dot(scaled) >= kSpaceLimitSq) {
        const tagQN_3DVECTOR far = step.origin.ToFloat();
        // The limit test above rules out a zero length here. The direction is kept, and the casts
        // below cut each axis toward zero.
        const tagQN_3DVECTOR pulled = far * (frsqrt(far.Dot(far)) * kSpaceRadius);
        step.origin = {static_cast<std::int32_t>(pulled.x), static_cast<std::int32_t>(pulled.y),
                       static_cast<std::int32_t>(pulled.z)};
    }
    step.shift = {Shift(cell.x), Shift(cell.y), Shift(cell.z)};
    return step;
}
