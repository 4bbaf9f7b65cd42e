#pragma once

#include <cstdint>

#include "client/protocol/VectorRecords.h"
#include "qn/time/QnControlTimer.h"

// How far the player has driven the worn vehicle (and how often it fought) in the current period, which
// decides when the server is asked to grow the vehicle-operation skill. Part of the client session.
class VehicleOperationTracker {
  public:
    VehicleOperationTracker();

    void Start();
    void Stop();
    // A new period: no distance, no last position, the timer from 0.
    void Restart();
    // One attack result counts one percent.
    void AddProgress() { ++progress; }
    // Advances by the position of the vehicle; true when the skill should grow.
    bool Update(const Vect3DB& position, const std::uint64_t& vehicleItemId, std::int32_t vehicleTemplateId);
    float ReadElapsed();

    std::uint64_t vehicleItemId = 0;
    std::int32_t vehicleTemplateId = -1;
    // (0, 0, 0) means none.
    Vect3DB lastPosition;
    // Driven since the period began, in quarters of the coordinate unit (truncated).
    std::uint32_t distance = 0;
    // Seconds of the control timer; the game scene sets 300.
    float period = 10.0f;
    tagQN_CONTROLTIMER timer;
    std::int32_t active = 0;
    // km/h; -1 none.
    std::int32_t ratedSpeed = -1;
    // Percent towards the next growth.
    std::int32_t progress = 0;

  private:
    // The rated speed of the vehicle in the current area, -1 when its values cannot be read.
    static std::int32_t RatedSpeedOf(std::uint64_t vehicleItemId, std::int32_t vehicleTemplateId);
};
