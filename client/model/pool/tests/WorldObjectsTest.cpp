/*
 * Tests the instance pool, the item models and the directory that chooses between them, using
 * small models, lists and link files built in memory. The first tests call the pool and the item
 * models directly to pin down anchoring, culling, motions and removal. The last one goes through
 * the directory and follows objects from creation over placing, drawing and reset to removal. The
 * area number in the game state is shared input: the fixture sets a ground area, and a test that
 * needs space changes it before making its item.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/AttachedPart.h"
#include "client/model/pool/ItemModelManager.h"
#include "client/model/pool/ModelInstancePool.h"
#include "client/model/pool/ModelNameTable.h"
#include "client/model/pool/ObjectDirectory.h"
#include "client/model/tests/ModelFixture.h"
#include "client/xm/Xm3DObject.h"
#include "qn/formats/AnimationFile.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/ObjectDataFiles.h"

namespace {

// Template ids: kind 30 objects of the model list (a tree standing on its ground centre, a bush without
// one), a kind 24 space item without wear data, kind 28 items (a lamp model set, one only in the model
// list, one with neither), kind 36 a weapon part item, kind 40 vehicles (with and without a link).
constexpr uint32_t kTree = 300001, kBush = 300002, kSpaceItem = 240001;
constexpr uint32_t kLamp = 280001, kListedItem = 280002, kUnknownItem = 280003, kGunItem = 360001;
constexpr uint32_t kVehicle = 400001, kUnlinkedVehicle = 400002;

// Elements 3, 7 and 11 end the first three rows of the 4x4 local matrix, where the translation is
// kept; the world matrix is read the same way below, as m[0][3].
QnModelFrame At(QnModelFrame frame, tagQN_3DVECTOR at) {
    frame.local[3] = at.x;
    frame.local[7] = at.y;
    frame.local[11] = at.z;
    return frame;
}

class WorldObjectsTest : public modeltest::ModelTest {
  protected:
    // The order counts: files are added before the model list and the object data are loaded from
    // them, and the owners are made last, when both are ready.
    WorldObjectsTest() {
        // The second argument is the parent's index in this list, -1 for none: leaf and
        // GROUNDCENTER both hang below trunk, which is number 2. The centre lies 2 units up, which
        // gives the -2 the pool test expects.
        AddModel(
            "resource/OBJECT/obj_0012/tree.DET",
            {xmtest::SquareFrame("root", -1), xmtest::SquareFrame("TREE", 0), xmtest::SquareFrame("trunk", 1),
             xmtest::SquareFrame("leaf", 2, "leaf"), At(xmtest::SquareFrame("GROUNDCENTER", 2), {0, 0, 2})});
        AddModel("resource/OBJECT/obj_0012/bush.DET",
                 {xmtest::SquareFrame("root", -1), xmtest::SquareFrame("BUSH", 0),
                  xmtest::SquareFrame("twig", 1, "twig")});
        // The lamp and the unknown item are left out on purpose: the first has a model set
        // instead, and the second has to fail in both places.
        files.AddFile(
            "resource/OBJECT/obj_0012/ItemData.elt",
            testsupport::WriteModelList({{kTree, u"tree", u"TREE", u"tree.DET", u"tree.DET"},
                                         {kBush, u"bush", u"BUSH", u"bush.DET", u"bush.DET"},
                                         {kSpaceItem, u"buoy", u"BUSH", u"bush.DET", u"bush.DET"},
                                         {kListedItem, u"crate", u"BUSH", u"bush.DET", u"bush.DET"}}));
        ModelNameTable::Instance().LoadModelList(ModelNameTable::kModelListPath);

        QnModelFrame glow = xmtest::SquareFrame("glow", 0, "lamp_volumeLight_a");
        // Removing a frame once for each matching material would take a second frame with it, and
        // the doubled mesh would show that.
        glow.meshes.push_back(glow.meshes.front());  // two volume-light materials in one frame
        AddModel("resource/OBJECT/lamp.DET",
                 {xmtest::SquareFrame("root", -1), glow, xmtest::SquareFrame("lens", 0, "lens_LOF"),
                  xmtest::SquareFrame("body", 0, "metal")});
        testsupport::ModelSetFixture lamp = Machine();
        lamp.modelFile = u"lamp.DET";
        lamp.partFile = u"lamp.bin";
        // Motions 5 and 162, the ones an item model starts.
        testsupport::PartFileFixture motions;
        // An entry's index is its motion number, so 163 entries are needed to reach motion 162;
        // the others stay unnamed.
        motions.entries.resize(163);
        motions.entries[5].name = motions.entries[162].name = u"stand.AET";
        files.AddFile("resource/OBJECT/lamp.bin", testsupport::WritePartFile(motions));
        files.AddFile("resource/MOTION/stand.AET", WriteAnimationFile({.length = 10, .tracks = {}}));
        files.AddFile("resource/OBJECT/lamp.set", testsupport::WriteModelSet(lamp));
        files.AddFile("resource/OBJECT/machine.set", testsupport::WriteModelSet(Machine()));
        files.AddFile(
            "resource/OBJECT/IDLink.bin",
            testsupport::WriteIdLinkFile({{.modelId = kLamp, .name = u"resource/OBJECT/lamp.set"},
                                          {.modelId = kGunItem, .name = u"", .category = 0},
                                          {.modelId = kVehicle, .name = u"resource/OBJECT/machine.set"}}));
        // The gun's id link names no model set, so its model has to come from this link's weapon
        // number.
        files.AddFile("resource/OBJECT/OBJ_0007/WeaponLink.bin",
                      testsupport::WriteLinkFile({{kGunItem, {{1, modeltest::kGun}}}}));
        // An ASSERT cannot be used in a constructor, since it returns from the function on
        // failure; EXPECT reports and goes on.
        EXPECT_TRUE(objects.Load());
        // The area decides which motion an item starts and whether it is anchored, so it must be
        // set before a test makes one.
        GetGameState()->areaNumber = 1;  // a ground area
        directory.CreateOwners();
    }
    ~WorldObjectsTest() override {
        // Assigning an empty directory frees the owners and what they made now, before the name
        // table and the base fixture go.
        directory = ObjectDirectory();
        ModelNameTable::DestroyInstance();
    }
    ModelInstancePool& Pool() { return *directory.Pool(); }
    ItemModelManager& Items() { return *directory.ItemModels(); }

    ObjectDirectory directory;
};

// Follows single instances through creation, placing and removal. The tree has a ground centre and
// the bush has none, so the same placement has to give different poses.
TEST_F(WorldObjectsTest, PoolInstancesStandOnTheirGroundCentreAndOneIdMakesOneInstance) {
    tagQNF_FRAME* tree = Pool().CreateInstance(kTree, 1, 0);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->name, "trunk") << "the acquired frame's geometry child";
    ASSERT_NE(tree->firstChild, nullptr);
    EXPECT_EQ(tree->firstChild->name, "leaf") << "with its first child's subtree";
    EXPECT_EQ(Pool().CreateInstance(kTree, 1, 0), nullptr) << "the id is taken";
    EXPECT_EQ(Pool().GetFrame(1), tree);
    EXPECT_EQ(Pool().CreateInstance(kBush, 2, 2), nullptr) << "no model for variant 2";
    // The tree's template is the one counted; the refused bush must not have left a second.
    EXPECT_EQ(Pool().TemplateCount(), 1u) << "nothing cached for a failed build";

    // The parts are rotation, scale and translation, with the rotation left at its default.
    const tagQN_3DQST placed{{}, {1, 1, 1}, {10, 0, 0}};
    ASSERT_TRUE(Pool().SetTransform(1, &placed));
    // The anchor's inverse moves by (0, 0, -2), and added to the point (10, 0, 0) that gives (10,
    // 0, -2).
    EXPECT_EQ(tree->pose.translation, (tagQN_3DVECTOR{10, 0, -2})) << "the ground centre on the point";
    ASSERT_TRUE(Pool().SetTransform(1, nullptr));
    EXPECT_EQ(tree->pose.translation, (tagQN_3DVECTOR{0, 0, -2})) << "the inverse of the anchor";

    // Variant 1 takes the space model, which the list gives as the same bush file.
    tagQNF_FRAME* bush = Pool().CreateInstance(kBush, 3, 1);
    ASSERT_TRUE(Pool().SetTransform(3, &placed));
    EXPECT_EQ(bush->pose.translation, placed.translation) << "no ground centre";
    EXPECT_NE(Pool().CreateInstance(kSpaceItem, 4, 0), nullptr) << "no wear data: the model list";
    EXPECT_FALSE(Pool().SetTransform(99, &placed));
    EXPECT_TRUE(Pool().Remove(3));
    EXPECT_FALSE(Pool().Remove(3));
}

// Separates the two steps that keep an instance from being drawn: placing decides what is active,
// and the culling pass decides which active trees reach the draw list.
TEST_F(WorldObjectsTest, OnlyPlacedInstancesInViewAreQueuedAndNeverDrawnOnesNeverAre) {
    tagQNF_FRAME* seen = Pool().CreateInstance(kTree, 1, 0);
    tagQNF_FRAME* behind = Pool().CreateInstance(kTree, 2, 0);
    tagQNF_FRAME* hidden = Pool().CreateInstance(kTree, 3, 0);
    Pool().CreateInstance(kTree, 4, 0);  // never placed
    // Set before the placing, because the active count is checked ahead of the culling pass and
    // must already leave this one out.
    hidden->flags |= kQnFrameNeverDrawn;
    // The view takes in the origin but not a point 400 units along negative y.
    const tagQN_3DQST front{{}, {1, 1, 1}, {0, 0, 0}}, back{{}, {1, 1, 1}, {0, -400, 0}};
    Pool().SetTransform(1, &front);
    Pool().SetTransform(2, &back);
    Pool().SetTransform(3, &front);
    // Ids 1 and 2 count. Number 2 is out of view but still active, as the pool culls later; 3 is
    // flagged and 4 was never placed.
    EXPECT_EQ(Pool().ActiveCount(), 2u);
    // Empties the draw list, so what is found in it afterwards comes from the pool's pass alone.
    hierarchy.FlushRendering(0, 0, 0);
    Pool().UpdateAndCullAll();
    const std::vector<tagQNF_FRAME*>& queued = hierarchy.DrawList();
    // The child is looked for rather than the root, which shows that the pass also went down the
    // tree.
    EXPECT_NE(std::find(queued.begin(), queued.end(), seen->firstChild), queued.end()) << "the leaf below";
    EXPECT_EQ(std::find(queued.begin(), queued.end(), behind->firstChild), queued.end())
        << "a culled root hides its tree";
    EXPECT_EQ(std::find(queued.begin(), queued.end(), hidden->firstChild), queued.end()) << "never drawn";
    Pool().ShiftAll({1, 0, 0});
    // The tree stood at x = 0, so the shift by 1 shows directly in its world matrix, with no
    // further placing.
    EXPECT_FLOAT_EQ(seen->world.m[0][3], 1.0f) << "moved with the origin";
    Pool().ClearActive();
    EXPECT_EQ(Pool().ActiveCount(), 0u);
}

// Makes the same lamp once in a ground area and once in space to show what the area changes, then
// checks culling and removal on the two.
TEST_F(WorldObjectsTest, ItemModelsAreLitAnchoredAndStartTheirAreasMotion) {
    tagQNF_DRAWELEMENT* lamp = Items().CreateItemModel(1, kLamp);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->FindFrame("glow"), nullptr) << "the volume light's frame goes, once";
    // Root, glow, lens and body went in; losing glow leaves three.
    EXPECT_EQ(lamp->frames.size(), 3u);
    EXPECT_NE(lamp->FindFrame("lens"), nullptr);
    EXPECT_NE(lamp->FindFrame("body"), nullptr) << "the frame after it moved into its place";
    EXPECT_EQ(lamp->FindFrame("lens")->meshes[0].attributes[0].stateBlock, nullptr)
        << "no state block of its own: left as it is";
    const ModelObject& model = *Items().FindRecord(1)->model;
    // The motion is looked for in the last slot: 162 on the ground, and 5 for the lamp made in
    // space below.
    EXPECT_EQ(model.GetPlayingMotion(model.GetMotionSlotCount() - 1), 162);
    EXPECT_EQ(Items().CreateItemModel(1, kLamp), nullptr) << "the id is taken";
    EXPECT_EQ(Items().CreateItemModel(2, kUnknownItem), nullptr) << "no id link";

    // Takes effect for items made from here on; lamp 1 keeps what it started with.
    GetGameState()->areaNumber = GameState::kFirstSpaceArea;
    tagQNF_DRAWELEMENT* spaceLamp = Items().CreateItemModel(3, kLamp);
    ASSERT_NE(spaceLamp, nullptr);
    const ModelObject& spaceModel = *Items().FindRecord(3)->model;
    EXPECT_EQ(spaceModel.GetPlayingMotion(spaceModel.GetMotionSlotCount() - 1), 5);
    EXPECT_EQ(spaceLamp->root->pose.translation.z, 0.0f) << "no anchoring in space";

    tagQNF_DRAWELEMENT* gun = Items().CreateItemModel(4, kGunItem);
    ASSERT_NE(gun, nullptr) << "a weapon part of the link's first pair";
    // The link file pairs slot value 1 with the gun, and the part has to carry the second number
    // of that pair.
    EXPECT_EQ(Items().FindRecord(4)->part->GetWeaponNumber(), modeltest::kGun);

    const tagQN_3DQST front{{}, {1, 1, 1}, {0, 0, 0}}, back{{}, {1, 1, 1}, {0, -400, 0}};
    ASSERT_TRUE(Items().SetTransform(1, front));
    ASSERT_TRUE(Items().SetTransform(3, back));
    // Item models are culled as they are placed, so the count is right without a render call,
    // unlike the pool's active count.
    EXPECT_EQ(Items().VisibleCount(), 1u) << "out of view: not drawn";
    EXPECT_EQ(Items().FindRecord(3)->object->transform.translation, (tagQN_3DVECTOR{}))
        << "its transform kept";
    EXPECT_TRUE(Items().RemoveItemModel(1));
    // Otherwise the list would still lead to a model that is gone.
    EXPECT_EQ(Items().VisibleCount(), 0u) << "a removed model leaves the visible list";
    EXPECT_FALSE(Items().RemoveItemModel(1));
    EXPECT_FALSE(Items().SetTransform(1, front));
}

// Creates one object for each route and outcome, then carries three of them through placing,
// locking, drawing, reset and removal.
TEST_F(WorldObjectsTest, TheDirectoryRoutesByKindAndDrawsWhatWasPlacedSinceTheReset) {
    struct Case {
        uint32_t templateId;
        // The last two flags tell which output is filled: a frame means the pool made the object,
        // a draw element the item models.
        bool made, frame, element;
    } const cases[] = {
        {kTree, true, true, false},       {kLamp, true, false, true},
        {kListedItem, true, true, false}, {kUnknownItem, false, false, false},
        {kVehicle, true, false, true},    {kUnlinkedVehicle, false, false, false},
        {5, false, false, false},  // an NPC this version does not make
    };
    uint64_t id = 10;
    for (const Case& c : cases) {
        tagQNF_FRAME* frame = nullptr;
        tagQNF_DRAWELEMENT* element = nullptr;
        EXPECT_EQ(directory.CreateObject(c.templateId, ++id, frame, element, 0), c.made) << c.templateId;
        EXPECT_EQ(frame != nullptr, c.frame) << c.templateId;
        EXPECT_EQ(element != nullptr, c.element) << c.templateId;
        // The pointers still hold what CreateObject gave, so this also checks that the lookup sets
        // both outputs itself.
        EXPECT_EQ(directory.GetDrawElement(c.templateId, id, frame, element), c.made) << c.templateId;
        EXPECT_EQ(frame != nullptr, c.frame) << c.templateId;
    }
    // The counter starts at 10 and is raised before use, so the first case got 11. These numbers
    // follow the order of the table, and the crate comes third; reordering the cases would break
    // them.
    const uint64_t tree = 11, lamp = 12, listed = 13;
    hierarchy.FlushRendering(0, 0, 0);
    ASSERT_TRUE(directory.SetTransform(kTree, tree, nullptr));
    ASSERT_TRUE(directory.SetTransform(kLamp, lamp, nullptr));
    // The crate lives in the pool and has no item model, so this shows that a lock goes by the id
    // alone.
    directory.LockItemTransform(listed);
    EXPECT_TRUE(directory.SetTransform(kListedItem, listed, nullptr)) << "locked: true";
    // Only the tree is active: the locked crate was answered for by the item models.
    EXPECT_EQ(Pool().ActiveCount(), 1u) << "and the pool is not asked";
    directory.RenderAll();
    EXPECT_FALSE(hierarchy.DrawList().empty());
    directory.ResetFrame();
    hierarchy.FlushRendering(0, 0, 0);
    directory.RenderAll();
    EXPECT_TRUE(hierarchy.DrawList().empty()) << "nothing placed since the reset";
    EXPECT_TRUE(directory.SetTransform(kListedItem, listed, nullptr)) << "the lock ends with the frame";
    // The reset took the tree off the list, so the one counted now is the crate.
    EXPECT_EQ(Pool().ActiveCount(), 1u);

    EXPECT_TRUE(directory.RemoveObject(kListedItem, listed)) << "through the pool";
    EXPECT_TRUE(directory.RemoveObject(kLamp, lamp));
    EXPECT_FALSE(directory.RemoveObject(kLamp, lamp));
    EXPECT_TRUE(directory.ClearPool());
    // The owners are still there, so the false comes from the emptied pool and not from the owner
    // check.
    EXPECT_FALSE(directory.SetTransform(kTree, tree, nullptr));

    // Never given owners, so each call has to stop at its check before it uses a null pointer.
    ObjectDirectory empty;
    tagQNF_FRAME* frame = nullptr;
    tagQNF_DRAWELEMENT* element = nullptr;
    EXPECT_FALSE(empty.CreateObject(kTree, 1, frame, element, 0)) << "no owners yet";
    EXPECT_FALSE(empty.SetTransform(kTree, 1, nullptr));
    EXPECT_FALSE(empty.ClearPool());
}

}  // namespace
