/*
 * Checks a model object against generated files: what a load accepts or refuses, where the model
 * and its parts stand after an update, and which item a hand ends up with. Data goes from a model
 * set fixture through Load into the model. Items are then assigned to entries of the equipment
 * set, given a kind, and brought into a hand by EquipHand, which works from the current entry.
 * Entry, hand and slot are separate numbers: hand 0 uses slot 2 and hand 1 slot 3, while slots 0
 * and 1 hold stowed parts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/model/ModelFrames.h"
#include "client/model/ModelObject.h"
#include "client/model/SubObjectSet.h"
#include "client/model/TransformAnimation.h"
#include "client/model/tests/ModelFixture.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmPartsLink.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "tests/support/ObjectDataFiles.h"

namespace {

using modeltest::FrameId;
using modeltest::kBlade;
using modeltest::kCannon;
using modeltest::kGun;
using modeltest::kNoKindItem;
using modeltest::ModelTest;

TEST_F(ModelTest, AModelSetLoadsWithItsUnitsAndTwoEmptyHands) {
    ASSERT_EQ(Load(Machine()), 1);
    EXPECT_TRUE(model->Loaded());
    EXPECT_EQ(model->ModelName(), u"machine");
    EXPECT_EQ(model->Hands().size(), 2u);
    for (const HandEntry& hand : model->Hands()) {
        EXPECT_EQ(hand.slot, -1);
        EXPECT_EQ(hand.itemId, -1);
    }
    // The file's units differ from the model's: 90 degrees becomes 1.5708 radians, and 36 km/h
    // divided by 3.6 becomes 10 m/s.
    EXPECT_NEAR(model->GetTurnRate(), 3.14159265f / 2, 1e-6f) << "P9 in radians";
    EXPECT_NEAR(model->MovementParameters()[1], 10.0f, 1e-5f) << "36 km/h in m/s";
    EXPECT_NE(model->GetMotionSEManager(), nullptr) << "an empty list makes an empty manager";
    ASSERT_NE(model->GetTransformAnimation(), nullptr);
    EXPECT_EQ(model->GetTransformAnimation()->EmitterValue(), 0.125f);
    EXPECT_EQ(model->GetTransformAnimation()->Offset(), (tagQN_3DVECTOR{0, 0, 7}));
    const ModelAttachPoint& muzzle = model->AttachPoints()[0];
    ASSERT_NE(muzzle.frame, nullptr);
    EXPECT_EQ(muzzle.idHigh, 1);
    EXPECT_EQ(muzzle.idLow, 7);
    // An unknown frame name does not fail the load. The point is left with a null frame and zero
    // ids, so code that reads AttachPoints has to test the frame first.
    EXPECT_EQ(model->AttachPoints()[3].frame, nullptr) << "a name the model lacks";
    EXPECT_EQ(model->AttachPoints()[3].idHigh, 0);
    EXPECT_EQ(model->Slots()[2].frame->name, "hand0");
    EXPECT_EQ(Equipment().Count(), 4u);
    // Entry 0 is current straight after a load, so a test can fill entry 0 and equip hand 0
    // without calling Select.
    EXPECT_EQ(Equipment().currentEntry, 0);
    EXPECT_EQ(Equipment().owner, model.get());
    EXPECT_EQ(model->Get3DObject()->Owner(), model.get());

    // An older version is refused before anything is cleared.
    testsupport::ModelSetFixture older = Machine();
    older.version = u"VER01.01";
    EXPECT_EQ(Load(older), 0);
    EXPECT_TRUE(model->Loaded());
}

TEST_F(ModelTest, ModelSetStringsAreCheckedAgainstTheirFields) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; they get
        // the set to spoil as an argument.
        void (*change)(testsupport::ModelSetFixture&);
    };
    // A name of exactly 32 letters is already refused, so 31 is the most that can fit. The part
    // file name of 112 letters is below 128 by itself; that case counts the whole path, folder
    // included.
    const Case cases[] = {
        {"no model file", [](testsupport::ModelSetFixture& s) { s.modelFile.clear(); }},
        {"no part file", [](testsupport::ModelSetFixture& s) { s.partFile.clear(); }},
        {"no key file", [](testsupport::ModelSetFixture& s) { s.keyFile.clear(); }},
        {"a model name beyond its 32 units",
         [](testsupport::ModelSetFixture& s) { s.name.assign(32, u'n'); }},
        {"an attach name beyond its 32 units",
         [](testsupport::ModelSetFixture& s) { s.attachPoints[0].name.assign(32, u'n'); }},
        {"an optional string above 128",
         [](testsupport::ModelSetFixture& s) { s.soundList.assign(129, u's'); }},
        {"a part file path beyond 128 units",
         [](testsupport::ModelSetFixture& s) { s.partFile = std::u16string(112, u'p'); }},
        {"a model file out of the object folder",
         [](testsupport::ModelSetFixture& s) { s.modelFile = u"../x.DET"; }},
        {"a missing part file", [](testsupport::ModelSetFixture& s) { s.partFile = u"none.bin"; }},
    };
    for (const Case& c : cases) {
        // A fresh set for each case keeps one fault from hiding the next. The model itself is
        // shared, so the cases also show that a failed load does not block later ones.
        testsupport::ModelSetFixture set = Machine();
        c.change(set);
        EXPECT_EQ(Load(set), 0) << c.what;
    }
    std::vector<uint8_t> bytes = testsupport::WriteModelSet(Machine());
    // Two bytes less leave the last value of the file incomplete, while all that comes before it
    // still reads normally.
    bytes.resize(bytes.size() - 2);
    files.AddFile("resource/OBJECT/short.set", bytes);
    EXPECT_EQ(model->LoadModelSet(u"resource/OBJECT/short.set"), 0) << "a short file";
    EXPECT_EQ(Load(Machine()), 1) << "the model loads again after the failures";
}

// The sphere must not depend on placement: it is taken once with the identity and once after a
// turn of 1.2 radians and a move of several hundred units, and both have to agree.
TEST_F(ModelTest, TheCurrentSphereIsInTheModelsOwnAxesWhereverTheModelWasPlaced) {
    tagQN_3DSPHERE sphere;
    EXPECT_FALSE(model->GetCurrentBoundingSphere(sphere)) << "no element before the model set";
    ASSERT_EQ(Load(Machine()), 1);
    model->Update(tagQN_3DQST{});
    // This has to be a copy, not a reference, because the next Update may change the element's
    // bounds. With the identity placement, world axes and the model's own axes are the same.
    const tagQN_3DSPHERE atOrigin = model->GetCurrentDET()->bounds;
    tagQN_3DQST placed;
    placed.rotation = tagQN_QUATERNION::FromEuler({0, 0, 1.2f});
    placed.translation = {300, -40, 12};
    model->Update(placed);
    ASSERT_TRUE(model->GetCurrentBoundingSphere(sphere));
    EXPECT_NEAR(sphere.centre.x, atOrigin.centre.x, 1e-3f);
    EXPECT_NEAR(sphere.centre.y, atOrigin.centre.y, 1e-3f);
    EXPECT_NEAR(sphere.centre.z, atOrigin.centre.z, 1e-3f);
    EXPECT_NEAR(sphere.radius, atOrigin.radius, 1e-3f);
}

// The render mode reaches further than the model's own drawing: the part in the hand, the
// transform animation and the attach point queries follow it too. The test goes from shown to
// hidden and back, with an Update after each change before anything is checked.
TEST_F(ModelTest, RenderModeZeroHidesTheModelAndItsPartsAndStopsTheKeys) {
    ASSERT_EQ(Load(Machine()), 1);
    ASSERT_EQ(Equipment().AssignItem(0, kGun), 1);
    Equipment().SetKind(0, 1);
    ASSERT_EQ(model->EquipHand(0), 1);
    AttachedPart* gun = model->GetActiveAttachedPart();
    ASSERT_NE(gun, nullptr);
    const tagQN_3DQST placed;
    model->Update(placed);
    EXPECT_TRUE(gun->GetCurrentDET()->root->Drawable());
    EXPECT_EQ(gun->Get3DObject()->transform.translation,
              FrameWorldTransform(model->Slots()[2].frame).translation)
        << "the grip on the hand";
    EXPECT_EQ(model->GetTransformAnimation()->Enabled(), 1);
    tagQN_3DQST out;
    EXPECT_EQ(model->GetAttachPointTransform(0, out), 1);
    EXPECT_EQ(model->GetAttachPointTransform(3, out), 0) << "an attach point without a frame";

    model->SetRenderMode(0);
    model->Update(placed);
    EXPECT_FALSE(model->GetCurrentDET()->root->flags & 0x2);
    EXPECT_FALSE(gun->GetCurrentDET()->root->Drawable());
    EXPECT_EQ(model->GetTransformAnimation()->Enabled(), 0);
    EXPECT_EQ(model->GetAttachPointTransform(0, out), 0) << "the root frame's while hidden";
    // Clears the draw list first, so that anything found in it after Render must have been added
    // by Render.
    hierarchy.FlushRendering(0, 0, 0);
    model->Render();
    EXPECT_TRUE(hierarchy.DrawList().empty()) << "neither the model nor its part";
    model->SetRenderMode(1);
    model->Update(placed);
    EXPECT_EQ(model->GetTransformAnimation()->Enabled(), 1);
}

TEST_F(ModelTest, TexturesArePrefetchedOnlyWhenPrefetchingIsSwitchedOn) {
    ASSERT_EQ(Load(Machine()), 1);
    CXm3DObject& object = *model->Get3DObject();
    // The result says whether there is something to prefetch now, not whether the switch is on.
    // Only the step from off to on gives true; on to on and on to off both give false.
    EXPECT_TRUE(SwitchTexturePrefetch(object, 1));
    EXPECT_FALSE(SwitchTexturePrefetch(object, 1)) << "already on: nothing to prefetch";
    EXPECT_FALSE(SwitchTexturePrefetch(object, 0));
    EXPECT_FALSE(object.Flags() & kXmObjectPrefetch);
    model->SetTexturePrefetch(1);
    EXPECT_TRUE(object.Flags() & kXmObjectPrefetch);
    model->SetTexturePrefetch(0);
    EXPECT_FALSE(object.Flags() & kXmObjectPrefetch);
}

TEST_F(ModelTest, AfterALevelChangeMissingPointsTakeTheRootExceptSevenToTen) {
    ASSERT_EQ(Load(Machine()), 1);
    // Before this call a point without a frame stays null. Afterwards point 3 falls back to the
    // root, but points 7 to 10 keep null, so callers can still tell that those are absent.
    model->OnLODChanged(0, 0);
    const tagQNF_FRAME* root = model->GetCurrentDET()->root;
    EXPECT_EQ(model->AttachPoints()[3].frame, root);
    for (uint32_t i = 7; i <= 10; ++i) EXPECT_EQ(model->AttachPoints()[i].frame, nullptr) << i;
    EXPECT_EQ(model->AttachPoints()[11].frame->id, FrameId(2));
    tagQN_3DQST out;
    // The two queries differ on a missing frame: this one fills in the identity, while
    // GetAttachPointTransform reports 0.
    model->GetAttachFrameTransform(8, out);
    EXPECT_EQ(out.translation, (tagQN_3DVECTOR{})) << "the identity without a frame";
    EXPECT_EQ(model->GetAttachPointTransform(8, out), 0);
}

TEST_F(ModelTest, HandsFollowTheKindsOfTheCurrentAndPreviousEntries) {
    ASSERT_EQ(Load(Machine()), 1);
    SubObjectSet& set = Equipment();
    ASSERT_EQ(set.AssignItem(0, kGun), 1);
    ASSERT_EQ(set.AssignItem(2, kCannon), 1);
    ASSERT_EQ(set.AssignItem(3, kNoKindItem), 1);
    EXPECT_EQ(set.Entry(3)->allowedKinds, 0u) << "flag 0x100000 allows no kind";
    EXPECT_EQ(set.AssignItem(2, kGun), 0) << "an entry in use";
    EXPECT_EQ(set.AssignItem(3, 999), 0) << "an unknown item";
    set.SetKind(0, 1);
    set.SetKind(2, 4);
    // A kind the entry does not allow is ignored without an error, so the earlier 4 stays. Read
    // the kind back when it matters.
    set.SetKind(2, 2);
    EXPECT_EQ(set.GetKind(2), 4u) << "kind 2 is not allowed for the cannon";
    EXPECT_EQ(set.Select(0), 0) << "the current entry";

    // A successful Select opens a switch from entry 0 to entry 2. Until the switch is finished,
    // further selections are refused.
    ASSERT_EQ(set.Select(2), 1);
    EXPECT_EQ(set.Select(1), 0) << "while switching";
    EXPECT_TRUE(model->CanEquipHand(0));
    EXPECT_FALSE(model->CanEquipHand(1)) << "kind 4 equips only hand 0";
    // EquipHand returns 1 even though this hand may not take the item. Whether something was
    // equipped shows only in GetHandSlot, which stays at -1 here.
    EXPECT_EQ(model->EquipHand(1), 1);
    EXPECT_EQ(model->GetHandSlot(1), -1);
    EXPECT_EQ(model->EquipHand(0), 1);
    EXPECT_EQ(model->GetHandSlot(0), 2);
    ASSERT_NE(model->GetActiveAttachedPart(), nullptr);
    EXPECT_EQ(model->GetActiveAttachedPart()->GetWeaponNumber(), kCannon);
    EXPECT_EQ(model->GetActiveAttachedPart()->CarrierDET(), model->GetCurrentDET());
    // Refreshing the hand completes the switch: the switching flag drops and the new entry counts
    // as shown.
    model->RefreshHand(0);
    EXPECT_FALSE(set.switching);
    EXPECT_TRUE(SubObjectSet::IsShown(*set.Entry(2)));
}

TEST_F(ModelTest, KindTwoAfterKindFourEquipsOnlyTheSecondHandAndStowablePartsGoToTheirStowSlot) {
    ASSERT_EQ(Load(Machine()), 1);
    SubObjectSet& set = Equipment();
    ASSERT_EQ(set.AssignItem(2, kCannon), 1);
    ASSERT_EQ(set.AssignItem(1, kBlade), 1);
    EXPECT_NE(model->GetSlotPart(1), nullptr) << "a stowable item is stowed at once on its side";
    set.SetKind(2, 4);
    set.SetKind(1, 2);
    set.Select(2);
    // Ends the switch by hand, without equipping anything; otherwise the Select of entry 1 below
    // would be refused.
    set.FinishSelection();
    set.SetShown(2, 0);  // the cannon put away
    ASSERT_EQ(set.Select(1), 1);
    EXPECT_FALSE(model->CanEquipHand(0));
    EXPECT_TRUE(model->CanEquipHand(1));
    ASSERT_EQ(model->EquipHand(1), 1);
    EXPECT_EQ(model->GetHandSlot(1), 3);
    EXPECT_EQ(model->GetSlotPart(1), nullptr) << "taken out of its stow slot";
    model->RefreshHand(1);

    // Releasing moves the blade from slot 3 back to slot 1, because its item is stowable.
    ASSERT_EQ(model->ReleaseHand(1), 1);
    EXPECT_EQ(model->GetHandSlot(1), -1);
    ASSERT_NE(model->GetSlotPart(1), nullptr) << "back in the second side's stow slot";
    EXPECT_EQ(model->GetSlotPart(1)->GetWeaponNumber(), kBlade);

    // A part of an item that is not stowable leaves the hand for good.
    set.Select(2);
    set.FinishSelection();
    set.SetShown(2, 0);
    model->EquipHand(0);
    model->RefreshHand(0);
    ASSERT_NE(model->GetSlotPart(2), nullptr);
    // The cannon was in slot 2. After the release neither that slot nor stow slot 0 has it.
    ASSERT_EQ(model->ReleaseHand(0), 1);
    EXPECT_EQ(model->GetSlotPart(2), nullptr);
    EXPECT_EQ(model->GetSlotPart(0), nullptr);
}

TEST_F(ModelTest, APartsLinkOfAttachIdThreeFillsTheFirstHand) {
    ASSERT_EQ(Load(Machine()), 1);
    files.AddFile("WeaponLink.bin", testsupport::WriteLinkFile({{5, {{6, kGun}}}, {7, {{1, kCannon}}}}));
    ASSERT_TRUE(ReadLinks(u"WeaponLink.bin", &ObjectDataManager::ReadWeaponLink));
    SubObjectSet& set = Equipment();
    set.SetKind(0, 1);
    // These name the entries that the link's items go into, so they must be set before
    // OnPartsLinkChanged. The first hand's entry gets the gun; the second finds nothing and gets
    // item 0.
    set.firstHandEntry = 0;
    set.secondHandEntry = 3;
    CXmPartsLinkManager links(model.get());
    links.AddParts(6, 5, 3);
    model->OnPartsLinkChanged(0, &links);
    EXPECT_EQ(set.GetItem(0), kGun);
    EXPECT_EQ(set.GetItem(3), 0) << "the second hand's request found no item";
    EXPECT_EQ(model->Hands()[0].itemId, kGun);
    EXPECT_FALSE(model->HasSecondHandItem());
    tagQN_3DSPHERE bounds;
    EXPECT_EQ(model->GetShieldBounds(bounds), 0) << "no second-hand item";
    EXPECT_EQ(model->NextPartVariant(), 0) << "the part file has no variant";
    EXPECT_EQ(model->GetVariantCursor(), 0u);
    // Group 5 has no link 99, so its first link answers. Group 8 does not exist, and there the
    // answer is -1.
    EXPECT_EQ(objects.FindWeaponLinkItem(5, 99), kGun) << "the colour's first link";
    EXPECT_EQ(objects.FindWeaponLinkItem(8, 6), -1);
}

}  // namespace

TEST_F(ModelTest, TheSwingsOfAHandWeaponGoRoundItsCountAndThereAreNoneWithoutOne) {
    ASSERT_EQ(Load(Machine()), 1);
    // The count is set before there is a weapon, to show that it stays hidden: GetSwingCount gives
    // 0 and NextSwing does not move the index.
    model->swingCount = 3;
    EXPECT_EQ(model->GetSwingCount(), 0u) << "no hand weapon";
    model->NextSwing();
    EXPECT_EQ(model->GetSwingIndex(), 0u);
    ASSERT_EQ(Equipment().AssignItem(0, kBlade), 1);
    Equipment().SetKind(0, 1);
    ASSERT_EQ(model->EquipHand(0), 1);
    EXPECT_EQ(model->GetSwingCount(), 3u);
    std::vector<uint32_t> swings;
    // The index is read after the advance, so the first value is 1. With a count of 3 it goes 1,
    // 2, then wraps to 0.
    for (int i = 0; i < 4; ++i) model->NextSwing(), swings.push_back(model->GetSwingIndex());
    EXPECT_EQ(swings, (std::vector<uint32_t>{1, 2, 0, 1}));
    model->ResetSwing();
    EXPECT_EQ(model->GetSwingIndex(), 0u);
    EXPECT_FALSE(model->CanRaiseShield()) << "a blade in the first hand is no shield";
}
