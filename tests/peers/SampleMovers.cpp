#include "tests/peers/SampleMovers.h"

#include <cmath>
#include <numbers>

namespace testpeers {

namespace {

constexpr std::uint16_t kListDone = 2;
// A turn about the vertical in units of pi / 32768.
constexpr double kRotationUnitsPerRadian = 32768.0 / std::numbers::pi;

std::int16_t Heading(double radians) {
    double turn = std::remainder(radians, 2.0 * std::numbers::pi) * kRotationUnitsPerRadian;
    if (turn >= 32767.5) turn -= 65536.0;
    return static_cast<std::int16_t>(std::lround(turn));
}

}  // namespace

KQ_PlayerCoordData SampleMoverPose(const SampleMover& mover, std::chrono::milliseconds since) {
    const double seconds = std::chrono::duration<double>(since).count();
    const double angle = std::fmod(mover.speed * seconds / mover.radius, 2.0 * std::numbers::pi);
    const double east = -mover.centreWest + mover.radius * std::cos(angle);
    const double north = mover.centreNorth + mover.radius * std::sin(angle);
    KQ_PlayerCoordData record;
    record._player_id = mover.playerId;
    record._cluster_id = 1;
    record.Coord.x = kGroundX + static_cast<std::int32_t>(std::lround(4.0 * east));
    record.Coord.y = kGroundY + static_cast<std::int32_t>(std::lround(4.0 * north));
    record.Coord.z = kGroundZ;
    record.Rotate.z = Heading(angle + std::numbers::pi / 2.0);
    if (mover.machineTemplate != kOnFoot) {
        record._vehicleID = 700000 + mover.playerId;
        record._vehicleTmpID = mover.machineTemplate;
    }
    return record;
}

KQ_PlayerCoordDataList SampleMoversList(std::chrono::milliseconds since) {
    KQ_PlayerCoordDataList list;
    list.code = kListDone;
    for (const SampleMover& mover : kSampleMovers) list.List.push_back(SampleMoverPose(mover, since));
    return list;
}

}  // namespace testpeers
