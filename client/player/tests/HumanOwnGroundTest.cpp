#include <gtest/gtest.h>

#include "client/player/HumanControl.h"
#include "client/player/HumanInput.h"
#include "client/player/tests/HumanFormFixture.h"

namespace {

using humanformtest::HumanFormTest;

TEST_F(HumanFormTest, Smoke) {
    PlayerObject& own = Player(true, InstallHumanControlOwn);
    Frame(2);
    EXPECT_EQ(Motion(own), 82);
    EXPECT_EQ(State(own), HumanOwnIdle);
    Frame(2, {Move_Front});
    EXPECT_EQ(Motion(own), 84);
    EXPECT_FLOAT_EQ(own.localVelocity.y, 1.13f);
    printf("pos %f %f %f h %f\n", own.pose.translation.x, own.pose.translation.y, own.pose.translation.z, own.heightAboveGround);
}

}  // namespace
