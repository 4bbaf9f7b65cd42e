/*
 * Tests the camp check one condition at a time: position within the triangles, ground and water,
 * slope, and clearance from set pieces. The fixture supplies flat dry ground at height 10 and camp
 * models with known bodies, so each test varies one condition and a changed verdict can be traced
 * to it. The last two tests cover the pose arithmetic and the frame search on their own.
 */
#include "client/npc/items/CampCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

#include "client/npc/items/BackObject.h"
#include "client/npc/items/tests/ItemWorldFixture.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

using itemstest::ItemWorldTest;

// Camps (kind 34): one whose body lies left of and above its centre (x -3 to -1, y 1 to 3), the same body
// anchored on a ground centre at (-2, 2) (so around its centre), and one whose model cannot be had (the
// unit box, radius 100); a crate of kind 30; a camp missing from the model list.
constexpr std::uint32_t kCamp = 340001, kAnchoredCamp = 340002, kPlainCamp = 340003, kCrate = 300001;
constexpr std::uint32_t kUnlistedCamp = 340009;
constexpr float kWater = -39.0f;

float Degrees(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Relative to the model's origin each point of this box has y greater than x. An unturned camp on
// the diagonal therefore lies wholly in the upper triangle, and half a turn puts it wholly in the
// lower one.
QnModelFrame Body() {
    QnModelFrame body = xmtest::SquareFrame("body", 0, "canvas");
    body.boxMin = {-3, 1, 0};
    body.boxMax = {-1, 3, 2};
    return body;
}

class CampCheckTest : public ItemWorldTest {
  protected:
    CampCheckTest() {
        AddModel("resource/OBJECT/obj_0012/camp.DET", {xmtest::SquareFrame("root", -1), Body()});
        // The extra frame sits at the middle of the body. Anchoring on it moves the body over the
        // pose, from 1 below to 1 above in x and y, instead of off to one side.
        AddModel("resource/OBJECT/obj_0012/anchored.DET",
                 {xmtest::SquareFrame("root", -1),
                  xmtest::SquareFrame("GOUND_CENTER", 0, "", 1.0f, {-2, 2, 0}), Body()});
        // No file is added for missing.DET, which gives the plain camp its fallback box and
        // radius. The crate shares the camp's model, so only its kind can make the check refuse
        // it.
        LoadModelList({{kCamp, u"camp", u"CAMP", u"camp.DET", u"camp.DET"},
                       {kAnchoredCamp, u"anchored", u"CAMP", u"anchored.DET", u"anchored.DET"},
                       {kPlainCamp, u"plain", u"CAMP", u"missing.DET", u"missing.DET"},
                       {kCrate, u"crate", u"CAMP", u"camp.DET", u"camp.DET"}});
        ground = [](float, float) { return 10.0f; };
    }

    static tagQN_3DQST Pose(float x, float y, float turnDegrees = 0.0f) {
        tagQN_3DQST pose;
        pose.translation = {x, y, 10};
        // The turn is about the vertical axis only; any slope comes from the ground sources, not
        // from the pose.
        pose.rotation = tagQN_QUATERNION::FromEuler({0, 0, Degrees(turnDegrees)});
        return pose;
    }
    // A listed set piece with a collision map whose bounding sphere is the one given.
    void AddPiece(tagQN_3DVECTOR centre, float radius) {
        files.AddFile("resource/OBJECT/obj_0008/piece.rcm", itemstest::FloorMap(-1, 1, -1, 1, 0));
        tagQN_TASK* pieces = scheduler.CreateTask(u"pieces", 0, 0x50000, 0, 0, nullptr, nullptr);
        tagQN_TCB* tcb = CreateBackObjectTcb(pieces, 0, kBackVehicle, 99, {}, centre, 1, 1, kNoAreaId);
        BackObject& piece = *static_cast<BackObject*>(tcb->pWork);
        piece.collisionMap = hierarchy.CreateCollisionMap(u"resource/OBJECT/obj_0008/piece.rcm");
        piece.collision.collisionMap = piece.collisionMap;
        // Set by hand, and kept because the tests here do not step the scheduler. The map is
        // needed as well, since the collision queries pass over a piece without one.
        piece.sphere = {centre, radius};
        GetGameState()->backObjectList.push_back({0, tcb});
    }
};

TEST_F(CampCheckTest, PosesOfTheCampsOnFlatDryGround) {
    struct Case {
        std::uint32_t templateId;
        tagQN_3DQST pose;
        std::int32_t fits;
        const char* what;
    };
    // The plain camp's box reaches 1 to each side. At (500, 499.5) the centre lies below the
    // diagonal, but the corner (499, 500.5) lies above it, so the camp is refused. At (1, 999) the
    // corners span 0 to 2 and 998 to 1000, just on the edges; at (0.5, 999.5) one corner falls at
    // -0.5, outside. For the measured camp at (501, 500) the body spans x 498 to 500 and y 501 to
    // 503, opposite to its centre.
    const Case cases[] = {
        {kPlainCamp, Pose(300, 700), 1, "dry, flat and in T0"},
        {kPlainCamp, Pose(700, 300), 1, "in T1"},
        {kCrate, Pose(300, 700), 0, "not a camp"},
        {kUnlistedCamp, Pose(300, 700), 0, "no model entry"},
        {kCamp, Pose(500, 500), 1, "on the diagonal: T0, and the body lies in it"},
        {kCamp, Pose(500, 500, 180), 0, "on the diagonal, the body turned into T1"},
        {kAnchoredCamp, Pose(500, 500), 0, "anchored on its ground centre the body straddles the diagonal"},
        {kCamp, Pose(501, 500), 0, "the centre in T1, the body reaching over into T0"},
        {kCamp, Pose(501, 500, 180), 1, "the centre in T1, the body turned wholly into it"},
        {kPlainCamp, Pose(500, 499.5f), 0, "the centre in T1, a corner in T0"},
        {kPlainCamp, Pose(-5, 300), 0, "outside the square"},
        {kPlainCamp, Pose(300, 1000.5f), 0, "outside the square"},
        {kPlainCamp, Pose(0.5f, 999.5f), 0, "a corner outside the square"},
        {kPlainCamp, Pose(1.0f, 999.0f), 1, "corners on the square's edges"},
    };
    for (const Case& c : cases) EXPECT_EQ(CanSetUpCamp(c.templateId, c.pose), c.fits) << c.what;
}

TEST_F(CampCheckTest, GroundAndWaterUnderTheCentreAndTheCorners) {
    struct Case {
        std::function<std::optional<float>(float, float)> terrain;
        std::uint32_t area;
        std::int32_t fits;
        const char* what;
    };
    // The ground has to be strictly above the water level. Missing terrain counts differently by
    // place: under the centre it refuses the camp, under a corner it stands for height 0, which is
    // above -39 and passes.
    const Case cases[] = {
        {[](float, float) { return kWater; }, 1, 0, "ground exactly at the water level"},
        {[](float, float) { return kWater + 0.01f; }, 1, 1, "just above it"},
        {[](float, float) { return 10.0f; }, 42, 0, "a space area has no ground"},
        {[](float, float) { return std::nullopt; }, 1, 0, "no terrain block under the centre"},
        {[](float x, float) { return x > 700 ? std::optional<float>(-50.0f) : 10.0f; }, 1, 0,
         "a corner over water"},
        {[](float x, float) { return x > 700 ? std::nullopt : std::optional<float>(10.0f); }, 1, 1,
         "a corner whose block has not arrived stands at 0, above the water"},
    };
    for (const Case& c : cases) {
        ground = c.terrain;
        GetGameState()->areaNumber = c.area;
        // The centre at x = 699.5 is still on the near side of 700 while two corners reach 700.5,
        // so the terrain cases that split at 700 change the corners alone. The pose's own height
        // stays 10 throughout; the verdict follows the terrain.
        EXPECT_EQ(CanSetUpCamp(kPlainCamp, Pose(699.5f, 300)), c.fits) << c.what;
    }
}

TEST_F(CampCheckTest, TheSlopeUnderTheCentreMayBeAtMostFiveDegrees) {
    for (const auto& [degrees, fits] : {std::pair{0.0f, 1}, {4.0f, 1}, {6.0f, 0}, {30.0f, 0}}) {
        const float angle = Degrees(degrees);
        // Only the normal is tilted while the ground height stays flat at 10, so the slope alone
        // decides. The angle is captured by value because the source outlives this pass of the
        // loop body.
        SetGroundNormalSource([angle](float, float) {
            return tagQN_3DVECTOR{std::sin(angle), 0, std::cos(angle)};
        });
        EXPECT_EQ(CanSetUpCamp(kPlainCamp, Pose(300, 700)), fits) << degrees << " degrees";
    }
}

TEST_F(CampCheckTest, TheClearanceSphereMustNotTouchABackgroundObject) {
    // The plain camp's sphere: radius 100 around (300, 700) at the ground height.
    AddPiece({300, 805, 10}, 5);
    EXPECT_EQ(CanSetUpCamp(kPlainCamp, Pose(300, 700)), 0) << "touching";
    GetGameState()->backObjectList.clear();
    AddPiece({300, 805, 10}, 4.9f);
    EXPECT_EQ(CanSetUpCamp(kPlainCamp, Pose(300, 700)), 1) << "just clear";

    // The measured camp's sphere is its body's: the half diagonal of a 2 x 2 x 2 box, 1.73.
    struct Case {
        float apart;
        std::int32_t measured, plain;
    };
    // The measured reach is 1.73 + 4.9 = 6.63, between the two distances: 6.6 touches and 6.7 is
    // clear. The distances count from the pose, not from the middle of the off-centre body. The
    // plain camp reaches 104.9 and is refused at both.
    for (const Case& c : {Case{6.6f, 0, 0}, Case{6.7f, 1, 0}}) {
        GetGameState()->backObjectList.clear();
        AddPiece({300, 700 + c.apart, 10}, 4.9f);
        EXPECT_EQ(CanSetUpCamp(kCamp, Pose(300, 700)), c.measured) << c.apart;
        EXPECT_EQ(CanSetUpCamp(kPlainCamp, Pose(300, 700)), c.plain) << c.apart;
    }
}

TEST_F(CampCheckTest, PoseOperations) {
    const tagQN_3DQST pose{tagQN_QUATERNION::FromEuler({0, 0, Degrees(90)}), {2, 3, 4}, {10, 20, 30}};
    // Scaling gives (2, 3, 4), the quarter turn makes that (-3, 2, 4), and the translation ends at
    // (7, 22, 34). Turning before scaling would end at (8, 23, 34), so the unequal scales pin the
    // order.
    const tagQN_3DVECTOR moved = TransformPointByPose({1, 1, 1}, pose);
    EXPECT_NEAR(moved.x, 10 - 3, 1e-4f);
    EXPECT_NEAR(moved.y, 20 + 2, 1e-4f);
    EXPECT_NEAR(moved.z, 30 + 4, 1e-4f);

    const tagQN_3DRST decomposed = EulerPoseFromMatrix(pose.Matrix());
    EXPECT_NEAR(decomposed.angles.z, Degrees(90), 1e-5f);
    EXPECT_NEAR(decomposed.scale.y, 3, 1e-5f);
    tagQN_4DMATRIX flat;
    // A zero here flattens the z axis, so no rotation can be recovered from the matrix.
    flat.m[2][2] = 0;
    const tagQN_3DRST identity = EulerPoseFromMatrix(flat);
    EXPECT_EQ(identity.scale, (tagQN_3DVECTOR{1, 1, 1})) << "a matrix that does not decompose";
    EXPECT_EQ(identity.angles, (tagQN_3DVECTOR{}));

    // Half angles: w = cx cy cz + sx sy sz, x = sx cy cz - cx sy sz, y = cx sy cz + sx cy sz, z = cx cy sz -
    // sx sy cz.
    const tagQN_3DRST angles{{0.3f, -0.2f, 1.1f}, {1, 1, 1}, {5, 6, 7}};
    const tagQN_3DQST back = PoseFromEulerPose(angles);
    // The halves of 0.3, -0.2 and 1.1. A quaternion and its negative describe the same rotation,
    // but these checks fix the sign too, with w positive.
    const float cx = std::cos(0.15f), sx = std::sin(0.15f), cy = std::cos(-0.1f), sy = std::sin(-0.1f);
    const float cz = std::cos(0.55f), sz = std::sin(0.55f);
    EXPECT_NEAR(back.rotation.w, cx * cy * cz + sx * sy * sz, 1e-5f);
    EXPECT_NEAR(back.rotation.x, sx * cy * cz - cx * sy * sz, 1e-5f);
    EXPECT_NEAR(back.rotation.y, cx * sy * cz + sx * cy * sz, 1e-5f);
    EXPECT_NEAR(back.rotation.z, cx * cy * sz - sx * sy * cz, 1e-5f);
    EXPECT_EQ(back.translation, angles.translation);
}

TEST_F(CampCheckTest, TheFirstFrameWithElementsIsFoundDepthFirst) {
    tagQNF_FRAME root, bare, deep, sibling;
    // The tree is root, then bare with its child deep, then sibling next to bare. The mesh goes to
    // sibling first and to deep second, so the result has to change once the deeper frame
    // qualifies.
    root.firstChild = &bare;
    bare.nextSibling = &sibling;
    bare.firstChild = &deep;
    deep.parent = &bare;
    EXPECT_EQ(FindFirstFrameWithElements(&root), nullptr);
    // An empty mesh entry is enough: the search asks whether a frame has meshes, not what they
    // contain.
    sibling.meshes.emplace_back();
    EXPECT_EQ(FindFirstFrameWithElements(&root), &sibling);
    deep.meshes.emplace_back();
    EXPECT_EQ(FindFirstFrameWithElements(&root), &deep) << "a child before the next sibling";
    EXPECT_EQ(FindFirstFrameWithElements(nullptr), nullptr);
}

}  // namespace
