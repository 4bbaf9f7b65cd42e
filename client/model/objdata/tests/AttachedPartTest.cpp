/*
 * Writes a small set of models, weapon part files and a weapon list, loads them through the object
 * data manager, and drives attached parts against them. The tests cover loading, the muzzle
 * cursor, posing and grafting on a carrier, snap mounts, and who owns a part after each step. The
 * fixture is built anew for each test, so a test may change parts and models freely.
 */
#include "client/model/objdata/AttachedPart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/model/ModelObject.h"
#include "client/model/objdata/WeaponPartCache.h"
#include "client/model/tests/ModelFixture.h"
#include "client/xm/Xm3DObject.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/ObjectDataFiles.h"

namespace {

using testsupport::WeaponPartFixture;

// Weapon numbers of the fixture's parts.
constexpr int32_t kGun = 500, kShield = 600, kVariantShield = 601, kLinked = 700, kNoModel = 800,
                  kHoldArm = 900;

// Indexes 0, 5 and 10 are the diagonal of the 4x4 local matrix, so the scale is uniform and the
// translation passed in stays as given.
QnModelFrame Frame(const std::string& name, int32_t parent, tagQN_3DVECTOR at = {}, float scale = 1.0f) {
    QnModelFrame frame = xmtest::SquareFrame(name, parent, "metal", 1.0f, at);
    frame.local[0] = frame.local[5] = frame.local[10] = scale;
    return frame;
}

// A gun with three muzzles (the middle one names no frame) and two attach points, shields, four snap
// mounts (63 without the point a shield hangs on), a frame-linked part, a part without a model and a
// hold-arm part.
class AttachedPartTest : public modeltest::ModelTest {
  protected:
    // Models and part files are added first, then the list that names them, and the load comes
    // last because it reads that list.
    AttachedPartTest() {
        // Parent 0 is the root in the first place. There is deliberately no frame called
        // "nomuzzle", the name the gun gives its middle muzzle.
        AddModel("resource/OBJECT/OBJ_0007/arm.DET",
                 {Frame("root", -1), Frame("grip", 0), Frame("m0", 0), Frame("m2", 0),
                  Frame("scaled", 0, {1, 0, 0}, 2.0f), Frame("HOLDARM_MINUS", 0, {0, 0.3f, 0}),
                  Frame("HOLDARM_PLUS", 0, {0, -0.3f, 0})});
        AddModel("resource/OBJECT/OBJ_0007/mount.DET",
                 {Frame("root", -1), Frame("grip", 0), Frame("hold", 0)});
        std::vector<testsupport::WeaponListEntryFixture> list;
        // Writes the same number into the part file and its list entry, and names the file after
        // it: 500 becomes "500.WEF". Parts can then be asked for by number and recognised by
        // GetWeaponNumber.
        const auto add = [&](int32_t number, WeaponPartFixture part, uint8_t variant = 0) {
            part.weaponNumber = uint32_t(number);
            const std::string name = std::to_string(number) + ".WEF";
            files.AddFile("resource/OBJECT/OBJ_0007/" + name, testsupport::WriteWeaponPart(part));
            list.push_back({uint32_t(number), 0x10010000, std::u16string(name.begin(), name.end()), variant});
        };
        // The masks overlap on purpose: 0x90000 is 0x80000 plus 0x10000, so 0x80000 matches only
        // the second point while 0x10000 matches both.
        add(kGun, {.kind = 11,
                   .modelFile = u"arm.DET",
                   .muzzleFrames = {u"m0", u"nomuzzle", u"m2"},
                   .attachPoints = {{0x10000, u"grip"}, {0x90000, u"scaled"}}});
        add(kShield, {.kind = 31, .modelFile = u"arm.DET", .attachPoints = {{0xFFFFFFFF, u"grip"}}});
        // Listed with variant flag 1, the one thing the variant attach point asks of a shield.
        add(kVariantShield, {.kind = 32, .modelFile = u"arm.DET", .attachPoints = {{0xFFFFFFFF, u"grip"}}},
            1);
        // These mounts offer the 0x80000 bit that ApplySnapMount searches for, so they can take a
        // shield.
        for (const int32_t mount : {6, 7, 96})
            add(mount, {.kind = 10,
                        .modelFile = u"mount.DET",
                        .attachPoints = {{0xFFFFFFFF, u"grip"}, {0x80000, u"hold"}}});
        // The mask 0x10000 lacks the 0x80000 bit, so the search for a shield point finds nothing
        // on this mount.
        add(63, {.kind = 10, .modelFile = u"mount.DET", .attachPoints = {{0x10000, u"grip"}}});
        add(kLinked,
            {.kind = 12, .modelFile = u"arm.DET", .frameLink = 1, .attachPoints = {{0xFFFFFFFF, u"grip"}}});
        // Names a muzzle and an attach point although there is no model to find them in.
        add(kNoModel, {.kind = 13, .muzzleFrames = {u"m0"}, .attachPoints = {{1, u"grip"}}});
        add(kHoldArm, {.kind = 14,
                       .flags = WeaponPart::kHoldArmBit12 | WeaponPart::kHoldArmBit25,
                       .modelFile = u"arm.DET",
                       .attachPoints = {{0xFFFFFFFF, u"grip"}}});
        testsupport::AddEmptyLinkFiles(files);
        files.AddFile("resource/OBJECT/OBJ_0007/WeaponList.wlf", testsupport::WriteWeaponList(list));
        objects.Load();
    }
};

TEST_F(AttachedPartTest, APartIsLoadedWithItsFramesAttachPointsAndInverseBaseMatrices) {
    AttachedPart part;
    // The two refusals differ: -1 is turned away at once, while 12345 is looked up and not found.
    EXPECT_FALSE(part.LoadByNumber(-1));
    EXPECT_FALSE(part.LoadByNumber(12345)) << "not in the list";
    ASSERT_TRUE(part.LoadByNumber(kGun));
    EXPECT_EQ(part.GetKind(), 11);
    EXPECT_EQ(part.FindAttachPoint(0x80000, 0), 1);
    // Both points carry this bit, and the first one is the answer.
    EXPECT_EQ(part.FindAttachPoint(0x10000, 0), 0);
    EXPECT_EQ(part.FindAttachPoint(0x20000, 0), -1);
    // The frame has scale 2 and x translation 1, so its inverse has scale 1/2 and x translation
    // -1/2, found in the last column of the first row.
    const tagQN_4DMATRIX& inverse = part.AttachPoints()[1].matrix;
    EXPECT_FLOAT_EQ(inverse.m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(inverse.m[1][1], 0.5f);
    EXPECT_FLOAT_EQ(inverse.m[2][2], 0.5f);
    EXPECT_FLOAT_EQ(inverse.m[3][3], 1.0f);
    EXPECT_FLOAT_EQ(inverse.m[0][3], -0.5f) << "the x translation";

    AttachedPart bare;
    ASSERT_TRUE(bare.LoadByNumber(kNoModel));
    EXPECT_EQ(bare.Get3DObject(), nullptr);
    // The record exists even though its frame could not be found.
    ASSERT_EQ(bare.MuzzleRecords().size(), 1u);
    EXPECT_EQ(bare.MuzzleRecords()[0].frame, nullptr);
    EXPECT_EQ(bare.AttachPoints()[0].frame, nullptr);
    EXPECT_FALSE(bare.ComputeAttachInverses());
    tagQN_3DQST out;
    EXPECT_FALSE(bare.GetNextMuzzleTransform(out, true)) << "no muzzle has a frame";
    EXPECT_FALSE(bare.Render());
}

// The gun's records are m0, one without a frame, and m2. Two shots must therefore use records 0
// and 2.
TEST_F(AttachedPartTest, TheMuzzleCursorSkipsMuzzlesWithoutAFrame) {
    AttachedPart part;
    ASSERT_TRUE(part.LoadByNumber(kGun));
    std::vector<const tagQNF_FRAME*> fired;
    for (int shot = 0; shot < 2; ++shot) {
        MuzzleRecord* record = nullptr;
        ASSERT_TRUE(part.GetNextMuzzleSlot(record, true));
        fired.push_back(record->frame);
    }
    EXPECT_EQ(fired, (std::vector<const tagQNF_FRAME*>{part.MuzzleRecords()[0].frame,
                                                       part.MuzzleRecords()[2].frame}));
    // After the last muzzle the cursor has wrapped round to the first.
    EXPECT_EQ(part.MuzzleCursor(), 0u);
    tagQN_3DQST out;
    // With false the transform is read without moving the cursor.
    ASSERT_TRUE(part.GetNextMuzzleTransform(out, false));
    EXPECT_EQ(part.MuzzleCursor(), 0u);
}

// The carrier's minus frames sit at y 0.3 and its plus frames at -0.3, the reverse of what is
// expected on the part. A plain copy of the poses would fail; the sign has to be forced.
TEST_F(AttachedPartTest, HoldArmFramesTakeTheCarriersPosesWithTheirSignsForced) {
    std::vector<QnModelFrame> frames = {Frame("root", -1)};
    for (const char* side : {"_R", "_L"}) {
        // Character 1 is the letter after the underscore. The right side gets x 5 and the left x
        // 7, so x alone shows which carrier frame was used.
        const float x = side[1] == 'R' ? 5.0f : 7.0f;
        frames.push_back(Frame(std::string("ATTACH_HOLDARM_MINUS") + side, 0, {x, 0.3f, 0}));
        frames.push_back(Frame(std::string("ATTACH_HOLDARM_PLUS") + side, 0, {x, -0.3f, 0}));
    }
    tagQNF_DRAWELEMENT* carrier = hierarchy.CreateDrawElement(u"carrier", frames, 1);
    // The mask with bit 0x10000000 must pick the right-hand frames, and a mask of 0 the left-hand
    // ones.
    for (const auto& [mask, x] : {std::pair{0x10000000u, 5.0f}, {0u, 7.0f}}) {
        std::unique_ptr<AttachedPart> part = CreatePartByNumber(kHoldArm, nullptr);
        ASSERT_NE(part, nullptr);
        ASSERT_TRUE(part->AttachToCarrier(mask, 0, carrier, carrier->root, nullptr));
        const tagQNF_DRAWELEMENT& own = *part->GetCurrentDET();
        EXPECT_FLOAT_EQ(own.FindFrame("HOLDARM_MINUS")->pose.translation.x, x) << mask;
        EXPECT_FLOAT_EQ(own.FindFrame("HOLDARM_MINUS")->pose.translation.y, -0.3f) << mask;
        EXPECT_FLOAT_EQ(own.FindFrame("HOLDARM_PLUS")->pose.translation.y, 0.3f) << mask;
    }
}

TEST_F(AttachedPartTest, AFrameLinkedPartGraftsItsGripIntoTheCarrierAndTakesItBack) {
    std::unique_ptr<AttachedPart> part = CreatePartByNumber(kLinked, nullptr);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(Load(Machine()), 1);
    tagQNF_DRAWELEMENT* machine = model->GetCurrentDET();
    tagQNF_FRAME* hand = machine->FindFrame("hand0");
    // Kept from before the attach, so that the same frame can be followed into the carrier and
    // back.
    tagQNF_FRAME* grip = part->AttachPoints()[0].frame;
    ASSERT_TRUE(part->AttachToCarrier(0x10000, 0, machine, hand, nullptr));
    EXPECT_EQ(part->LinkFrame(), grip);
    EXPECT_EQ(grip->parent, hand);
    // Linking changes the frame's element as well as its parent, and the frame must also appear in
    // the carrier's frame list.
    EXPECT_EQ(grip->element, machine);
    EXPECT_NE(std::find(machine->frames.begin(), machine->frames.end(), grip), machine->frames.end());
    // Empties the draw list, so that anything in it afterwards comes from the part's own Render.
    hierarchy.FlushRendering(0, 0, 0);
    // Render reports success although a linked part adds nothing to the draw list itself.
    EXPECT_TRUE(part->Render());
    EXPECT_TRUE(hierarchy.DrawList().empty()) << "drawn only with the carrier";
    machine->RenderDrawElement();
    EXPECT_NE(std::find(hierarchy.DrawList().begin(), hierarchy.DrawList().end(), grip),
              hierarchy.DrawList().end());

    ASSERT_TRUE(part->Unlink(nullptr));
    // The grip goes back under the root of its own model and leaves the carrier's frame list.
    EXPECT_EQ(grip->parent, part->GetCurrentDET()->root);
    EXPECT_EQ(std::find(machine->frames.begin(), machine->frames.end(), grip), machine->frames.end());
    EXPECT_FALSE(part->Unlink(nullptr)) << "no longer linked";
}

TEST_F(AttachedPartTest, ShieldsGoOnTheSnapMountOfTheirAttachPoint) {
    struct Case {
        const char16_t* point;
        int32_t shield;
        int32_t holder;  // the slot's part afterwards
    } const cases[] = {
        {u"ATTACH_SNAPSHIELD_VARNOK_KELPIE_*", kShield, 6},
        {u"ATTACH_SNAPSHIELD_QT52D_*", kShield, kShield},  // listed without the variant flag
        {u"ATTACH_SNAPSHIELD_QT52D_*", kVariantShield, 7},
        {u"ATTACH_SNAPSHIELD_BRACKEN_*", kShield, kShield},  // mount 63 has no point to take it
        {u"ATTACH_SNAPSHIELD_VN33C_TARNHOLM", kShield, 96},
        {u"ATTACH_SNAPSHIELD_VN33C", kShield, 7},
        {u"ATTACH_ANYTHING", kGun, kGun},  // not a shield
    };
    // The slot must hold a part after every case; a refused mount costs the shield nothing.
    for (const Case& c : cases) {
        std::unique_ptr<AttachedPart> slot = CreatePartByNumber(c.shield, nullptr);
        ASSERT_NE(slot, nullptr);
        ApplySnapMount(slot, c.point);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetWeaponNumber(), c.holder) << c.holder;
        // A different number means that a mount took the slot, so the shield must now hang on it.
        if (c.holder != c.shield) {
            // Uses the same mask and start as ApplySnapMount, so it looks at the very point the
            // shield was given to.
            const AttachedPart* held =
                slot->AttachPoints()[size_t(slot->FindAttachPoint(0x80000, 0))].child.get();
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(held->GetWeaponNumber(), c.shield);
        }
    }
}

TEST_F(AttachedPartTest, ChildrenLiveWhileDetachedAndGoWithAResetAndAPartOutlivesItsCache) {
    std::unique_ptr<AttachedPart> mount = CreatePartByNumber(7, nullptr);
    std::unique_ptr<AttachedPart> shield = CreatePartByNumber(kShield, nullptr);
    // Remembered to show that detaching returns the same object, not a new one made from the same
    // number.
    AttachedPart* held = shield.get();
    // Index 1 is the mount's "hold" point. Success empties the caller's pointer, because the mount
    // now owns the shield.
    ASSERT_TRUE(mount->AttachChild(1, shield));
    EXPECT_EQ(shield, nullptr);
    std::unique_ptr<AttachedPart> other = CreatePartByNumber(kShield, nullptr);
    EXPECT_FALSE(mount->AttachChild(1, other)) << "the point is taken";
    // A refused attach leaves the part with the caller.
    EXPECT_NE(other, nullptr);
    std::unique_ptr<AttachedPart> back = mount->DetachChild(1);
    EXPECT_EQ(back.get(), held);
    EXPECT_EQ(back->GetKind(), 31) << "alive";
    ASSERT_TRUE(mount->AttachChild(1, back));
    // The shield was attached again just before, so the reset destroys it along with the attach
    // points; held must not be read after this.
    mount->Reset();
    EXPECT_TRUE(mount->AttachPoints().empty());
    EXPECT_EQ(mount->GetWeaponRecord(), nullptr);

    // Clears the manager's data while this part still holds its own share of the weapon part.
    objects.Clear();
    EXPECT_EQ(other->GetKind(), 31) << "its weapon part outlives the cache";
    // Destroyed explicitly after the clear, so that the part's destructor also runs with the cache
    // gone.
    other.reset();
}

}  // namespace
