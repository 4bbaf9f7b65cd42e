/*
 * Follows materials from a loaded model into a material group and back out. Registering an element
 * gathers attributes that share a material name under one group material with a generated name,
 * which carries the original name and an ID. Replacement files then recolour those materials by
 * name, detaching hands an attribute a white material of its own, and the manager wraps the
 * building of a group in a single make slot. The recording device's event log shows whether
 * replaced or released materials are really gone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "client/xm/XmMaterialGroup.h"
#include "client/xm/XmMaterialManager.h"
#include "client/xm/tests/XmFixture.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/AssetLibraryFiles.h"

namespace {

// Alpha is fixed at 1, so expected diffuse values in the tests end in 1 as well.
D3DMATERIAL9 Colour(float r, float g, float b) {
    D3DMATERIAL9 values;
    values.Diffuse = {r, g, b, 1};
    return values;
}

QnModelAttribute Attribute(const std::string& name, const D3DMATERIAL9& values) {
    QnModelAttribute attribute;
    attribute.materialName = name;
    attribute.material = values;
    return attribute;
}

// A hull whose two frames' first meshes use the paint "hull_LOF" and one of them a "glass" too.
std::vector<QnModelFrame> Hull() {
    // The parent is an index into the returned list, so the root must stay at position 0 for the
    // wing's parent of 0 to be right. Together the frames hold three attributes but two distinct
    // material names.
    QnModelFrame root, wing;
    root.name = "root";
    root.meshes.resize(1);
    root.meshes[0].attributes = {Attribute("hull_LOF", Colour(1, 0, 0)), Attribute("glass", Colour(0, 0, 1))};
    wing.name = "wing";
    wing.parent = 0;
    wing.meshes.resize(1);
    wing.meshes[0].attributes = {Attribute("hull_LOF", Colour(1, 0, 0))};
    return {root, wing};
}

// Gives each test a fresh device, hierarchy, hull element and empty group, with the global
// graphics pointing at the test's own device meanwhile.
class MaterialTest : public xmtest::XmFileTest {
  protected:
    // The members are constructed before this body runs, so the graphics object already exists
    // when the global is pointed at it.
    MaterialTest() {
        g_saved = QN::g_pGlobal->pGraphics;
        QN::g_pGlobal->pGraphics = &graphics;
        element = hierarchy.CreateDrawElement(u"hull.DET", Hull(), 1);
    }
    // The order matters: the group refers to attributes inside the element, so it lets go of them
    // before the element is deleted, and the global graphics is put back last, once nothing here
    // needs it.
    ~MaterialTest() override {
        group.Clear();
        hierarchy.DeleteDrawElement(element);
        QN::g_pGlobal->pGraphics = g_saved;
    }
    tagQNF_MESHATTRIBUTE& AttributeOf(const char* frame, size_t index) {
        return element->FindFrame(frame)->meshes[0].attributes[index];
    }
    // Creations minus deletions of materials with exactly this name since the test's device was
    // made. Two creations and one deletion give 1.
    size_t LiveMaterials(const std::u16string& name) const {
        size_t live = 0;
        for (const QnGraphicsEvent& e : graphics.Events()) {
            if (e.type != "material" || e.name != name) continue;
            // The -1 is converted to the unsigned type and the sum wraps, which amounts to
            // subtracting one. This holds as long as a deletion follows its creation in the log;
            // otherwise the result would be a huge number.
            live += e.kind == QnGraphicsEvent::Kind::Create   ? 1
                    : e.kind == QnGraphicsEvent::Kind::Delete ? -1
                                                              : 0;
        }
        return live;
    }

    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 64, 64};
    CQnfHierarchy hierarchy{graphics};
    tagQNF_DRAWELEMENT* element = nullptr;
    CXmMaterialGroup group;

  private:
    CQnGraphics* g_saved = nullptr;
};

TEST(XmGeneratedNameTest, NamesCarryTheirIdInFourHexDigits) {
    std::u16string name, original;
    int32_t id = 0;
    ASSERT_TRUE(XmMakeGeneratedName(u"body", 3, name));
    EXPECT_EQ(name, u"XMtr_body_0003");
    // A generated name is the prefix "XMtr_", the original name, an underscore and exactly four
    // hex digits in either case. The split is at the last underscore, so "XMtr_a_b_FfFf" gives
    // "a_b" and 65535. The refused rows fail on a non-hex digit, on three digits and on the
    // missing prefix.
    const struct {
        const char16_t* name;
        bool parsed;
        const char16_t* original;
        int32_t id;
    } parses[] = {
        {u"XMtr_body_0003", true, u"body", 3},
        {u"XMtr_body_001a", true, u"body", 0x1A},
        {u"XMtr_body_001A", true, u"body", 0x1A},
        {u"XMtr_a_b_FfFf", true, u"a_b", 0xFFFF},
        {u"XMtr_body_00g1", false, u"", 0},
        {u"XMtr_a_001", false, u"", 0},
        {u"body_0003", false, u"", 0},
    };
    for (const auto& c : parses) {
        // Both outputs are reset so that a value left from the row before cannot pass for a parsed
        // one.
        original.clear();
        id = 0;
        EXPECT_EQ(XmParseGeneratedName(c.name, original, id), c.parsed) << std::u16string(c.name).size();
        // After a refusal only the return value counts; the outputs are not compared.
        if (!c.parsed) continue;
        EXPECT_EQ(original, c.original);
        EXPECT_EQ(id, c.id);
    }
    // Digits are written in lower case, although parsing takes both.
    ASSERT_TRUE(XmMakeGeneratedName(u"body", 0x1A, name));
    EXPECT_EQ(name, u"XMtr_body_001a");
    EXPECT_FALSE(XmMakeGeneratedName(u"body", -1, name));
    EXPECT_FALSE(XmMakeGeneratedName(u"", 1, name));
    EXPECT_FALSE(XmMakeGeneratedName(u"XMtr_body_0003", 1, name)) << "already generated";
    // The shortest generated name is 5 units of prefix, 1 of name, 1 underscore and 4 digits, 11
    // in all.
    EXPECT_FALSE(XmIsGeneratedName(u"XMtr_a_001")) << "10 units";
    EXPECT_TRUE(XmIsGeneratedName(u"XMtr_a_0001")) << "11 units";
    EXPECT_FALSE(XmIsGeneratedName(u"XMtx_a_0001"));
}

TEST_F(MaterialTest, SharedMaterialsAreOneGroupMaterialAndRecolourTogether) {
    ASSERT_TRUE(XmRegistMaterial(&group, element));
    ASSERT_EQ(group.Materials().size(), 2u);
    // The lookup goes by the name without its keyword suffix: "hull" finds the material whose
    // original name is "hull_LOF".
    CXmMaterialData* paint = group.GetMaterial(u"hull");
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->OriginalName(), u"hull_LOF") << "the keywords written back";
    EXPECT_EQ(paint->MaterialID(), 0);
    EXPECT_EQ(paint->Material()->name, u"XMtr_hull_LOF_0000");
    // One attribute in each frame. Both hold the same material object, which is why one
    // replacement recolours both.
    EXPECT_EQ(paint->Attributes().size(), 2u);
    EXPECT_EQ(AttributeOf("root", 0).assignedMaterial.get(), paint->Material());
    EXPECT_EQ(AttributeOf("wing", 0).assignedMaterial.get(), paint->Material());

    // A second registration finds the group's materials through their generated names.
    ASSERT_TRUE(XmRegistMaterial(&group, element));
    EXPECT_EQ(group.Materials().size(), 2u);

    // The three records cover three paths: a known name with a new ID, a known name with the ID it
    // already has, and a name the group has not seen.
    files.AddFile("hull.XMTG",
                  testsupport::WriteMaterialReplacementFile({{5, u"hull_LOF", Colour(0, 1, 0)},
                                                             {0, u"glass", Colour(1, 1, 1)},
                                                             {9, u"decal", Colour(0.5f, 0.5f, 0.5f)}}));
    ASSERT_TRUE(group.ReplaceLoadData(u"hull.XMTG"));
    EXPECT_EQ(paint->Material()->name, u"XMtr_hull_LOF_0005");
    // A replacement also rewrites the values kept in each attribute, not just the shared material
    // object.
    EXPECT_EQ(AttributeOf("root", 0).material.Diffuse, (D3DCOLORVALUE{0, 1, 0, 1}));
    EXPECT_EQ(AttributeOf("wing", 0).material.Diffuse, (D3DCOLORVALUE{0, 1, 0, 1}));
    // The file offers white for the glass, yet it stays blue: an equal ID counts as already
    // applied, so new values under an old ID have no effect.
    EXPECT_EQ(AttributeOf("root", 1).material.Diffuse, (D3DCOLORVALUE{0, 0, 1, 1}))
        << "the ID the glass has already changes nothing";
    ASSERT_NE(group.GetMaterial(u"decal"), nullptr) << "a name the group lacks joins it";
    EXPECT_TRUE(group.GetMaterial(u"decal")->Attributes().empty());
    EXPECT_EQ(LiveMaterials(u"XMtr_hull_LOF_0000"), 0u) << "the replaced material went";
}

TEST_F(MaterialTest, AReplacementFileWrittenByHandFromItsLayoutApplies) {
    // Built byte by byte, so that the reader is checked against the layout itself and not against
    // the helper that writes the other files. Header, ID and name take 4 + 4 + 10 = 18 bytes, the
    // 17 floats another 68.
    ASSERT_TRUE(XmRegistMaterial(&group, element));
    // u16 version 1, u16 count, then per record a u32 ID, a u16-counted UTF-16LE name and 17 f32 values:
    // diffuse, ambient, specular and emissive (r, g, b, a each) and the power.
    std::vector<uint8_t> file = {0x01, 0x00, 0x01, 0x00, 0x2A, 0x00, 0x00, 0x00, 0x04,
                                 0x00, 'h',  0x00, 'u',  0x00, 'l',  0x00, 'l',  0x00};
    // The floats are given as their bit patterns and pushed low byte first: 0x3F800000, which is
    // 1.0, becomes 00 00 80 3F.
    for (const uint32_t value : {0x00000000u, 0x3F800000u, 0x00000000u, 0x3F800000u,  // diffuse 0 1 0 1
                                 0x3F000000u, 0x00000000u, 0x00000000u, 0x00000000u,  // ambient 0.5
                                 0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u,  // specular
                                 0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u,  // emissive
                                 0x41000000u})                                        // power 8
        for (int shift = 0; shift < 32; shift += 8) file.push_back(uint8_t(value >> shift));
    files.AddFile("hand.XMTG", file);
    ASSERT_TRUE(group.ReplaceLoadData(u"hand.XMTG"));
    const CXmMaterialData* paint = group.GetMaterial(u"hull");
    ASSERT_NE(paint, nullptr);
    // The record says plain "hull" and still reaches the material registered as "hull_LOF".
    EXPECT_EQ(paint->MaterialID(), 0x2A);
    EXPECT_EQ(AttributeOf("root", 0).material.Diffuse, (D3DCOLORVALUE{0, 1, 0, 1}));
    EXPECT_EQ(AttributeOf("root", 0).material.Ambient.r, 0.5f);
    EXPECT_EQ(AttributeOf("root", 0).material.Power, 8.0f);
}

TEST_F(MaterialTest, ReplacementFilesFailOnTheirVersionAndOnAnIdOfMinusOne) {
    ASSERT_TRUE(XmRegistMaterial(&group, element));
    files.AddFile("v2.XMTG", testsupport::WriteMaterialReplacementFile({{5, u"hull", Colour(0, 1, 0)}}, 2));
    EXPECT_FALSE(group.ReplaceLoadData(u"v2.XMTG"));
    EXPECT_EQ(reports.back().line,
              u"CXmMaterialGroup::ReplaceLoadData : LoadVersion = 2 CurrentVersion = 1\r\n");

    // Read as a signed number, 0xFFFFFFFF is -1, which is refused as an ID. The good record stands
    // first on purpose: a failed load does not roll back, so a caller that gets false may hold a
    // partly changed group.
    files.AddFile("bad.XMTG", testsupport::WriteMaterialReplacementFile(
                                  {{3, u"hull", Colour(0, 1, 0)}, {0xFFFFFFFF, u"glass", Colour(1, 1, 1)}}));
    EXPECT_FALSE(group.ReplaceLoadData(u"bad.XMTG"));
    EXPECT_EQ(reports.back().line, u"CXmMaterialData::ReplaceMaterial : MaterialID = -1\r\n");
    EXPECT_EQ(group.GetMaterial(u"hull")->MaterialID(), 3) << "the record before it stays applied";

    files.AddFile("long.XMTG", testsupport::WriteMaterialReplacementFile(
                                   {{3, std::u16string(260, u'n'), Colour(0, 1, 0)}}));
    EXPECT_FALSE(group.ReplaceLoadData(u"long.XMTG"));
    // Version 1 and a count of 65535, with two bytes left for the records.
    files.AddFile("huge.XMTG", std::vector<uint8_t>{1, 0, 0xFF, 0xFF, 0, 0});
    EXPECT_FALSE(group.ReplaceLoadData(u"huge.XMTG"));
    std::vector<uint8_t> counted = testsupport::WriteMaterialReplacementFile({{7, u"hull", Colour(0, 1, 0)}});
    // Byte 2 is the low byte of the count, which follows the 16-bit version. The load fails when
    // the second record cannot be read, after the first has been applied.
    counted[2] = 0xFF;  // a count of 255 over one record
    files.AddFile("counted.XMTG", counted);
    EXPECT_FALSE(group.ReplaceLoadData(u"counted.XMTG"));
    EXPECT_EQ(group.GetMaterial(u"hull")->MaterialID(), 7) << "the record the file holds is applied";
    EXPECT_FALSE(group.ReplaceLoadData(u"hull.XMTX"));
    EXPECT_EQ(reports.back().code, 10102);
}

TEST_F(MaterialTest, ADetachedAttributeTurnsWhiteAndHoldsItsOwnMaterial) {
    ASSERT_TRUE(XmRegistMaterial(&group, element));
    CXmMaterialData* paint = group.GetMaterial(u"hull");
    // The attribute leaves the group's list and gets a separate material under the original name,
    // without prefix or ID, so the log can tell it from the group's own.
    paint->DetachMeshAttribute(&AttributeOf("wing", 0));
    EXPECT_EQ(paint->Attributes().size(), 1u);
    const tagQNF_MESHATTRIBUTE& wing = AttributeOf("wing", 0);
    ASSERT_NE(wing.assignedMaterial.get(), nullptr);
    EXPECT_EQ(wing.assignedMaterial.get()->name, u"hull_LOF");
    EXPECT_EQ(wing.material.Diffuse, (D3DCOLORVALUE{1, 1, 1, 1}));
    EXPECT_EQ(LiveMaterials(u"hull_LOF"), 1u);

    // The group's material moves on to ID 7 and green; the wing is no longer in its list and keeps
    // its white.
    paint->ReplaceMaterial(7, Colour(0, 1, 0));
    EXPECT_EQ(wing.material.Diffuse, (D3DCOLORVALUE{1, 1, 1, 1})) << "out of later replacements";
    // Assigning null drops the attribute's hold on the white material, and with no other holder
    // left it is deleted.
    AttributeOf("wing", 0).AssignMaterial(nullptr, 1);
    EXPECT_EQ(LiveMaterials(u"hull_LOF"), 0u) << "the white material went with its one holder";

    // Detaching the whole element through the group.
    ASSERT_TRUE(group.AnalyzeMaterial(element));
    EXPECT_TRUE(paint->Attributes().empty());
    EXPECT_TRUE(group.GetMaterial(u"glass")->Attributes().empty());
    hierarchy.DeleteDrawElement(element);
    // Cleared because the fixture's destructor would otherwise delete the element a second time.
    element = nullptr;
    EXPECT_EQ(LiveMaterials(u"hull_LOF"), 0u);
    EXPECT_EQ(LiveMaterials(u"glass"), 0u) << "the white materials went with their attributes";
}

TEST_F(MaterialTest, AnAttributeWithoutAMaterialIsReported) {
    std::vector<QnModelFrame> frames = Hull();
    // Only the wing, the second frame, loses its name. The root's two materials are registered
    // before the failure and stay in the group, so a false result does not mean an unchanged
    // group.
    frames[1].meshes[0].attributes[0].materialName.clear();
    tagQNF_DRAWELEMENT* bare = hierarchy.CreateDrawElement(u"bare.DET", frames, 1);
    EXPECT_FALSE(XmRegistMaterial(&group, bare));
    EXPECT_EQ(reports.back().line,
              u"XmRegistMaterial : Souce Name = bare.DET , Frame Name = wing , Material = NULL\r\n");
    EXPECT_EQ(group.Materials().size(), 2u) << "the attributes before it were registered";
    hierarchy.DeleteDrawElement(bare);
}

TEST_F(MaterialTest, TheManagerBuildsOneGroupAtATime) {
    CXmMaterialManager manager;
    // Both ways of filling a group need MakeReady first; without a group in the make slot each
    // reports 10401.
    EXPECT_FALSE(manager.MakeAnalyzeMaterial(element));
    EXPECT_FALSE(manager.MakeLoadMaterial(u"hull.XMTG"));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{10401, 10401}));
    ASSERT_TRUE(manager.MakeReady());
    // A group in the slot is not overwritten: it has to be taken or released before another can be
    // started.
    EXPECT_FALSE(manager.MakeReady());
    EXPECT_EQ(reports.back().line, u"CXmMaterialManager::MakeReady : MakeError\r\n");
    // A null element is refused, but the slot keeps its group, so the next call can still fill it.
    EXPECT_FALSE(manager.MakeAnalyzeMaterial(nullptr));
    ASSERT_TRUE(manager.MakeAnalyzeMaterial(element));
    // Taking moves ownership to the caller and empties the slot. The release function used on it
    // later also sets the caller's pointer to null.
    std::unique_ptr<CXmMaterialGroup> made = manager.TakeMakeObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Materials().size(), 2u);
    EXPECT_TRUE(manager.MakeReady()) << "taken, a new group can be built";
    manager.ReleaseMakeObject();
    XmReleaseMaterialGroup(made);
    EXPECT_EQ(made, nullptr);
}

TEST_F(MaterialTest, MaterialIndexesFollowTheNamePatterns) {
    // The root's attributes are "hull_LOF" and "glass". Given patterns must all match, so "hull"
    // with "AD2" selects nothing, and a null pattern is no condition, so two nulls select both.
    const struct {
        const char16_t* pattern;
        const char16_t* second;
        int32_t root0, root1;
    } cases[] = {{u"hull", nullptr, 4, -1},
                 {u"hull", u"LOF", 4, -1},
                 {u"hull", u"AD2", -1, -1},
                 {nullptr, u"glass", -1, 4},
                 {nullptr, nullptr, 4, 4}};
    for (const auto& c : cases) {
        // Reset for each row, so that -1 afterwards means the call did not touch the attribute.
        for (size_t i = 0; i < 2; ++i) AttributeOf("root", i).materialIndex = -1;
        XmSetMaterialIndex(element->root, 4, c.pattern, c.second, false);
        EXPECT_EQ(AttributeOf("root", 0).materialIndex, c.root0);
        EXPECT_EQ(AttributeOf("root", 1).materialIndex, c.root1);
        EXPECT_EQ(AttributeOf("wing", 0).materialIndex, -1) << "not recursive";
    }
    // An index of 0x10000 puts matching attributes back to -1, as the last check shows. Clearing
    // first does not stop a later call from setting a real index. With the last argument true the
    // wing is reached too.
    XmSetMaterialIndex(element->root, 0x10000, u"hull", nullptr, true);
    XmSetMaterialIndex(element->root, 2, u"hull", nullptr, true);
    EXPECT_EQ(AttributeOf("wing", 0).materialIndex, 2);
    XmSetMaterialIndex(element->root, 0x10000, u"hull", nullptr, true);
    EXPECT_EQ(AttributeOf("wing", 0).materialIndex, -1);
}

}  // namespace
