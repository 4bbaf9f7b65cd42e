#pragma once
// The other players the loopback game server moves through the sample ground area, each round a closed
// loop in front of the sample character: a human walking a small circle and a machine driving a wider
// one. Their poses are a function of the time since the servers started, so a test can tell where the
// last coordinate record put them.
#include <chrono>
#include <cstdint>
#include <vector>

#include "client/protocol/CoordinateRecords.h"
#include "tests/support/SampleGroundArea.h"
#include "tests/support/SamplePlayerBodies.h"

namespace testpeers {

// The sample character's place on the ground, in quarter metres: 200 m east of the sample town, half a
// metre over the ground there (testsupport::SampleGroundHeightAt), facing west towards it.
inline constexpr std::int32_t kGroundX = 4 * 15'657'250, kGroundY = 4 * -12'276'500,
                              kGroundZ = 4 * testsupport::kSampleLandHeight + 2;
// How far over the ground the game server puts a player it reports there.
inline constexpr double kOverGround = 0.5;

struct SampleMover {
    std::uint32_t playerId;
    const char16_t* name;
    std::uint32_t machineTemplate;  // the machine it rides, or kOnFoot
    float centreWest, centreNorth;  // its loop's middle from the sample character's place, in metres
    float radius;                   // in metres
    float speed;                    // along the loop, in metres per second
};
inline constexpr std::uint32_t kOnFoot = 0xFFFFFFFF;
inline constexpr SampleMover kSampleMovers[] = {
    {601, u"Ren", kOnFoot, 60.0f, 0.0f, 15.0f, 1.5f},
    {602, u"Kai", testsupport::kSampleMachineTemplate, 120.0f, 10.0f, 40.0f, 8.0f},
};

// The mover's record after the span: on its circle, going anticlockwise seen from above from its
// eastmost point, facing along its way (heading 0 faces north), half a metre over the ground.
KQ_PlayerCoordData SampleMoverPose(const SampleMover& mover, std::chrono::milliseconds since);
// The answer to a coordinate list request: every mover.
KQ_PlayerCoordDataList SampleMoversList(std::chrono::milliseconds since);

// The sex a mover on foot has in its looks: a man's body.
inline constexpr std::uint8_t kSampleMoverSex = 1;
// The body of the looks answer for the mover: a section and a code (section 3 for the looks of a player on
// foot, 4 for a machine's; code 2, found), then on foot the player, the looks' change counter, the sex and
// twenty unset figures; in a machine the player, the machine's template, two unset equipment slots with
// their colours, no part colours and the change counter.
std::vector<std::uint8_t> SampleMoverLooks(const SampleMover& mover);
// The answer for a player the server does not know: section 3, code 1 (not found), nothing after it.
std::vector<std::uint8_t> UnknownPlayerLooks();

}  // namespace testpeers
