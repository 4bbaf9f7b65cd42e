#pragma once
// Another player going anticlockwise round a circle at walking pace, reported as the game server reports it
// twice a second: its place in server coordinates and its heading along its way, wrapped into +-180
// degrees. From a heading of 135 degrees it passes 180, where the reported rotation comes negated, and goes
// on to -90: by each next report the body is within the way of one report of the last place and faces its
// heading within 10 degrees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "client/player/PlayerObject.h"
#include "client/world/coords/WorldCoordinates.h"

namespace servercircle {

// Runs the frames of the engine's frame loop, each of frameSeconds.
using RunFrames = std::function<void(int frames)>;

inline void ExpectFollowsTheCirclePastAHeadingOf180Degrees(PlayerObject& other, const tagQN_3DVECTOR& centre,
                                                           float frameSeconds, const RunFrames& run) {
    constexpr float kRadius = 8.0f, kSpeed = 1.5f, kPi = std::numbers::pi_v<float>;
    constexpr int kFramesPerReport = 30;
    const auto report = [&](int frame, Vect3D& rotation) {
        const float angle = 3 * kPi / 4 + kSpeed * (float(frame) * frameSeconds) / kRadius;
        Vect3DB at;
        LocalToServerCoord({centre.x + kRadius * std::cos(angle), centre.y + kRadius * std::sin(angle), 0.0f},
                           at);
        // Heading 0 faces north (+y), the way at the eastmost point.
        const float heading = std::remainder(angle, 2.0f * kPi);
        rotation.z = std::int16_t(std::lround(std::clamp(heading / kPi * 32768.0f, -32768.0f, 32767.0f)));
        return at;
    };
    Vect3D rotation;
    other.ApplyCoordData(report(0, rotation), rotation, 1);
    run(1);
    const int frames = int(3 * kPi / 4 * kRadius / kSpeed / frameSeconds);  // to a heading of -90 degrees
    const float step = kSpeed * float(kFramesPerReport) * frameSeconds;
    bool passed180 = false;
    for (int frame = kFramesPerReport; frame <= frames; frame += kFramesPerReport) {
        const Vect3DB at = report(frame, rotation);
        passed180 = passed180 || rotation.z < 0;
        other.ApplyCoordData(at, rotation, 2);
        other.interpDuration = float(kFramesPerReport) * frameSeconds;  // the time since the last report
        run(kFramesPerReport);
        tagQN_3DVECTOR place;
        ServerCoordToLocal(at, place);
        const tagQN_3DVECTOR gap = place - other.pose.translation;
        ASSERT_LT(std::hypot(gap.x, gap.y), step) << "frame " << frame << ", heading " << rotation.z;
        const float headingGap =
            std::remainder(other.pose.rotation.ToEuler().z - float(rotation.z) / 32768.0f * kPi, 2.0f * kPi);
        ASSERT_LT(std::abs(headingGap), 10.0f * kPi / 180.0f)
            << "frame " << frame << ", heading " << rotation.z;
    }
    EXPECT_TRUE(passed180);
}

}  // namespace servercircle
