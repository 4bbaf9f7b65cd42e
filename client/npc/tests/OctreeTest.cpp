/*
 * Checks the octree that stores placed objects by position and finds them by distance. Added
 * positions are whole numbers in small units, while searches and node bounds are in kilometres, so
 * most tests also exercise that conversion. Beside the nodes the tree keeps records by key, and
 * the tests on deleting and clearing make sure that the two stay in step. Error messages are
 * captured, as some refusals show up only there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "client/npc/Octree.h"
#include "tests/support/OutputCapture.h"

namespace {

// Kilometres from the centre of the root to each of its sides.
constexpr double kHalf = 100000.0;
// Quarter metres per kilometre.
constexpr std::int32_t kKm = 4000;

Vect3D Rotation(std::int16_t x, std::int16_t y, std::int16_t z) {
    Vect3D rotation;
    rotation.x = x;
    rotation.y = y;
    rotation.z = z;
    return rotation;
}

class OctreeTest : public testing::Test {
  protected:
    // The root is centred on the origin, so the sign of each coordinate picks the child at the
    // first level.
    OctreeTest() : tree({kHalf, kHalf, kHalf}, {0.0, 0.0, 0.0}) { tree.SetMaxDepth(16); }

    std::uint64_t Add(std::uint32_t kind, std::int32_t x, std::int32_t y = 0, std::int32_t z = 0,
                      Vect3D rotation = {}, bool ground = false) {
        Vect3DB position;
        position.x = x;
        position.y = y;
        position.z = z;
        // The tree changes nextKey when it hands out a key, so successive calls share one running
        // counter.
        return tree.AddKeyData(kind, position, rotation, ground, nextKey);
    }
    std::vector<std::uint64_t> Search(const OctreePoint& centre, double radius,
                                      std::uint32_t remaining = INT_MAX) {
        std::vector<BGObjectKeyData> found;
        tree.Root().SearchDataLists(found, centre, radius, remaining);
        std::vector<std::uint64_t> keys;
        for (const BGObjectKeyData& record : found) keys.push_back(record.key);
        // Sorting frees the tests from the order in which the nodes are visited.
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    TOctreeMgr tree;
    // Given keys count down from the largest 64-bit number, far from the small ids that NPCs use
    // as their keys.
    std::uint64_t nextKey = 0xFFFFFFFFFFFFFFFF;
    testsupport::OutputCapture output;
};

TEST_F(OctreeTest, ElevenDistinctPointsSplitTheRootAndAChildThatGetsAllSplitsAgain) {
    for (std::uint32_t id = 1; id <= 11; ++id) Add(id, std::int32_t(id) * kKm, kKm, kKm);
    TOctree& root = tree.Root();
    ASSERT_FALSE(root.IsLeaf());
    EXPECT_EQ(root.EntryCount(), 0u);
    // Every point lies on the positive side of each axis: child 0 got them all and split in turn.
    TOctree* child = root.Child(0);
    ASSERT_FALSE(child->IsLeaf());
    EXPECT_EQ(child->Depth(), 1);
    EXPECT_EQ(child->EntryCount(), 0u);
    EXPECT_EQ(Search({0, 0, 0}, 20.0).size(), 11u);
}

TEST_F(OctreeTest, ElevenEqualPointsSplitDownToTheMaximumDepth) {
    // Equal points can never be separated, so only the maximum depth ends the splitting, and that
    // leaf has to hold all eleven.
    for (std::uint32_t id = 1; id <= 11; ++id) Add(id, 5 * kKm, -3 * kKm, 2 * kKm);
    TOctree* leaf = tree.FindLeaf({5.0, -3.0, 2.0});
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->Depth(), 16);
    EXPECT_EQ(leaf->EntryCount(), 11u);
}

TEST_F(OctreeTest, APointOnACentrePlaneGoesToThePositiveSide) {
    const TOctree& root = tree.Root();
    EXPECT_EQ(root.ChildIndex({0.0, 0.0, 0.0}), 0);
    // A negative x adds 4 to the index, and negative y and z together add 3. A point exactly on
    // the outer face, at 100000, still counts as inside.
    EXPECT_EQ(root.ChildIndex({-1.0, 0.0, 0.0}), 4);
    EXPECT_EQ(root.ChildIndex({0.0, -1.0, -1.0}), 3);
    EXPECT_EQ(root.ChildIndex({kHalf, kHalf, kHalf}), 0);
    EXPECT_EQ(root.ChildIndex({kHalf + 1.0, 0.0, 0.0}), TOctree::kOutside);
}

TEST_F(OctreeTest, AnNpcAddedTwiceIsReportedAndKeepsOneRecord) {
    EXPECT_EQ(Add(7, kKm), 7u);
    // The refused second call still answers 7, so the return value does not reveal the duplicate.
    // The first position stays.
    EXPECT_EQ(Add(7, 2 * kKm), 7u);
    EXPECT_NE(output.TakeErrors().find("already regist key"), std::string::npos);
    EXPECT_EQ(tree.KeyCount(), 1u);
    BGObjectKeyData record;
    ASSERT_TRUE(tree.GetKeyData(7, record));
    EXPECT_EQ(record.position.x, kKm);
}

TEST_F(OctreeTest, OtherKindsGetKeysCountedDownAlsoAfterARefusal) {
    EXPECT_EQ(Add(20001, kKm), 0xFFFFFFFFFFFFFFFF);
    // Two objects of the same kind are separate entries, since the kind is not their key.
    EXPECT_EQ(Add(20001, kKm), 0xFFFFFFFFFFFFFFFE);
    EXPECT_EQ(nextKey, 0xFFFFFFFFFFFFFFFD);
    EXPECT_EQ(tree.KeyCount(), 2u);
}

TEST_F(OctreeTest, AGroundAreaNpcKeepsOnlyItsThirdAngleAndItsHeightIsInCentimetres) {
    Add(3, kKm, kKm, 100000, Rotation(10, 20, 30), true);
    Add(20001, kKm, kKm, 100000, Rotation(10, 20, 30), true);
    BGObjectKeyData npc;
    ASSERT_TRUE(tree.GetKeyData(3, npc));
    EXPECT_EQ(npc.rotation.x, 0);
    EXPECT_EQ(npc.rotation.y, 0);
    EXPECT_EQ(npc.rotation.z, 30);
    BGObjectKeyData placed;
    ASSERT_TRUE(tree.GetKeyData(0xFFFFFFFFFFFFFFFF, placed));
    EXPECT_EQ(placed.rotation.x, 10);
    // 100000 cm is one kilometre up.
    EXPECT_EQ(Search({1.0, 1.0, 1.0}, 0.001).size(), 2u);
}

TEST_F(OctreeTest, DeletingAnUnknownKeyIsReportedAndAnswersFalse) {
    EXPECT_FALSE(tree.DeleteKey(42));
    EXPECT_NE(output.TakeErrors().find("not regist key"), std::string::npos);
}

TEST_F(OctreeTest, ADeletedKeyLeavesTheTreeAndCanBeAddedAgain) {
    Add(5, kKm);
    EXPECT_TRUE(tree.DeleteKey(5));
    EXPECT_TRUE(Search({1.0, 0, 0}, 0.5).empty());
    EXPECT_FALSE(tree.HasKey(5));
    Add(5, kKm);
    EXPECT_EQ(Search({1.0, 0, 0}, 0.5), std::vector<std::uint64_t>{5});
    // A record left behind by the delete would make the second add report a duplicate.
    EXPECT_TRUE(output.TakeErrors().empty());
}

TEST_F(OctreeTest, AKeyOutsideTheRootHasARecordThatDeletingStillErases) {
    // 125,000 km: beyond the root's 100,000.
    Add(6, 500'000'000);
    EXPECT_TRUE(tree.HasKey(6));
    // False here means that no node held the key, yet its record is erased; otherwise the id could
    // not be added again.
    EXPECT_FALSE(tree.DeleteKey(6));
    EXPECT_NE(output.TakeErrors().find("not found key"), std::string::npos);
    EXPECT_FALSE(tree.HasKey(6));
    Add(6, kKm);
    EXPECT_EQ(Search({1.0, 0, 0}, 0.5), std::vector<std::uint64_t>{6});
}

TEST_F(OctreeTest, TheSearchRadiusIsExclusiveAndTheCountLimitsTheResult) {
    Add(1, kKm);      // exactly 1 km from the origin
    // 3999 quarter metres are 0.99975 km, just inside the radius, while a distance equal to the
    // radius is left out.
    Add(2, kKm - 1);  // a quarter metre closer
    EXPECT_EQ(Search({0, 0, 0}, 1.0), std::vector<std::uint64_t>{2});
    EXPECT_TRUE(Search({0, 0, 0}, 2.0, 0).empty());
    EXPECT_EQ(Search({0, 0, 0}, 2.0, 1).size(), 1u);
}

TEST_F(OctreeTest, ClearAllEmptiesTheTreeAndBothMapsButKeepsTheNodes) {
    for (std::uint32_t id = 1; id <= 11; ++id) Add(id, std::int32_t(id) * kKm);
    tree.ClearAll();
    EXPECT_EQ(tree.KeyCount(), 0u);
    EXPECT_TRUE(Search({0, 0, 0}, 50.0).empty());
    // The split made by the eleven points remains, so new entries go into the existing children.
    EXPECT_FALSE(tree.Root().IsLeaf());
    EXPECT_FALSE(tree.DeleteKey(3));
}

}  // namespace
