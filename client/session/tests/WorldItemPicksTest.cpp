/*
 * Checks how items lying in the world get their pick targets, the objects the picking checker
 * tests, and how those targets follow the item store. Adding an item to the store registers a
 * target on the item's world object, a change makes it again, and a removal releases it together
 * with the locks on it. The fixture builds a model list, an object directory, templates and the
 * store's hooks, so that the whole path runs on real objects. Other tests cover the model chosen
 * for an amount of money or a machine, and the pose at which an attack strikes.
 */
#include "client/session/WorldItemPicks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/core/GameState.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/model/pool/ModelNameTable.h"
#include "client/model/pool/ObjectDirectory.h"
#include "client/player/LockOnList.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/WorldItemPresence.h"
#include "client/xm/tests/XmSceneFixture.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/task/QnTask.h"
#include "tests/support/ObjectDataFiles.h"
#include "tests/support/SampleTableFiles.h"

namespace {

// Templates: the money template, a machine whose world model is the parked machine, and the two heaps of
// money and the parked machine as world models of the model list.
constexpr std::uint32_t kMoney = 500000, kMachine = 410001, kParkedMachine = 300002;
// These are the models chosen for 10 to 99 and for 100 to 9,999 pieces of money, so a test that
// places a heap has to use an amount from its range.
constexpr std::uint32_t kSmallHeap = 500001, kHeap = 500002;
constexpr std::uint32_t kOwnId = 0x11;

// The asset library's picking checker, a world-object directory in the game state whose pool knows the
// heaps and the parked machine, and the session's store calling the world-item routines.
class WorldItemPicksTest : public xmtest::XmSceneTest {
  protected:
    WorldItemPicksTest() {
        using xmtest::SquareFrame;
        // The chest frame lies 3 units along z from the body. The attack test counts on this
        // offset: an object placed at x = 10 gives a chest at (10, 0, 3).
        AddModel("resource/OBJECT/obj_0012/heap.DET",
                 {SquareFrame("root", -1), SquareFrame("HEAP", 0), SquareFrame("mainbody", 1, "gold"),
                  SquareFrame("chest", 2, "", 1.0f, {0, 0, 3})});
        // All three entries use the same model file, so the objects differ only in their template
        // id. The list must be in place before the name table loads it.
        files.AddFile(
            "resource/OBJECT/obj_0012/ItemData.elt",
            testsupport::WriteModelList({{kSmallHeap, u"coins", u"HEAP", u"heap.DET", u"heap.DET"},
                                         {kHeap, u"heap", u"HEAP", u"heap.DET", u"heap.DET"},
                                         {kParkedMachine, u"parked", u"HEAP", u"heap.DET", u"heap.DET"}}));
        ModelNameTable::Instance().LoadModelList(ModelNameTable::kModelListPath);
        GameState& state = *GetGameState();
        state.areaNumber = 1;
        state.worldOrigin = {0, 0, 0};
        WorldObjectDirectory(state) = std::make_unique<ObjectDirectory>();
        WorldObjectDirectory(state)->CreateOwners();

        session = GetClientSession();
        session->SetPlayer(kOwnId, 1);
        std::vector<MoneyTemplate> money(1);
        // The flag decides the target type: 0 gives the money type 4, while the machine row with 1
        // gives type 2.
        money[0].valueE = 0;  // no pick flag
        EXPECT_TRUE(LoadKindRows(session->Registry(), money, 50));
        std::vector<VehicleTemplate> machines(2);
        // Row 1 of kind 41 is template 410001. This field links the machine to its world model, so
        // its pick target is looked for on an object of template 300002 and not 410001.
        machines[1].value1 = kParkedMachine;
        machines[1].valueE = 1;
        EXPECT_TRUE(LoadKindRows(session->Registry(), machines, 41));
        // Connects the store to the pick routines. Without it, adding or removing an item would
        // change the store but no pick target.
        InstallSpaceItemHooks();
    }
    ~WorldItemPicksTest() override {
        DestroyClientSession();
        DestroyGameState();
        ModelNameTable::DestroyInstance();
    }

    static KQ_SpaceCoordItem Money(std::uint64_t id, std::int64_t amount) {
        KQ_SpaceCoordItem item;
        item.ItemID = id;
        item.TemplateID = kMoney;
        item.ItemCount = amount;
        item.Durability = 1;
        return item;
    }
    // Creates only the world object; the store learns nothing of it. An item finds its object by
    // id when it is registered, so a test must place the object before it adds the item.
    tagQNF_FRAME* Place(std::uint32_t model, std::uint64_t id) {
        tagQNF_FRAME* frame = nullptr;
        tagQNF_DRAWELEMENT* element = nullptr;
        EXPECT_TRUE(Directory().CreateObject(model, id, frame, element, 0)) << model;
        return frame;
    }
    void Add(const KQ_SpaceCoordItem& item) {
        Store().AddItem(0, 0, 0, SpaceItemStore::kNoActingPlayer, item, {});
    }

    ObjectDirectory& Directory() { return *WorldObjectDirectory(); }
    SpaceItemStore& Store() { return session->SpaceItems(); }
    CXmPickingChecker& Checker() { return *objects->PickingChecker(); }
    // The index is looked up again on each call. A change of the item makes a new target, so a
    // pointer taken earlier must not be used after an update or a removal.
    const CXmObjectData* PickOf(std::uint64_t id) {
        const std::optional<std::uint32_t> index = FindWorldItemPick(id);
        return index ? Checker().GetRegistObject(*index) : nullptr;
    }

    ClientSession* session = nullptr;
};

TEST_F(WorldItemPicksTest, MoneyIsShownByItsAmount) {
    // Both ends of each range are listed, so a limit that is off by one shows up. Zero, negative
    // amounts and amounts from 1,000,000,000 up have no model and give -1.
    const std::pair<std::int64_t, std::int32_t> cases[] = {
        {-5, -1},
        {0, -1},
        {1, 500000},
        {9, 500000},
        {10, 500001},
        {99, 500001},
        {100, 500002},
        {9'999, 500002},
        {10'000, 500003},
        {39'999, 500003},
        {40'000, 500004},
        {99'999'999, 500004},
        {100'000'000, 500005},
        {999'999'999, 500005},
        {1'000'000'000, -1},
    };
    for (const auto& [amount, model] : cases) EXPECT_EQ(GetMoneyModelTemplateId(amount), model) << amount;
    EXPECT_EQ(GetWorldItemModelId(Money(1, 100)), 500002);
}

TEST_F(WorldItemPicksTest, AnItemsPickTargetFollowsItThroughTheStore) {
    // The item added next has 99 pieces, the top of the small heap's range, so the object must be
    // the small heap.
    tagQNF_FRAME* coins = Place(kSmallHeap, 77);
    Add(Money(77, 99));
    const CXmObjectData* pick = PickOf(77);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->RootFrame(), coins);
    EXPECT_EQ(pick->TargetType(), 4u) << "a frame whose template has no pick flag";

    // The amount grows to 100: the target is made again on the new heap, and its old lock goes with the old.
    LockOnList& locks = GetLockOnList();
    // The lock on 78 is there for comparison: releasing the target of 77 must drop its own lock
    // and leave this one.
    locks = {LockOnEntry::OnObject(77, -1), LockOnEntry::OnObject(78, -1)};
    // The world object is exchanged before the store is updated, because the update looks for an
    // object of the new model. With 100 pieces that is the larger heap, which must already be
    // there under id 77.
    Directory().RemoveObject(kSmallHeap, 77);
    tagQNF_FRAME* heap = Place(kHeap, 77);
    Store().UpdateItem(SpaceItemStore::kNoActingPlayer, Money(77, 100));
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(*locks.front().ObjectId(), 78u);
    ASSERT_NE(PickOf(77), nullptr);
    EXPECT_EQ(PickOf(77)->RootFrame(), heap);
    // Still one target: the old registration was released and not left beside the new one.
    EXPECT_EQ(Checker().RegistCount(), 1u);

    // Released while nothing is locked on it; then registered again.
    locks.clear();
    Store().RemoveItem(0, 0, 0, SpaceItemStore::kNoActingPlayer, Money(77, 100));
    EXPECT_EQ(Checker().RegistCount(), 0u);
    EXPECT_FALSE(FindWorldItemPick(77));
    // Item 77 has no target any more at this point, so this release finds nothing, and the item
    // can still be registered again afterwards.
    UnregisterWorldItemPick(77);
    Add(Money(77, 100));
    EXPECT_NE(PickOf(77), nullptr);
    // The checker clearing everything releases the target too, and its identity with it.
    locks = {LockOnEntry::OnObject(77, -1)};
    // This clears the checker directly, without going through the store or the item routines. The
    // lock on 77 must vanish all the same, or it would point at a target that no longer exists.
    Checker().ClearAll();
    EXPECT_TRUE(locks.empty());
}

TEST_F(WorldItemPicksTest, ItemsWithoutAWorldObjectGetNoPickTarget) {
    Place(kHeap, 1);
    Place(kHeap, 2);
    // The result 0 means that nothing was registered. Objects 1 and 2 exist, so it is the amount
    // that rules them out; item 3 has a valid amount but no object.
    EXPECT_EQ(RegisterWorldItemPick(Money(1, 0)), 0) << "no heap for nothing";
    EXPECT_EQ(RegisterWorldItemPick(Money(2, 1'000'000'000)), 0) << "nor above the money limit";
    EXPECT_EQ(RegisterWorldItemPick(Money(3, 100)), 0) << "no object of that id";
    EXPECT_EQ(GetVehicleWorldModelId(300001), -1) << "not a machine kind";
    // The kind is right, but only rows 0 and 1 were loaded, so row 9 is not found.
    EXPECT_EQ(GetVehicleWorldModelId(410009), -1) << "no such machine";
    EXPECT_EQ(Checker().RegistCount(), 0u);
    // Item 1 has its object and now a valid amount of 100, so the missing directory is the only
    // reason left for the refusal.
    WorldObjectDirectory().reset();
    EXPECT_EQ(RegisterWorldItemPick(Money(1, 100)), 0) << "no world loaded";
}

TEST_F(WorldItemPicksTest, AMachineLeftInTheWorldIsPickedUntilItIsBoarded) {
    tagQNF_FRAME* parked = Place(kParkedMachine, 500);
    KQ_SpaceCoordItem machine;
    machine.ItemID = 500;
    machine.TemplateID = kMachine;
    machine.Durability = 0;  // standing empty
    PlayerObject own;
    own.playerId = static_cast<std::int32_t>(kOwnId);
    GetGameState()->SetOwnPlayer(&own);
    // The acting player is the own player, so adding the empty machine also stores its id, 500, in
    // the player's objectId.
    Store().AddItem(1, 0, 0, kOwnId, machine, {});
    EXPECT_EQ(own.objectId, 500u);
    ASSERT_NE(PickOf(500), nullptr);
    EXPECT_EQ(PickOf(500)->RootFrame(), parked) << "the machine's world model";
    EXPECT_EQ(PickOf(500)->TargetType(), 2u) << "the machine's pick flag is set";
    Store().RemoveItem(1, 0, 0, kOwnId, machine);
    EXPECT_FALSE(FindWorldItemPick(500));
    // The player is a local of this test, while the game state lives until the fixture is
    // destroyed. The pointer has to be taken back before the player goes out of scope.
    GetGameState()->SetOwnPlayer(nullptr);
}

TEST_F(WorldItemPicksTest, AnAttackStrikesTheItemsChestOrWhereTheItemLies) {
    Place(kHeap, 9);
    const tagQN_3DQST placed{{}, {1, 1, 1}, {10, 0, 0}};
    ASSERT_TRUE(Directory().SetTransform(kHeap, 9, &placed));
    // 500 pieces call for the heap model that was placed, so the pose is taken from the object's
    // chest frame.
    KQ_SpaceCoordItem item = Money(9, 500);
    const ItemTargetPose chest = AttackedItemPose(item);
    EXPECT_EQ(chest.pose.translation, (tagQN_3DVECTOR{10, 0, 3}));
    EXPECT_GT(chest.radius, 0.0f);

    item.ItemID = 10;  // no world object
    // Without an object the pose comes from the item's own data. Coordinates are divided by four,
    // so 400 becomes 100. The angle 0x4000 is a quarter of 0x10000, or 90 degrees, and the
    // quaternion's z is the sine of half of that, 0.7071.
    item.Coord.x = 400;
    item.Rotate.z = 0x4000;
    const ItemTargetPose lying = AttackedItemPose(item);
    EXPECT_EQ(lying.pose.translation, (tagQN_3DVECTOR{100, 0, 0}));
    EXPECT_NEAR(lying.pose.rotation.z, 0.7071f, 1e-3f) << "a quarter turn";
    EXPECT_EQ(lying.radius, 0.0f);
}

TEST_F(WorldItemPicksTest, AnAttackThatChangesAnItemRemakesItsPickTarget) {
    Place(kHeap, 9);
    Add(Money(9, 500));
    PlayerObject attacker;
    attacker.playerId = 40;
    tagQN_TCB tcb;
    // The attacker is reached in steps: the player list holds the link, the link its task, and the
    // task's work pointer leads to the player object.
    tcb.pWork = &attacker;
    PlayerLink link{.playerId = 40, .tcb = &tcb};
    GetGameState()->playerList.push_back(&link);
    GetLockOnList() = {LockOnEntry::OnObject(9, -1)};
    KQ_SpaceCoordItem destroyed = Money(9, 500);
    // Only the durability changes. The amount stays at 500, so the model stays the same too, and
    // the new target is made on the same heap.
    destroyed.Durability = 0;
    Store().UpdateItemWithAttack(SpaceItemStore::kAttackNotice3, 40, destroyed, 0xFFFF);
    EXPECT_EQ(attacker.attackTargetItem, 9u);
    EXPECT_EQ(attacker.status, PlayerObject::kAttack);
    EXPECT_TRUE(GetLockOnList().empty()) << "the old target was released";
    EXPECT_NE(PickOf(9), nullptr) << "and made again";
    // The list holds a pointer to a link that is local to this test, so it must be emptied before
    // the test returns.
    GetGameState()->playerList.clear();
}

}  // namespace
