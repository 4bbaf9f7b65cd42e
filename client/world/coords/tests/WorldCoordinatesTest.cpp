#include "client/world/WorldCoordinates.h"

#include <gtest/gtest.h>

#include "client/core/GameState.h"

namespace {

class WorldCoordinatesTest : public testing::Test {
  protected:
    ~WorldCoordinatesTest() override { DestroyGameState(); }
    static Vect3DB Coord(std::int32_t x, std::int32_t y, std::int32_t z) {
        Vect3DB coord;
        coord.x = x;
        coord.y = y;
        coord.z = z;
        return coord;
    }
};

TEST_F(WorldCoordinatesTest, PositionsAreQuarterMetresOfTheWorldTruncatedTowardZero) {
    GetGameState()->worldOrigin = {2, -1, 0};
    Vect3DB coord;
    LocalToServerCoord({1.3f, -0.3f, 0.2f}, coord);
    EXPECT_EQ(coord.x, 8000 + 5);
    EXPECT_EQ(coord.y, -4000 - 1) << "-0.3 m truncates to -1, not -2";
    EXPECT_EQ(coord.z, 0);
    tagQN_3DVECTOR local;
    ServerCoordToLocal(Coord(8006, -4002, 3), local);
    EXPECT_EQ(local, (tagQN_3DVECTOR{1.5f, -0.5f, 0.75f}));
}

TEST_F(WorldCoordinatesTest, RotationsAreUnitsOfPiOver32768) {
    struct Case {
        float z;
        std::int16_t units;
    };
    for (const Case& c : {Case{0.0f, 0}, Case{1.5707964f, 16383}, Case{-1.5707964f, -16383},
                          Case{3.0f, 31291}, Case{-3.0f, -31291}}) {
        Vect3D rotation;
        QuaternionToServerRot(tagQN_QUATERNION::FromEuler({0.0f, 0.0f, c.z}), rotation);
        EXPECT_EQ(rotation.z, c.units) << c.z;
        EXPECT_EQ(rotation.x, 0);
    }
    // Back and forth loses at most the 16-bit step.
    Vect3D rotation;
    rotation.x = 1000;
    rotation.y = -2000;
    rotation.z = 12345;
    tagQN_QUATERNION q;
    ServerRotToQuaternion(rotation, q);
    Vect3D again;
    QuaternionToServerRot(q, again);
    EXPECT_NEAR(again.x, 1000, 1);
    EXPECT_NEAR(again.y, -2000, 1);
    EXPECT_NEAR(again.z, 12345, 1);
}

TEST(MetresToKmIndexTest, NegativeMetresCountOneKilometreLess) {
    struct Case {
        float metres;
        std::int32_t km;
    };
    for (const Case& c :
         {Case{0, 0}, Case{999, 0}, Case{1000, 1}, Case{-1, -1}, Case{-999, -1}, Case{-1000, -2}})
        EXPECT_EQ(MetresToKmIndex(c.metres), c.km) << c.metres;
}

}  // namespace
