/*
 * Runs the "ItemObject" task frame by frame and checks which model instances it places, where, and
 * which of them are queued for drawing. A test starts the task, makes instances in the directory's
 * pool under item ids, lists items with those ids in the session, and runs a frame with Step. The
 * item id is the sole link between a listed item and its instance. Results are read back from the
 * pose of the instance's frame and from the hierarchy's draw list. Start comes before Make,
 * because the task creates the pool when the directory lacks it.
 */
#include "client/npc/items/ItemObjectTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/model/pool/ModelInstancePool.h"
#include "client/model/pool/ObjectDirectory.h"
#include "client/npc/items/tests/ItemWorldFixture.h"
#include "client/xm/XmPicking.h"
#include "qn/hierarchy/QnFrame.h"

namespace {

using itemstest::ItemWorldTest;

// Templates of the model list: a crate (kind 30), a camp (kind 34) and the parked model of a broken
// machine; the machines 410001 (its broken model the parked one) and 410005 (no vehicle template).
constexpr std::uint32_t kCrate = 300001, kParked = 300002, kCamp = 340001;
constexpr std::uint32_t kMachine = 410001, kUnknownMachine = 410005;

void ExpectNear(const tagQN_3DVECTOR& got, const tagQN_3DVECTOR& expected, const char* what) {
    EXPECT_NEAR(got.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, expected.z, 1e-4f) << what;
}

// The "ItemObject" task over the session's space-item store; the directory's pool holds the models.
class ItemObjectTaskTest : public ItemWorldTest {
  protected:
    ItemObjectTaskTest() {
        AddModel("resource/OBJECT/obj_0012/crate.DET",
                 {xmtest::SquareFrame("root", -1), xmtest::SquareFrame("CRATE", 0),
                  xmtest::SquareFrame("body", 1, "wood")});
        LoadModelList({{kCrate, u"crate", u"CRATE", u"crate.DET", u"crate.DET"},
                       {kParked, u"parked", u"CRATE", u"crate.DET", u"crate.DET"},
                       {kCamp, u"camp", u"CRATE", u"crate.DET", u"crate.DET"}});
        // Rows count from template 410000: the first row has no broken model, the second gives
        // 410001 the parked one, and 410005 lies past the end, so it has no template.
        LoadVehicleTemplates({0, kParked});
    }

    void Start() { task = CreateItemObjectTask(); }
    // A pool instance of the model under the item id.
    tagQNF_FRAME* Make(std::uint32_t model, std::uint64_t id) {
        // The two pointers only satisfy CreateObject; the frame returned is the one the pool holds
        // under the id. The check is an EXPECT because a fatal ASSERT cannot be used in a function
        // that returns a value.
        tagQNF_FRAME* frame = nullptr;
        tagQNF_DRAWELEMENT* element = nullptr;
        EXPECT_TRUE(WorldObjectDirectory()->CreateObject(model, id, frame, element, 0)) << model;
        return WorldObjectDirectory()->Pool()->GetFrame(id);
    }
    // An item at local metres (x, y, z) turned by the server angle about z.
    static KQ_SpaceCoordItem Item(std::uint64_t id, std::uint32_t templateId, tagQN_3DVECTOR at,
                                  std::int16_t turn = 0, std::int32_t durability = 1) {
        KQ_SpaceCoordItem item;
        item.ItemID = id;
        item.TemplateID = templateId;
        // Server coordinates are whole quarter metres, so x = -5 is sent as -20 and y = 20 as 80.
        // The cast drops anything finer than 0.25 m, so test positions should be multiples of it.
        item.Coord.x = std::int32_t(at.x * 4);
        item.Coord.y = std::int32_t(at.y * 4);
        item.Coord.z = std::int32_t(at.z * 4);
        // Angles are 16-bit fractions of a full turn: 16384 of 65536 is a quarter turn.
        item.Rotate.z = turn;
        item.Durability = durability;
        return item;
    }
    void List(std::uint32_t scale, const std::vector<KQ_SpaceCoordItem>& items) {
        session.SpaceItems().UpdateScaleList(scale, 0, items, {});
    }
    // Whether the frame or a frame below it was queued for drawing in the last frame.
    bool Drawn(const tagQNF_FRAME* frame) const {
        // The queue may hold a child such as "body" rather than the instance's root, so the search
        // climbs from each queued frame through its parents. Step empties the queue before the
        // tasks run, so the answer covers the last frame alone.
        for (const tagQNF_FRAME* queued : hierarchy.DrawList())
            for (const tagQNF_FRAME* up = queued; up; up = up->parent)
                if (up == frame) return true;
        return false;
    }

    tagQN_TASK* task = nullptr;
};

TEST_F(ItemObjectTaskTest, ItemsArePlacedAndDrawnInTheFrameTheyAreListedAndTheQueuesAreEmptiedAfter) {
    Start();
    tagQNF_FRAME* crate = Make(kCrate, 1);
    ASSERT_NE(crate, nullptr);
    Step();
    EXPECT_FALSE(Drawn(crate)) << "empty lists place nothing";
    EXPECT_TRUE(hierarchy.DrawList().empty());

    List(2, {Item(1, kCrate, {5, 20, 0})});
    Step();
    EXPECT_TRUE(Drawn(crate)) << "placed, then drawn by the scene pass of the same frame";
    // The draw list read by Drawn is separate from the pool's queue of active instances. That
    // queue must be empty after the frame, or an item taken off the lists would still be placed in
    // the next one.
    EXPECT_EQ(WorldObjectDirectory()->Pool()->ActiveCount(), 0u) << "and the queue emptied after";
    ExpectNear(crate->pose.translation, {5, 20, 0}, "at its server position");
}

TEST_F(ItemObjectTaskTest, TheNearestListIsHiddenWhilePilotingAMachine) {
    Start();
    tagQNF_FRAME* near = Make(kCrate, 1);
    tagQNF_FRAME* far = Make(kCrate, 2);
    // Both crates are equally far from the origin, at x = -5 and x = 5, so what hides the first
    // can only be its list number, 0 against 1.
    List(0, {Item(1, kCrate, {-5, 20, 0})});
    List(1, {Item(2, kCrate, {5, 20, 0})});
    Step();
    EXPECT_TRUE(Drawn(near));
    EXPECT_TRUE(Drawn(far));

    // Nothing is listed again from here on, so hiding and showing must follow from the worn
    // machine, looked up anew in each frame.
    Wear(true);
    Step();
    EXPECT_FALSE(Drawn(near)) << "scale list 0 is not shown from the next frame";
    EXPECT_TRUE(Drawn(far));

    Wear(false);
    Step();
    EXPECT_TRUE(Drawn(near)) << "back after leaving the machine";
    EXPECT_TRUE(Drawn(far));
}

TEST_F(ItemObjectTaskTest, ACampIsTiltedOntoTheSlopeUnderItsCentreAndOtherItemsKeepTheServersTurn) {
    constexpr float kSlope = 0.1f;
    // At x = 10 the ground is 1 m high and at x = -10 it is -1 m. Both items are listed at 50 m,
    // so a correct height can only have come from the ground.
    ground = [](float x, float) { return kSlope * x; };
    const tagQN_3DVECTOR slopeNormal =
        tagQN_3DVECTOR{-kSlope, 0.0f, 1.0f} * (1.0f / std::sqrt(1.0f + kSlope * kSlope));
    SetGroundNormalSource([&](float, float) { return slopeNormal; });
    Start();
    tagQNF_FRAME* camp = Make(kCamp, 1);
    tagQNF_FRAME* crate = Make(kCrate, 2);
    // A quarter turn about z.
    List(2, {Item(1, kCamp, {10, 20, 50}, 16384), Item(2, kCrate, {-10, 20, 50}, 16384)});
    Step();

    EXPECT_NEAR(camp->pose.translation.z, 1.0f, 1e-4f) << "on the ground below its centre";
    EXPECT_NEAR(crate->pose.translation.z, -1.0f, 1e-4f);
    // The order of the two rotations matters. The normal is about (-0.0995, 0, 0.995); if the tilt
    // were applied before the quarter turn, the turn would carry it along and up would end near
    // (0, -0.0995, 0.995).
    ExpectNear(camp->pose.rotation.Rotate({0, 0, 1}), slopeNormal, "the camp's up is the ground normal");
    // Turned first (x onto y), then tilted about y, which y keeps.
    ExpectNear(camp->pose.rotation.Rotate({1, 0, 0}), {0, 1, 0}, "the tilt comes after the server's turn");
    ExpectNear(crate->pose.rotation.Rotate({0, 0, 1}), {0, 0, 1}, "the crate stays upright");
    ExpectNear(crate->pose.rotation.Rotate({1, 0, 0}), {0, 1, 0}, "turned as the server says");
}

TEST_F(ItemObjectTaskTest, ABrokenMachineShowsItsTemplatesBrokenModelAndOneWithoutTemplateIsSkipped) {
    Start();
    tagQNF_FRAME* parked = Make(kParked, 7);
    // An instance under the id of the machine without a template: it must not be placed for it.
    tagQNF_FRAME* bystander = Make(kCrate, 8);
    struct Case {
        std::uint32_t machine;
        std::int32_t durability;
        bool parkedDrawn, bystanderDrawn;
    };
    const Case cases[] = {
        {kMachine, 0, true, false}, {kMachine, 5, false, false}, {kUnknownMachine, 0, false, false}};
    for (const Case& c : cases) {
        // Instance 7 is made from the model that the template of 410001 names as broken, while the
        // item itself carries the machine's template id. At durability 0 the machine is broken and
        // the instance shows; at 5 it stays hidden.
        List(2, {Item(c.machine == kMachine ? 7 : 8, c.machine, {0, 20, 0}, 0, c.durability)});
        Step();
        EXPECT_EQ(Drawn(parked), c.parkedDrawn) << c.machine << " durability " << c.durability;
        EXPECT_EQ(Drawn(bystander), c.bystanderDrawn) << c.machine << " durability " << c.durability;
    }
}

TEST_F(ItemObjectTaskTest, InSpaceTheServersHeightStandsAndNoGroundIsSampled) {
    int samples = 0;
    ground = [&](float, float) {
        ++samples;
        return 7.0f;
    };
    Start();
    tagQNF_FRAME* crate = Make(kCrate, 1);
    List(2, {Item(1, kCrate, {0, 20, 30})});
    Step();
    EXPECT_NEAR(crate->pose.translation.z, 7.0f, 1e-4f) << "a ground area samples the ground";
    // A count above zero proves that the sampler is really reached, which gives the later count of
    // zero its meaning.
    EXPECT_GT(samples, 0);

    // The item is not listed again after the change to a space area. Its listed height of 30 must
    // therefore have survived the earlier frame, which put the model at 7 without touching the
    // list.
    GetGameState()->areaNumber = 42;
    samples = 0;
    Step();
    EXPECT_NEAR(crate->pose.translation.z, 30.0f, 1e-4f);
    EXPECT_EQ(samples, 0);
}

TEST_F(ItemObjectTaskTest, TheTaskKeepsAnExistingDirectoryMakesItsMissingStoresAndFreesItAtItsEnd) {
    std::unique_ptr<ObjectDirectory>& held = WorldObjectDirectory();
    // A bare directory without stores takes the place of the current one, so every store found
    // after Start was made by the task.
    held = std::make_unique<ObjectDirectory>();
    const ObjectDirectory* before = held.get();
    Start();
    EXPECT_EQ(held.get(), before) << "kept";
    ASSERT_NE(held->Pool(), nullptr);
    EXPECT_NE(held->ItemModels(), nullptr);
    EXPECT_NE(held->Npcs(), nullptr);

    // The draw TCBs do nothing while there is no directory.
    std::unique_ptr<ObjectDirectory> away = std::move(held);
    // This frame runs with the task alive and the directory moved out; it passes if the TCBs
    // notice the null pointer and return.
    Step();
    held = std::move(away);

    // A second task finds every store there and changes none.
    const ModelInstancePool* pool = held->Pool();
    tagQN_TASK* second = CreateItemObjectTask();
    EXPECT_EQ(held->Pool(), pool);
    // The directory belongs to the global holder and not to one task, so the end of the second
    // task frees it even though the first is still running.
    scheduler.DeleteTask(second);
    EXPECT_EQ(held, nullptr) << "the task's end frees the directory";
    scheduler.DeleteTask(task);
    EXPECT_EQ(held, nullptr) << "a task ending without a directory changes nothing";
}

TEST_F(ItemObjectTaskTest, AResetEmptiesThePoolEndsTheSetPiecesAndPlacingGoesOn) {
    // The game state keeps a plain pointer to the fixture's player, which is why the test takes it
    // back at its end.
    GetGameState()->SetOwnPlayer(&own);
    Start();
    Make(kCrate, 1);
    List(2, {Item(1, kCrate, {0, 20, 0})});
    Step();
    Step();
    EXPECT_EQ(ListedSerials(), std::vector<std::int32_t>{5}) << "area 1's set piece loaded";

    CXmPickingChecker& picks = *objects->PickingChecker();
    tagQNF_FRAME* marker = WorldObjectDirectory()->Pool()->GetFrame(1);
    // One frame is registered under three types, so the count of 1 after the reset shows that
    // targets are dropped by type and not by frame.
    picks.RegistFrameObject(marker, 2, 0);
    picks.RegistFrameObject(marker, 4, 0);
    picks.RegistFrameObject(marker, 64, 0);
    ResetItemObjects(task);
    EXPECT_EQ(picks.RegistCount(), 1u) << "the world items' pick types 2 and 4 went, the NPCs' stayed";
    EXPECT_TRUE(ListedSerials().empty()) << "its TCB ended and unloaded it";
    EXPECT_EQ(WorldObjectDirectory()->Pool()->GetFrame(1), nullptr) << "the pool is empty";
    // The reset emptied the pool but not the session's lists. Item 1 is still listed, so a new
    // instance under its id is enough to have it placed in the next frame.
    tagQNF_FRAME* again = Make(kCrate, 1);
    Step();
    EXPECT_TRUE(Drawn(again)) << "placing and drawing start afresh at once";
    Step();
    EXPECT_TRUE(ListedSerials().empty()) << "the set pieces are the scene's to make again";
    // The reset ended the set pieces' TCBs, and the two frames above showed that they do not come
    // back by themselves; this call makes them again.
    CreateBackObjects(task);
    Step();
    Step();
    EXPECT_EQ(ListedSerials(), std::vector<std::int32_t>{5});
    GetGameState()->SetOwnPlayer(nullptr);
}

}  // namespace
