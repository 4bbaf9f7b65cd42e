/*
 * Checks the task that keeps the registered world objects in step with the octree keys near the
 * own player. Place adds a key, Step runs a frame, and the recording directory logs a 'c' for an
 * object made and an 'r' for one removed, with its id, its key and the space flag. Tests clear
 * that log between frames, so an expected list describes only the frames since then. NPCs take a
 * second path as well: once made, they are registered as pick targets.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/npc/tests/PlacedWorldFixture.h"
#include "client/protocol/ItemIdentityRecords.h"
#include "client/xm/XmPicking.h"

namespace {

using npctest::kNpcId;
using npctest::kPlacedKind;
using Call = npctest::RecordingDirectory::Call;

// Keys for placed objects start at the largest 64-bit value and the next one is lower, while an
// NPC is keyed by its own small id.
constexpr std::uint64_t kFirstKey = 0xFFFFFFFFFFFFFFFF;
// Octree positions are in quarter metres, so 4000 is one kilometre and the 40 used by most tests
// is 10 m.
constexpr std::int32_t kKm = 4000;

class BGObjectsTaskTest : public npctest::PlacedWorldTest {
  protected:
    CXmPickingChecker& Picking() const { return *objects->PickingChecker(); }
};

TEST_F(BGObjectsTaskTest, TheTaskIsMadeOnceWithItsTwoListsInOrder) {
    EXPECT_EQ(CreateBGObjectsTask(), task);
    std::vector<std::u16string> names;
    for (const tagQN_TCB* tcb : task->Tcbs()) names.push_back(tcb->name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"delete_list", u"regist_list"}));
    EXPECT_EQ(FindBGObjectsWork()->nextKey, kFirstKey);
    EXPECT_EQ(FindBGObjectsWork()->octree.MaxDepth(), 16);
}

TEST_F(BGObjectsTaskTest, ObjectsInRangeAreMadeInKeyOrderAndAStillFrameMakesAndRemovesNothing) {
    const std::uint64_t first = Place(kPlacedKind, 40);
    const std::uint64_t second = Place(kPlacedKind, -40);
    Place(kNpcId, 0, 40);
    EXPECT_EQ(first, kFirstKey) << "the first placed object has the key of all ones";
    Step();
    // Key order is not placing order: the NPC's id is the lowest key, and the second object has a
    // lower key than the first.
    EXPECT_EQ(directory->calls, (std::vector<Call>{{'c', kNpcId, kNpcId, false},
                                                   {'c', kPlacedKind, second, false},
                                                   {'c', kPlacedKind, first, false}}));
    EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint64_t>{kNpcId, second, first}));
    directory->calls.clear();
    directory->placed.clear();
    Step();
    EXPECT_TRUE(directory->calls.empty());
    // No object is made or removed in a still frame, yet the transform of every registered object
    // is set again.
    EXPECT_EQ(directory->placed, (std::vector<std::uint64_t>{kNpcId, second, first}));
}

TEST_F(BGObjectsTaskTest, AnEmptyOctreeRemovesEveryRegisteredObjectInOneFrame) {
    const std::uint64_t placed = Place(kPlacedKind, 40);
    Place(kNpcId, 0, 40);
    Step();
    ASSERT_NE(manager->FindObject(kNpcId), nullptr);
    directory->calls.clear();
    // Clearing the keys does not touch the registered objects; they go in the next frame, when the
    // search finds none of them.
    ClearOctreeKeys();
    Step();
    EXPECT_EQ(directory->calls,
              (std::vector<Call>{{'r', kNpcId, kNpcId, false}, {'r', kPlacedKind, placed, false}}));
    EXPECT_TRUE(RegisteredKeys().empty());
    EXPECT_EQ(manager->FindObject(kNpcId), nullptr);
}

TEST_F(BGObjectsTaskTest, AnObjectExactlyOneKilometreAwayIsNotFoundAndIsRemoved) {
    // The range excludes its limit. With the player at x = 1 the object is 999 m away and is made;
    // with the player back at 0 it is exactly 1000 m away and is removed.
    const std::uint64_t edge = Place(kPlacedKind, kKm);
    own.pose.translation.x = 1.0f;  // four quarter metres nearer
    Step();
    EXPECT_EQ(RegisteredKeys(), std::vector<std::uint64_t>{edge});
    directory->calls.clear();
    own.pose.translation.x = 0.0f;
    Step();
    EXPECT_EQ(directory->calls, (std::vector<Call>{{'r', kPlacedKind, edge, false}}));
    EXPECT_TRUE(RegisteredKeys().empty());
}

TEST_F(BGObjectsTaskTest, TheKeyOfAllOnesLeavesLikeAnyOther) {
    Place(kPlacedKind, 40);
    Step();
    directory->calls.clear();
    Step();
    EXPECT_TRUE(directory->calls.empty()) << "still registered, not made again";
    ClearOctreeKeys();
    Step();
    // All bits set is a real key here, so the code must not use that value to mean "no key" when
    // it compares the registered objects with those found.
    EXPECT_EQ(directory->calls, (std::vector<Call>{{'r', kPlacedKind, kFirstKey, false}}));
}

TEST_F(BGObjectsTaskTest, TheSpaceFlagFollowsTheArea) {
    GetGameState()->areaNumber = 45;
    const std::uint64_t key = Place(kPlacedKind, 40);
    Step();
    EXPECT_EQ(directory->calls, (std::vector<Call>{{'c', kPlacedKind, key, true}}));
}

TEST_F(BGObjectsTaskTest, NpcsInRangeAreRegisteredForPickingWithType64EveryFrame) {
    Place(kNpcId, 0, 40);
    Place(kPlacedKind, 40);
    Step();
    // Made before its first update, the NPC was not yet present in that frame.
    EXPECT_EQ(Picking().RegistCount(), 0u);
    for (int frame = 1; frame < 4; ++frame) {
        Step();
        ASSERT_TRUE(IsPickableBackNpc(kNpcId));
        // The count stays at 1 over three frames, so registering anew in each frame does not pile
        // up targets.
        ASSERT_EQ(Picking().RegistCount(), 1u) << "frame " << frame;
        const CXmObjectData& target = *Picking().GetRegistObject(0);
        EXPECT_EQ(target.TargetType(), 64u);
        // The target's user data points to an id pack, with the NPC's id both as item id and as
        // template id; code that handles a pick relies on that type for its cast.
        const auto& pack = *static_cast<const KQ_ItemIDPack*>(target.userData);
        EXPECT_EQ(pack, KQ_ItemIDPack(kNpcId, kNpcId));
    }
    EXPECT_FALSE(IsPickableBackNpc(kPlacedKind));
    EXPECT_FALSE(IsPickableBackNpc(1001)) << "not placed, so no object";
}

TEST_F(BGObjectsTaskTest, DeletingTheTaskDropsItsPickTargets) {
    Place(kNpcId, 0, 40);
    Step();
    // The first frame makes the NPC and the second registers it for picking, so both are needed
    // before there is a target to drop.
    Step();
    ASSERT_EQ(Picking().RegistCount(), 1u);
    DeleteBGObjectsTask();
    EXPECT_EQ(FindBGObjectsTask(), nullptr);
    EXPECT_EQ(Picking().RegistCount(), 0u);
    // Without the task there is no octree to add to, and the key returned is 0, which therefore
    // means failure.
    EXPECT_EQ(AddOctreeKeyData(kPlacedKind, At(0), Vect3D{}), 0u);
}

TEST_F(BGObjectsTaskTest, TheEngineDeletingEveryTaskForgetsTheHandle) {
    // Here the scheduler ends the task without DeleteBGObjectsTask. The stored handle must be
    // cleared on this path too, or the next create call would hand back a deleted task.
    scheduler.DeleteAllTask();
    EXPECT_EQ(FindBGObjectsTask(), nullptr);
    EXPECT_EQ(FindBGObjectsWork(), nullptr);
    EXPECT_NE(CreateBGObjectsTask(), nullptr);
}

}  // namespace
