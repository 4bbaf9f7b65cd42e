/*
 * Turns driving into percent of skill growth. Start opens a period, and each Update adds the step
 * from the last position; once the timer reaches the period, the distance is compared with what
 * the rated speed would cover in that time. Percent below 100 carries over into the next period,
 * together with what AddProgress counted.
 */
#include "client/session/VehicleOperationTracker.h"

#include <cmath>

#include "client/core/GameState.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/session/ClientSession.h"

namespace {

// Bit 1 of the game state's flag word: the vehicle is not being driven by the player.
constexpr std::uint32_t kNotDrivingFlag = 2;

bool IsNone(const Vect3DB& p) { return p.x == 0 && p.y == 0 && p.z == 0; }

}  // namespace

VehicleOperationTracker::VehicleOperationTracker() { timer.Control(tagQN_CONTROLTIMER::kStop); }

void VehicleOperationTracker::Start() {
    // A second Start while running must not throw away the distance and percent gathered so far.
    if (active) return;
    Restart();
    progress = 0;
    timer.Control(tagQN_CONTROLTIMER::kRun);
    active = 1;
}

void VehicleOperationTracker::Stop() {
    if (!active) return;
    timer.Control(tagQN_CONTROLTIMER::kStop);
    active = 0;
}

// Leaves progress alone, because Update calls this at the end of each period and the percent has
// to carry over; callers that want a clean start zero it themselves.
void VehicleOperationTracker::Restart() {
    distance = 0;
    lastPosition = Vect3DB();
    timer.Control(tagQN_CONTROLTIMER::kRestart);
}

float VehicleOperationTracker::ReadElapsed() { return timer.Control(tagQN_CONTROLTIMER::kRead); }

std::int32_t VehicleOperationTracker::RatedSpeedOf(std::uint64_t vehicleItemId,
                                                   std::int32_t vehicleTemplateId) {
    std::uint8_t speedKind = 1;
    if (GetGameState()->IsSpaceArea()) {
        speedKind = 3;
    } else {
        const std::int32_t kind =
            kqItemTemplateUtil::Instance().ValidKind(static_cast<std::uint32_t>(vehicleTemplateId));
        if (kind == 43 || kind == 103) speedKind = 0;
    }
    Vector3Record speeds;
    if (!GetClientSession()->GetVehicleEngineEntry(vehicleItemId, speeds, speedKind, false)) return -1;
    // The fraction is cut off: a stored 12345 gives 123.
    return static_cast<std::int32_t>(double{speeds.y} * 0.01);
}

bool VehicleOperationTracker::Update(const Vect3DB& position, const std::uint64_t& vehicle,
                                     std::int32_t templateId) {
    if (!active || GetGameState()->TestFlags(kNotDrivingFlag) || vehicle == 0 || templateId == -1)
        return false;
    if (vehicle != vehicleItemId) {
        // Distance and percent belong to one vehicle, so a change starts over, and this first
        // position only serves as the base for the next step.
        Restart();
        progress = 0;
        vehicleItemId = vehicle;
        vehicleTemplateId = templateId;
        lastPosition = position;
        // A speed that cannot be read keeps the one of the vehicle before.
        if (const std::int32_t speed = RatedSpeedOf(vehicle, templateId); speed != -1) ratedSpeed = speed;
        return false;
    }
    // Restart clears the position, so the first update of a period measures nothing.
    if (IsNone(lastPosition)) {
        lastPosition = position;
        return false;
    }
    // 64-bit sums: a jump of more than about 46,000 units would overflow 32-bit squares.
    const std::int64_t dx = std::int64_t{position.x} - lastPosition.x;
    const std::int64_t dy = std::int64_t{position.y} - lastPosition.y;
    const std::int64_t dz = std::int64_t{position.z} - lastPosition.z;
    const auto step = static_cast<std::int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy + dz * dz)));
    distance = static_cast<std::uint32_t>(static_cast<double>(step) * 0.25 + distance);
    lastPosition = position;
    if (timer.Control(tagQN_CONTROLTIMER::kRead) < period) return false;
    // A rated speed of 0 or less would divide by 0 or count backwards: only attacks count then.
    if (ratedSpeed > 0) {
        const double reach = static_cast<double>(ratedSpeed) * period * 1000.0 / 3600.0;
        // With a rated speed of 36 and a period of 10, reach is 100; a distance of 25 stands for
        // 100 units and gives 25 * 4 * 100 / 100 = 100 percent, enough to grow.
        progress =
            static_cast<std::int32_t>(progress + (static_cast<double>(distance) * 4.0) * 100.0 / reach);
    }
    Restart();
    if (progress >= 100) {
        // Percent above 100 is dropped, not carried over.
        progress = 0;
        return true;
    }
    return false;
}
