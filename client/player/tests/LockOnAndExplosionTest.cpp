/*
 * Checks where a sized explosion is placed and how locks are taken out of a lock-on list. Both
 * tests call free functions on values they build themselves, so no world, session or port is set
 * up. The first walks a table of radii and ground heights; the second shrinks one list step by
 * step, so its later checks depend on the earlier removals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/player/LockOnList.h"
#include "client/player/PlayerObject.h"
#include "client/player/SizedExplosion.h"

namespace {

TEST(SizedExplosion, RadiusGivesTheClassAndNearGroundSeatsTheBlast) {
    struct Case {
        float radius;
        float groundZ;  // NaN: no ground given
        std::int32_t sizeClass, airborne;
        float z;
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    // Ground nearer than two radii below seats the blast 1.5 above it. With radius 14.9 the limit
    // is 29.8, so ground at 71, which is 29 below the pose, gives z = 72.5. Ground above the pose
    // counts as near too.
    const Case cases[] = {
        {4.4f, none, 0, 1, 100.0f},   {4.5f, 95.0f, 1, 0, 96.5f},   {14.9f, 71.0f, 1, 0, 72.5f},
        {15.0f, 70.0f, 2, 1, 100.0f},  // exactly two radii below: airborne
        {29.9f, none, 2, 1, 100.0f},  {30.0f, 99.0f, 3, 0, 100.5f}, {1.0f, 200.0f, 0, 0, 201.5f},
    };
    tagQN_3DQST pose;
    pose.translation = {10.0f, 20.0f, 100.0f};
    pose.rotation = {0.0f, 0.0f, 0.7071f, 0.7071f};
    for (const Case& c : cases) {
        const tagQN_3DVECTOR ground{0.0f, 0.0f, c.groundZ};
        const ExplosionPlacement placed =
            PlaceSizedExplosion(pose, c.radius, std::isnan(c.groundZ) ? nullptr : &ground);
        EXPECT_EQ(placed.sizeClass, c.sizeClass) << c.radius;
        EXPECT_EQ(placed.airborne, c.airborne) << c.radius;
        EXPECT_EQ(placed.transform.translation, (tagQN_3DVECTOR{10.0f, 20.0f, c.z})) << c.radius;
        EXPECT_EQ(placed.transform.rotation, tagQN_QUATERNION{}) << "the blast stands upright";
    }
}

TEST(LockOnList, LocksOnAnObjectOrAPlayerAreTakenOut) {
    PlayerLink first{.playerId = 7}, second{.playerId = 8};
    LockOnList list = {LockOnEntry::OnObject(50, -1),  LockOnEntry::OnPlayer(&first),
                       LockOnEntry::OnObject(51, -1),  LockOnEntry::OnObject(50, -1),
                       LockOnEntry::OnPlayer(&second), LockOnEntry::OnPlayer(&first)};
    RemoveObjectLockOns(list, 50);
    ASSERT_EQ(list.size(), 4u);
    // The list is now first, 51, second, first; the call takes out the front entry and leaves the
    // later lock on player 7.
    RemovePlayerLockOn(list, 7);
    ASSERT_EQ(list.size(), 3u) << "only the first lock on the player";
    EXPECT_EQ(*list[0].ObjectId(), 51u);
    EXPECT_EQ(list[1].Player(), &second);
    EXPECT_EQ(list[2].Player(), &first);
    RemovePlayerLockOn(list, 9);
    RemoveObjectLockOns(list, 52);
    EXPECT_EQ(list.size(), 3u);
}

}  // namespace
