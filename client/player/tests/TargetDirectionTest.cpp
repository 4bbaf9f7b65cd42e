#include "client/player/TargetDirection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "client/player/PlayerObject.h"

namespace {

TEST(TargetDirectionTest, AheadBehindOrASideBeyondSixtyDegrees) {
    struct Case {
        tagQN_3DVECTOR toTarget;
        float heading;
        std::int32_t code;
    };
    const float half = std::sqrt(0.75f);
    const Case cases[] = {
        {{0, 2, 0}, 0, 1},           {{0, -2, 0}, 0, 2},       {{3, 0, 0}, 0, 4},
        {{-3, 0, 0}, 0, 8},          {{0.49f, half, 0}, 0, 1},  // just inside 60 degrees of ahead
        {{0.51f, -half, 0}, 0, 4},                              // past it, behind: the side wins
        {{0, 0, 5}, 0, 1},                                      // straight up counts as ahead
        {{-1, 0, 0}, 1.5707964f, 1},  // turned a quarter left, the -x world axis is ahead
    };
    for (const Case& c : cases) {
        PlayerObject player;
        player.pose.translation = {10, 10, 0};
        player.pose.rotation = tagQN_QUATERNION::FromEuler({0, 0, c.heading});
        player.serverPose.translation = player.pose.translation + c.toTarget;
        EXPECT_EQ(ClassifyTargetDirection(player), c.code)
            << c.toTarget.x << " " << c.toTarget.y << " " << c.toTarget.z << " heading " << c.heading;
    }
}

}  // namespace
