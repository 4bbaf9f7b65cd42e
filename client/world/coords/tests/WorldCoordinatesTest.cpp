/*
 * Pins the conversions between local metres, measured from a world origin kept in whole
 * kilometres, and the server's integer quarter metres and 16-bit angles. The origin sits in the
 * shared game state, so the expected numbers follow from what a test stored there: 1 km is 4000
 * units. Rounding differs by direction, since coordinates and angles truncate toward zero while
 * cell lookups go down to the cell below. Out-of-range and not-a-number inputs have defined
 * results too.
 */
#include "client/world/coords/WorldCoordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "client/core/GameState.h"
#include "client/model/objdata/ObjectDataManager.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The records as value triples, for comparison.
using Triple = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
// Both overloads widen to 32 bits, so coordinates and 16-bit rotations compare as the same tuple
// type.
Triple Xyz(const Vect3DB& coord) { return {coord.x, coord.y, coord.z}; }
Triple Xyz(const Vect3D& rotation) { return {rotation.x, rotation.y, rotation.z}; }

Vect3DB Coord(std::int32_t x, std::int32_t y, std::int32_t z) {
    Vect3DB coord;
    coord.x = x;
    coord.y = y;
    coord.z = z;
    return coord;
}

Vect3D Rotation(std::int16_t x, std::int16_t y, std::int16_t z) {
    Vect3D rotation;
    rotation.x = x;
    rotation.y = y;
    rotation.z = z;
    return rotation;
}

class WorldCoordinatesTest : public testing::Test {
  protected:
    ~WorldCoordinatesTest() override {
        // A test may have stored a local ObjectDataManager here, and that object is gone once the
        // test body has ended. The pointer is cleared first so that tearing down the state cannot
        // meet it.
        GetGameState()->objectDataManager = nullptr;
        DestroyGameState();
    }
    GameState& state = *GetGameState();
};

TEST(TruncateToInt32, TruncatesTowardZeroAndSaturatesWhatDoesNotFit) {
    struct Case {
        double value;
        std::int32_t expected;
    };
    // A value whose truncation still fits is not out of range: -2147483648.9 loses its fraction
    // and is kMin exactly. Infinities give 0 like not-a-number, unlike the finite 1e300, which
    // goes to the limit.
    const Case cases[] = {
        {0.999, 0},
        {-0.999, 0},
        {-1.5, -1},
        {2147483647.9, kMax},
        {2147483648.0, kMax},
        {1e300, kMax},
        {-2147483648.9, kMin},
        {-2147483649.0, kMin},
        {-1e300, kMin},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TruncateToInt32(c.value), c.expected) << c.value;
}

TEST_F(WorldCoordinatesTest, PositionsAreQuarterMetresOfTheWorldTruncatedTowardZero) {
    Vect3DB coord;
    // 0.3 m is 1.2 units, which becomes 1, and converting back yields 0.25 m, so a round trip can
    // lose just under a quarter metre.
    LocalToServerCoord({0.3f, -0.3f, 0.0f}, coord);
    EXPECT_EQ(Xyz(coord), Triple(1, -1, 0));
    tagQN_3DVECTOR local;
    ServerCoordToLocal(coord, local);
    EXPECT_EQ(local, (tagQN_3DVECTOR{0.25f, -0.25f, 0.0f}));

    state.worldOrigin = {16, -14, 1};
    LocalToServerCoord({}, coord);
    EXPECT_EQ(Xyz(coord), Triple(64000, -56000, 4000));
    LocalToServerCoord({1.3f, -0.3f, 0.2f}, coord);
    EXPECT_EQ(Xyz(coord), Triple(64005, -56001, 4000)) << "-0.3 m truncates to -1, not -2";
    ServerCoordToLocal(Coord(64006, -56002, 4003), local);
    EXPECT_EQ(local, (tagQN_3DVECTOR{1.5f, -0.5f, 0.75f}));

    // Outside the world the integers wrap or saturate as defined; no value is undefined.
    state.worldOrigin = {600000, 0, 0};
    // 600000 km is 2,400,000,000 units, above the 32-bit maximum of 2,147,483,647, so x ends at
    // kMax even though its local value is not a number.
    LocalToServerCoord({std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f}, coord);
    EXPECT_EQ(Xyz(coord), Triple(kMax, kMax, kMin));
}

TEST_F(WorldCoordinatesTest, TheOriginFromACoordinateIsTheKilometreCellHoldingIt) {
    // -56001 units are -14.00025 km, and the cell holding them is -15; truncation would give -14.
    SetWorldOriginFromServerCoord(Coord(64000, -56001, 3999));
    EXPECT_EQ(state.worldOrigin, (tagQN_L3DVECTOR{16, -15, 0}));
    // The single-precision 0.001 is slightly above 0.001: three units below 16,000 km count as inside it.
    SetWorldOriginFromServerCoord(Coord(63999997, 63999996, -3999));
    // 63999997 units are 15,999,999.25 m, and times that factor just over 16000; 63999996 gives
    // about 15999.9998 and stays in the lower cell.
    EXPECT_EQ(state.worldOrigin, (tagQN_L3DVECTOR{16000, 15999, -1}));
    // -1000 m times the same factor is slightly below -1, so going down to the next whole number
    // gives -2.
    SetWorldOriginFromServerCoord(Coord(-4000, 0, 0));
    EXPECT_EQ(state.worldOrigin, (tagQN_L3DVECTOR{-2, 0, 0})) << "and a boundary below zero into the lower";
}

TEST_F(WorldCoordinatesTest, RotationsAreUnitsOfPiOver32768) {
    // A half turn about x and about z: the angle is pi, which the single-precision 1/pi makes 32767.
    Vect3D rotation;
    QuaternionToServerRot({1.0f, 0.0f, 0.0f, 0.0f}, rotation);
    EXPECT_EQ(Xyz(rotation), Triple(32767, 0, 0));
    QuaternionToServerRot({0.0f, 0.0f, 1.0f, 0.0f}, rotation);
    EXPECT_EQ(Xyz(rotation), Triple(0, 0, 32767));
    struct Case {
        float z;
        std::int16_t units;
    };
    // Truncation toward zero makes the signs mirror: 3.0 is about 31291.1 units and gives 31291,
    // -3.0 gives -31291. A quarter turn falls just short of 16384 and gives 16383.
    for (const Case& c : {Case{0.0f, 0}, Case{1.5707964f, 16383}, Case{-1.5707964f, -16383},
                          Case{3.0f, 31291}, Case{-3.0f, -31291}}) {
        QuaternionToServerRot(tagQN_QUATERNION::FromEuler({0.0f, 0.0f, c.z}), rotation);
        EXPECT_EQ(Xyz(rotation), Triple(0, 0, c.units)) << c.z;
    }
    // Not a rotation at all: zeros, not undefined values.
    QuaternionToServerRot({std::nanf(""), 0.0f, 0.0f, 1.0f}, rotation);
    EXPECT_EQ(Xyz(rotation), Triple(0, 0, 0));

    // -32768 is the angle -pi.
    tagQN_QUATERNION q;
    ServerRotToQuaternion(Rotation(-32768, 0, 0), q);
    EXPECT_EQ(q, tagQN_QUATERNION::FromEuler({-kPi, 0.0f, 0.0f}));
    EXPECT_NEAR(q.x, -1.0f, 1e-6f);
    EXPECT_NEAR(q.w, 0.0f, 1e-6f);

    // There and back loses at most the 16-bit step, on every axis.
    ServerRotToQuaternion(Rotation(1000, -2000, 12345), q);
    Vect3D again;
    QuaternionToServerRot(q, again);
    EXPECT_NEAR(again.x, 1000, 1);
    EXPECT_NEAR(again.y, -2000, 1);
    EXPECT_NEAR(again.z, 12345, 1);
}

TEST_F(WorldCoordinatesTest, WorldMetresBecomeLocalPerAxis) {
    state.worldOrigin = {20000, -14947, 1};
    // From 2^24 to 2^25 a float steps by 2, so the even 20000250 is held exactly and the result
    // can be compared without a tolerance.
    EXPECT_EQ(WorldToLocalX(20000250.0f), 250.0f);
    EXPECT_EQ(WorldToLocalY(-14947500.0f), -500.0f);
    EXPECT_EQ(WorldToLocalZ(999.5f), -0.5f);
    EXPECT_EQ(WorldToLocalPosition({20000000.0f, -14947000.0f, 1000.0f}), (tagQN_3DVECTOR{}));
}

TEST_F(WorldCoordinatesTest, TheOwnPlayerIsPlacedOnlyWhenThereIsOne) {
    ObjectDataManager objectData;
    state.objectDataManager = &objectData;
    state.worldOrigin = {16, -14, 1};

    // With a null player both calls return 0 and leave the origin and the stored player position
    // as they were.
    EXPECT_EQ(SetWorldOrigin({20, 20, 20}, {1.0f, 2.0f, 3.0f}, nullptr), 0);
    EXPECT_EQ(SetOwnPlayerWorldPosition({16100.0f, 0.0f, 0.0f}, nullptr), 0);
    EXPECT_EQ(state.worldOrigin, (tagQN_L3DVECTOR{16, -14, 1})) << "no own player: nothing changed";
    EXPECT_EQ(objectData.GetPlayerPositionRef(), (tagQN_3DVECTOR{}));

    tagQN_3DVECTOR own{9.0f, 9.0f, 9.0f};
    EXPECT_EQ(SetWorldOrigin({16, -14, 1}, {1.0f, 2.0f, 3.0f}, &own), 1);
    EXPECT_EQ(state.worldOrigin, (tagQN_L3DVECTOR{16, -14, 1})) << "the same origin stays";
    EXPECT_EQ(own, (tagQN_3DVECTOR{1.0f, 2.0f, 3.0f})) << "only the player moves";
    EXPECT_EQ(objectData.GetPlayerPositionRef(), own);

    EXPECT_EQ(SetWorldOrigin({15700, -14000, 0}, {0.0f, 0.0f, 1000.0f}, &own), 1);
    EXPECT_EQ(state.worldOrigin, (tagQN_L3DVECTOR{15700, -14000, 0}));
    EXPECT_EQ(own, (tagQN_3DVECTOR{0.0f, 0.0f, 1000.0f}));

    EXPECT_EQ(SetOwnPlayerWorldPosition({15700100.0f, -14000200.0f, 10.0f}, &own), 1);
    EXPECT_EQ(own, (tagQN_3DVECTOR{100.0f, -200.0f, 10.0f}));
    EXPECT_EQ(objectData.GetPlayerPositionRef(), own);

    // Origins far apart: the difference wraps as 32-bit integers and goes through a float, never undefined.
    state.worldOrigin = {kMax, kMin, 0};
    // In 32 bits kMin - kMax wraps to 1 and kMax - kMin to -1.
    EXPECT_EQ(SetWorldOrigin({kMin, kMax, 0}, {}, &own), 1);
    EXPECT_EQ(state.worldOrigin, (tagQN_L3DVECTOR{kMin, kMax, 0}));
}

TEST(WorldHelpers, KilometreIndicesScatterSpheresAndPoses) {
    struct KmCase {
        float local;
        std::int32_t km;
    };
    // Negative values come out one below the truncated quotient, so -999 gives -1 and an exact
    // -1000 gives -2.
    for (const KmCase& c : {KmCase{-1000, -2}, KmCase{-1, -1}, KmCase{999, 0}, KmCase{0, 0}, KmCase{1000, 1},
                            KmCase{-999, -1}, KmCase{-1e30f, kMin}, KmCase{std::nanf(""), 0}})
        EXPECT_EQ(LocalToKmIndex(c.local), c.km) << c.local;
    EXPECT_EQ(LocalToKmCell({-1000.0f, 999.0f, 2500.0f}), (tagQN_L3DVECTOR{-2, 0, 2}));

    tagQN_RANDOM random;
    random.Srand(5489);
    const tagQN_3DVECTOR centre{10.5f, -20.0f, 3.0f};
    EXPECT_EQ(RandomOffsetPosition(random, centre, 0), centre);
    EXPECT_EQ(random.index, tagQN_RANDOM::kBlockSize) << "spread 0 draws nothing";
    // After seeding, the index stands at the end of the block, so the first draw starts a new
    // block and three draws leave it at 3. A spread of 1 still draws, though its only offset is 0.
    EXPECT_EQ(RandomOffsetPosition(random, centre, 1), centre);
    EXPECT_EQ(random.index, 3) << "one value per axis";
    // A spread of 10 allows the ten whole offsets from -5 to 4. The centre's coordinates are exact
    // in binary, so subtracting them brings the offsets back without error.
    for (int i = 0; i < 200; ++i) {
        const tagQN_3DVECTOR out = RandomOffsetPosition(random, centre, 10);
        for (const float offset : {out.x - centre.x, out.y - centre.y, out.z - centre.z}) {
            EXPECT_GE(offset, -5.0f);
            EXPECT_LE(offset, 4.0f);
            EXPECT_EQ(offset, std::trunc(offset));
        }
    }

    EXPECT_TRUE(SpheresOverlap(1.0f, {0, 0, 0}, {3, 0, 0}, 2.0f)) << "touching";
    EXPECT_TRUE(SpheresOverlap(1.0f, {0, 0, 0}, {0, 1, 1}, 1.0f));
    EXPECT_FALSE(SpheresOverlap(1.0f, {0, 0, 0}, {3.001f, 0, 0}, 2.0f));

    tagQN_3DQST pose;
    pose.rotation = tagQN_QUATERNION::FromEuler({0.3f, -0.2f, 1.1f});
    pose.scale = {2.0f, 3.0f, 4.0f};
    pose.translation = {100.0f, -50.0f, 7.0f};
    // A pose seen from itself is the identity. Equal translations subtract to exactly zero, while
    // the rotation product carries rounding and needs a tolerance.
    const tagQN_3DQST self = ToLocalPose(pose, pose);
    EXPECT_NEAR(self.rotation.x, 0.0f, 1e-6f);
    EXPECT_NEAR(self.rotation.y, 0.0f, 1e-6f);
    EXPECT_NEAR(self.rotation.z, 0.0f, 1e-6f);
    EXPECT_NEAR(self.rotation.w, 1.0f, 1e-6f);
    EXPECT_EQ(self.translation, (tagQN_3DVECTOR{}));
    EXPECT_EQ(self.scale, (tagQN_3DVECTOR{1.0f, 1.0f, 1.0f}));

    // A reference turned a quarter left: a point ahead of the world's x axis lies to its right.
    tagQN_3DQST reference;
    reference.rotation = tagQN_QUATERNION::FromEuler({0.0f, 0.0f, kPi / 2});
    reference.translation = {10.0f, 0.0f, 0.0f};
    tagQN_3DQST target;
    target.translation = {12.0f, 0.0f, 0.0f};
    const tagQN_3DQST seen = ToLocalPose(reference, target);
    // The offset (2, 0, 0) is turned back by a quarter, giving (0, -2, 0). The relative rotation
    // is -pi/2, and its z is the sine of half that angle.
    EXPECT_NEAR(seen.translation.x, 0.0f, 1e-5f);
    EXPECT_NEAR(seen.translation.y, -2.0f, 1e-5f);
    EXPECT_NEAR(seen.rotation.z, -std::sin(kPi / 4), 1e-6f);
}

}  // namespace
