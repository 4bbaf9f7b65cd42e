/*
 * Checks CXm3DObject from its file to the render queue: reading level names, choosing a level by
 * distance and bias, telling the owner, handing materials to a group and queuing meshes. Most
 * tests take the four-level ship of the fixture, whose levels differ in material name, so a result
 * shows which level was used. Levels load when asked for, and UpdateDrawElement has to place a
 * level before its radius or visibility means anything. Refused calls are checked by the last
 * report and by the state they leave unchanged.
 */
#include "client/xm/Xm3DObject.h"

#include <gtest/gtest.h>

#include "client/xm/XmElementAccess.h"
#include "client/xm/XmMaterialGroup.h"
#include "client/xm/tests/XmSceneFixture.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "tests/support/AssetLibraryFiles.h"

namespace {

// Keeps each level change the object announces, so a test can tell a change that was announced
// from one made silently.
struct Owner : ModelBase {
    void OnLODChanged(uint32_t oldLevel, uint32_t newLevel) override {
        changes.push_back({oldLevel, newLevel});
    }
    std::vector<std::pair<uint32_t, uint32_t>> changes;
};

class ObjectTest : public xmtest::XmSceneTest {
  protected:
    // Each model has one frame called "hull" and a material named after its level, such as
    // paint_lod2.
    ObjectTest() {
        for (const char* name : {"lod0", "lod1", "lod2", "lod3"})
            AddModel(std::string("OBJECT/ship/") + name + ".DET",
                     {xmtest::SquareFrame("hull", -1, std::string("paint_") + name, 8.0f)});
    }
    // Four levels of the ship, LOD on, scale 1.
    void LoadShip(CXm3DObject& ship) {
        // A failed ASSERT in a helper leaves only the helper, not the test that called it, so the
        // test would go on with an unloaded ship.
        files.AddFile("OBJECT/ship/ship.XOBJ",
                      testsupport::WriteObjectFile(kXmObjectUpdateMask | kXmObjectLOD, 1.0f,
                                                   {u"lod0.DET", u"lod1.DET", u"lod2.DET", u"lod3.DET"}));
        ASSERT_TRUE(ship.LoadData(u"OBJECT/ship/ship.XOBJ"));
    }
};

// The cases fit two terms, (count - 1) * bias and distance / radius * bias. The second is cut to a
// whole number before the sum: in the third case 16 / 8 * 0.25 = 0.5 becomes 0 and 0.75 gives
// level 0, whereas adding first would give 1.25 and level 1. The result ends at the last level,
// and an object with one level or none gives 0.
TEST(XmLODLevelTest, TheBiasShiftsAndStretchesTheDistanceTerm) {
    const struct {
        uint32_t count;
        float distance, radius, scale, bias;
        uint32_t level;
    } cases[] = {
        {4, 32, 8, 1, 0.5f, 3},     // k = 2, trunc(1.5 + 2)
        {4, 0, 8, 1, 0.5f, 1},      // trunc(1.5)
        {4, 16, 8, 1, 0.25f, 0},    // k = 0.5 -> 0, trunc(0.75)
        {4, 1e30f, 8, 1, 0.5f, 3},  // clamped, not converted out of range
        {4, 32, 0, 1, 0.5f, 1},     // no radius: no distance term
        {4, 32, -2, 1, 0.5f, 1},   {1, 500, 8, 1, 0.9f, 0}, {0, 5, 8, 1, 0.5f, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmLODLevelFor(c.count, c.distance, c.radius, c.scale, c.bias), c.level)
            << c.count << " levels, distance " << c.distance << ", radius " << c.radius;
}

TEST_F(ObjectTest, TheCameraDistanceChoosesTheLevel) {
    CXm3DObject ship;
    LoadShip(ship);
    ASSERT_EQ(ship.ElementCount(), 4u);
    ship.UpdateDrawElement(0);  // places level 0, so its radius is known
    // With four levels and bias 0.5 the bias alone gives trunc(3 * 0.5) = 1, the level expected at
    // distance 0. The far camera pushes the sum past the end, to level 3.
    objects->SetLODBias(0.5f);
    ship.UpdateLODByDistance({0, -1000, 0});
    EXPECT_EQ(ship.CurrentLevel(), 3u);
    ship.UpdateLODByDistance({0, 0, 0});
    EXPECT_EQ(ship.CurrentLevel(), 1u);
    objects->SetLODBias(0.0f);
    ship.UpdateLODByDistance({0, -1000, 0});
    EXPECT_EQ(ship.CurrentLevel(), 0u) << "bias 0: the finest";
    objects->SetLODBias(1.0f);
    ship.UpdateLODByDistance({0, 0, 0});
    EXPECT_EQ(ship.CurrentLevel(), 3u) << "bias 1: the coarsest";

    // Values outside 0 to 1 are refused, with one code for too high and another for too low. The
    // bias of 1 set above has to survive.
    objects->SetLODBias(1.5f);
    EXPECT_EQ(reports.back().code, 10310);
    EXPECT_EQ(reports.back().line,
              u"CXmObjectManager::SetLODBias : Max LOD Bias = 1.000 , Set LOD Bias = 1.500\r\n");
    EXPECT_EQ(XmGetLODBias(), 1.0f) << "the previous bias stays";
    objects->SetLODBias(-0.1f);
    EXPECT_EQ(reports.back().code, 10309);
}

TEST_F(ObjectTest, LevelsChangeThroughTheOwnerAndFollowRemovals) {
    CXm3DObject ship;
    LoadShip(ship);
    Owner owner;
    ship.SetOwner(&owner);
    // Only the first of the two calls changes anything, from level 0 to 2. Four levels are
    // numbered 0 to 3, so the 4 further down is refused and level 2 stays.
    ship.SetLODLevel(2);
    ship.SetLODLevel(2);
    EXPECT_EQ(owner.changes, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 2}}))
        << "the same level: no call";
    ship.SetLODLevel(4);
    EXPECT_EQ(reports.back().line, u"CXm3DObject::SetLODLevel : Element Count = 4 , Value = 4\r\n");
    EXPECT_EQ(ship.GetCurrentDET()->name, u"OBJECT/ship/lod2.DET");

    // The levels behind the removed one move down by one. The current index goes from 2 to 1 so
    // that lod2.DET stays the model shown, which is why the owner hears nothing.
    EXPECT_TRUE(ship.RemoveElementData(0));
    EXPECT_EQ(ship.CurrentLevel(), 1u);
    EXPECT_EQ(owner.changes.size(), 1u) << "the owner is not told";
    EXPECT_EQ(ship.GetCurrentDET()->name, u"OBJECT/ship/lod2.DET");
    // Three levels are left, so index 3 is now one past the last.
    EXPECT_FALSE(ship.RemoveElementData(3));
    EXPECT_EQ(reports.back().line,
              u"CXm3DObject::RemoveElementData : Element Data Count = 3 , Value = 3\r\n");

    // With LOD off the first level shows, whatever level was set.
    CXm3DObject plain;
    ASSERT_TRUE(plain.AddElementData(u"OBJECT/ship/lod0.DET", 0xFFFFFFFF));
    ASSERT_TRUE(plain.AddElementData(u"OBJECT/ship/lod1.DET", 0xFFFFFFFF));
    plain.SetLODLevel(1);
    EXPECT_EQ(plain.GetCurrentDET()->name, u"OBJECT/ship/lod0.DET");
}

TEST_F(ObjectTest, ObjectFilesAreReadWithTheirNamesConfinedUnderTheirFolder) {
    // A file without levels is valid and loads; it is the later calls that need a model which
    // report the lack of one.
    files.AddFile("OBJECT/ship/empty.XOBJ", testsupport::WriteObjectFile(3, 0, {}));
    CXm3DObject empty;
    EXPECT_TRUE(empty.LoadData(u"OBJECT/ship/empty.XOBJ"));
    EXPECT_EQ(empty.Update(), 0);
    empty.Render();
    EXPECT_EQ(Codes(), (std::vector<int32_t>{10305, 10305}));
    EXPECT_EQ(reports.back().line, u"CXm3DObject::Render : DET Is NULL \r\n");
    CXmMaterialGroup group;
    EXPECT_FALSE(empty.AssignMaterialGroup(&group, 1));
    EXPECT_EQ(reports.back().line, u"CXm3DObject::AssignMaterialGroup : Element Data Is Nothing\r\n");

    // Four ways out of the folder: a leading parent step, an absolute path, a drive letter, and a
    // path that goes down one folder and up two. Each comes third in the file, so the two good
    // names before it are already stored when the load fails.
    for (const char16_t* bad : {u"../secret.DET", u"/etc/passwd", u"C:\\x.DET", u"a/../../b.DET"}) {
        files.AddFile("OBJECT/ship/bad.XOBJ",
                      testsupport::WriteObjectFile(3, 0, {u"lod0.DET", u"lod1.DET", bad}));
        CXm3DObject ship;
        EXPECT_FALSE(ship.LoadData(u"OBJECT/ship/bad.XOBJ"));
        EXPECT_EQ(ship.ElementCount(), 2u) << "the levels before it are kept";
    }
    std::vector<uint8_t> cut = testsupport::WriteObjectFile(3, 0, {u"lod0.DET"});
    // Three bytes less ends the file inside the last name, in the middle of a 16-bit unit.
    cut.resize(cut.size() - 3);
    files.AddFile("OBJECT/ship/cut.XOBJ", cut);
    CXm3DObject ship;
    EXPECT_FALSE(ship.LoadData(u"OBJECT/ship/cut.XOBJ"));
    // The version is whole, but only one of the four flag bytes follows.
    files.AddFile("OBJECT/ship/header.XOBJ", std::vector<uint8_t>{0, 1, 3});
    EXPECT_FALSE(ship.LoadData(u"OBJECT/ship/header.XOBJ"));
}

// The bytes are written out by hand so that reader and writer are not merely tested against each
// other. Numbers are little-endian, and a name is a 16-bit count of units followed by the units
// without a closing zero. The last check ties WriteObjectFile to this layout, and the other tests
// here build their files with it.
TEST_F(ObjectTest, AHandWrittenObjectFileReadsAsItsLayoutSays) {
    const std::vector<uint8_t> file = {
        0x00, 0x01,              // version 0x0100
        0x07, 0x00, 0x00, 0x00,  // flags: update mask and LOD
        0x00, 0x00, 0x00, 0x40,  // scale 2
        0x02, 0x00,              // two levels
        0x08, 0x00, 'l',  0,    'o', 0, 'd', 0, '0', 0, '.', 0, 'D', 0, 'E', 0, 'T', 0,  // "lod0.DET"
        0x08, 0x00, 'l',  0,    'o', 0, 'd', 0, '1', 0, '.', 0, 'D', 0, 'E', 0, 'T', 0,  // "lod1.DET"
    };
    files.AddFile("OBJECT/ship/hand.XOBJ", file);
    CXm3DObject ship;
    ASSERT_TRUE(ship.LoadData(u"OBJECT/ship/hand.XOBJ"));
    EXPECT_EQ(ship.ElementCount(), 2u);
    EXPECT_EQ(ship.Flags() & (kXmObjectUpdateMask | kXmObjectLOD), kXmObjectUpdateMask | kXmObjectLOD);
    EXPECT_EQ(ship.LODScale(), 2.0f);
    EXPECT_EQ(file, testsupport::WriteObjectFile(7, 2.0f, {u"lod0.DET", u"lod1.DET"})) << "our writer agrees";
}

TEST_F(ObjectTest, RenderQueuesTheMeshesOfAVisibleLevel) {
    CXm3DObject ship;
    LoadShip(ship);
    ship.UpdateDrawElement(0);
    ship.Render();
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"hull"}));
    // Empties the queue, so the second check sees only what the second Render adds.
    hierarchy.FlushRendering(0, 0, 0);
    ship.transform.translation = {0, -500, 0};  // behind the camera
    // The new translation counts only once the level has been placed again; without this call
    // Render would go by the old place.
    ship.UpdateDrawElement(0);
    ship.Render();
    EXPECT_TRUE(QueuedNames().empty());
}

TEST_F(ObjectTest, LevelsGetTheirGroupMaterialsAsTheyLoad) {
    CXm3DObject ship;
    LoadShip(ship);
    // Loads level 0 before there is a group, so the assignment below meets one loaded level and
    // others that are not. The loaded one registers its material at once, level 2 when GetDET
    // loads it.
    ship.GetDET(0);
    CXmMaterialGroup group;
    ASSERT_TRUE(ship.AssignMaterialGroup(&group, 1));
    EXPECT_NE(group.GetMaterial(u"paint_lod0"), nullptr) << "the loaded level registered at once";
    EXPECT_EQ(group.GetMaterial(u"paint_lod2"), nullptr);
    ship.GetDET(2);
    EXPECT_NE(group.GetMaterial(u"paint_lod2"), nullptr) << "and a level when it loads";
    EXPECT_FALSE(ship.AssignMaterialGroup(&group, 1));
    EXPECT_EQ(reports.back().code, 10403);
    // The group is declared after the ship and so destroyed before it. It is taken back first, so
    // the ship doesn't keep a pointer to a group that is gone.
    ship.TakeMaterialGroup();
    group.Clear();
}

TEST_F(ObjectTest, ClothIndexesUpToTen) {
    tagQNF_DRAWELEMENT* element = hierarchy.CreateDrawElement(
        u"coat",
        {xmtest::SquareFrame("coat", -1, "cloth10_AD2"), xmtest::SquareFrame("sleeve", 0, "cloth11_AD2")}, 1);
    // The index selects the part by the number in its material name: 10 matches cloth10_AD2 on the
    // coat, and that mesh gets material 7. Index 11 is above the limit and is refused although the
    // sleeve carries cloth11_AD2, so the sleeve keeps -1.
    EXPECT_TRUE(ApplyClothParts(element->root, 7, 10));
    EXPECT_EQ(element->root->meshes[0].attributes[0].materialIndex, 7);
    EXPECT_FALSE(ApplyClothParts(element->root, 7, 11));
    EXPECT_EQ(element->FindFrame("sleeve")->meshes[0].attributes[0].materialIndex, -1);
    // Index 11 was refused just above, yet this succeeds: having no material is settled before the
    // index matters.
    EXPECT_TRUE(ApplyClothParts(element->root, 0xFFFFFFFF, 11)) << "no material changes nothing";
}

}  // namespace
