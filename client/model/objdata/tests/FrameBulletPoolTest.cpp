/*
 * Adds two bullets, shifts the world origin by one vector and checks that start and position both
 * move by it, then that releasing empties the pool.
 */
#include "client/model/objdata/FrameBulletPool.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameBulletPoolTest, AWorldOriginShiftMovesBothPositionsOfEveryBullet) {
    FrameBulletPool pool;
    pool.Add({{1, 2, 3}, {4, 5, 6}});
    pool.Add({{0, 0, 0}, {-1, -1, -1}});
    pool.ShiftAll({10, 20, 30});
    EXPECT_EQ(pool.Bullets()[0].start.y, 22.0f);
    EXPECT_EQ(pool.Bullets()[0].position.z, 36.0f);
    EXPECT_EQ(pool.Bullets()[1].position.x, 9.0f);
    pool.ReleaseAll();
    EXPECT_TRUE(pool.Bullets().empty());
}

}  // namespace
