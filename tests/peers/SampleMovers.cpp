/*
 * Computes where each sample mover is at a given time and writes the answers that describe it. A
 * pose depends only on the mover's row and the elapsed time, with no state kept between calls, so
 * equal times give equal records. The list answer is built from the same pose function, while the
 * looks are written field by field, so their order is the wire layout.
 */
#include "tests/peers/SampleMovers.h"

#include <cmath>
#include <numbers>

#include "tests/peers/GameServerPeer.h"
#include "tests/support/SampleGroundArea.h"

namespace testpeers {

namespace {

constexpr std::uint16_t kListDone = 2;
constexpr std::uint16_t kHumanLooks = 3, kMachineLooks = 4, kFound = 2, kNotFound = 1;
constexpr std::uint16_t kLooksCounter = 1;
constexpr std::uint32_t kFigures = 20, kEquipmentSlots = 2;
// A turn about the vertical in units of pi / 32768.
constexpr double kRotationUnitsPerRadian = 32768.0 / std::numbers::pi;

std::int16_t Heading(double radians) {
    // The remainder lies between minus and plus half a turn. Exactly half a turn gives 32768, one
    // more than 16 bits hold, so it becomes -32768, the same direction.
    double turn = std::remainder(radians, 2.0 * std::numbers::pi) * kRotationUnitsPerRadian;
    if (turn >= 32767.5) turn -= 65536.0;
    return static_cast<std::int16_t>(std::lround(turn));
}

}  // namespace

KQ_PlayerCoordData SampleMoverPose(const SampleMover& mover, std::chrono::milliseconds since) {
    const double seconds = std::chrono::duration<double>(since).count();
    // Arc length over radius is the angle in radians: 1.5 m/s on a 15 m circle is 0.1 radians a
    // second, so 1 radian after 10 s.
    const double angle = std::fmod(mover.speed * seconds / mover.radius, 2.0 * std::numbers::pi);
    const double east = -mover.centreWest + mover.radius * std::cos(angle);
    const double north = mover.centreNorth + mover.radius * std::sin(angle);
    KQ_PlayerCoordData record;
    record._player_id = mover.playerId;
    record._cluster_id = 1;
    record.Coord.x = kGroundX + static_cast<std::int32_t>(std::lround(4.0 * east));
    record.Coord.y = kGroundY + static_cast<std::int32_t>(std::lround(4.0 * north));
    // The height is looked up at the rounded coordinates, turned back into metres, so it belongs
    // to the place actually sent.
    const double ground = testsupport::SampleGroundHeightAt(record.Coord.x / 4.0, record.Coord.y / 4.0);
    record.Coord.z = static_cast<std::int32_t>(std::lround(4.0 * (ground + kOverGround)));
    // Going anticlockwise the way at the eastmost point is north, heading 0.
    record.Rotate.z = Heading(angle);
    if (mover.machineTemplate != kOnFoot) {
        // Adding the player's id keeps the vehicle ids of different movers apart: player 602 rides
        // 700602.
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

std::vector<std::uint8_t> SampleMoverLooks(const SampleMover& mover) {
    BodyWriter body;
    if (mover.machineTemplate == kOnFoot) {
        body.U16(kHumanLooks).U16(kFound).U32(mover.playerId).U16(kLooksCounter).U8(kSampleMoverSex);
        // The count must equal the number of entries written after it.
        body.Count(kFigures);
        for (std::uint32_t figure = 0; figure < kFigures; ++figure) body.U16(0).U8(0);
        return body.Bytes();
    }
    body.U16(kMachineLooks).U16(kFound).U32(mover.playerId).U32(mover.machineTemplate);
    body.Count(kEquipmentSlots);
    for (std::uint32_t slot = 0; slot < kEquipmentSlots; ++slot) body.U32(0);
    body.Count(kEquipmentSlots);
    for (std::uint32_t slot = 0; slot < kEquipmentSlots; ++slot) body.U8(0);
    body.Count(0).U16(kLooksCounter);
    return body.Bytes();
}

std::vector<std::uint8_t> UnknownPlayerLooks() {
    BodyWriter body;
    body.U16(kHumanLooks).U16(kNotFound);
    return body.Bytes();
}

}  // namespace testpeers
