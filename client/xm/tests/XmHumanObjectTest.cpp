/*
 * Exercises how a human object builds, dresses and tears down its frame tree. A test normally
 * picks a sex first, which loads the structure with its numbered attach frames, then assigns the
 * wear manager, and only then dresses the human in batches of item and attach ID. Each batch
 * rebuilds what hangs under the attach frames, and the tests read the result back as lists of
 * child names. Error paths are checked through the report lines and codes the fixture collects,
 * and ownership through the element manager's count of live frame copies.
 */
#include "client/xm/XmHumanObject.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/xm/XmElementAccess.h"
#include "client/xm/XmPartsLink.h"
#include "client/xm/tests/XmHumanFixture.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"

namespace {

using xmtest::HumanTest;
using xmtest::kCoat;
using xmtest::kHelmet;
using xmtest::kHood;

// The frames hung under the attach frame.
std::vector<std::string> Under(const tagQNF_FRAME* attach) {
    // Walks direct children only, in sibling order, so comparing the result with a vector also
    // fixes the order in which parts were hung. A null attach frame and one without children both
    // give an empty list; where the difference matters a test checks the pointer itself.
    std::vector<std::string> names;
    for (const tagQNF_FRAME* child = attach ? attach->firstChild : nullptr; child; child = child->nextSibling)
        names.push_back(child->name);
    return names;
}

// Counts creations over the whole event log and ignores deletions, so a skin that was dropped and
// made again would raise the number.
size_t SkinsMade(const CQnGraphics& graphics) {
    return size_t(
        std::count_if(graphics.Events().begin(), graphics.Events().end(), [](const QnGraphicsEvent& e) {
            return e.kind == QnGraphicsEvent::Kind::Create && e.type == "texture" &&
                   e.name.starts_with(u"skin_");
        }));
}

TEST_F(HumanTest, ABatchBuildsTheBodyHeadWigAndItemsAndLeavesCoveredRegionsOut) {
    ASSERT_TRUE(human.ExecuteChangeSex(kXmMale));
    ASSERT_TRUE(human.AssignPartsManager(&wear));
    Dress({{kCoat, 2}});  // covers CHEST and ARM (0x102)
    EXPECT_EQ(Under(human.AttachFrameAt(0)),
              (std::vector<std::string>{"p_body_neck", "p_body_ab", "p_body_crotch", "p_body_legUpper",
                                        "p_body_legFore", "p_body_foot", "p_body_armUpper", "p_body_hand"}));
    EXPECT_EQ(Under(human.AttachFrameAt(5)), (std::vector<std::string>{"face"}));
    ASSERT_NE(human.AttachFrameAt(1), nullptr) << "the head brings its cap frame";
    EXPECT_EQ(Under(human.AttachFrameAt(1)), (std::vector<std::string>{"hair"}));
    EXPECT_EQ(Under(human.AttachFrameAt(2)), (std::vector<std::string>{"coat"}));
    EXPECT_EQ(human.GetCurrentDET()->FindFrame("coat")->meshes[0].attributes[0].materialIndex, 6)
        << "the item's colour on its cloth";

    // Skins on the matching materials, made once for two batches of the same names.
    ASSERT_NE(human.Skin(0), nullptr);
    // The body frames carry skin 0 and the head frame skin 1. The comparison is by pointer, so a
    // second texture of the same name would not pass.
    EXPECT_EQ(human.GetCurrentDET()->FindFrame("p_body_neck")->meshes[0].attributes[0].textures[0],
              human.Skin(0));
    EXPECT_EQ(human.GetCurrentDET()->FindFrame("face")->meshes[0].attributes[0].textures[0], human.Skin(1));
    // Dressing again in the same item still rebuilds the human, but the log must stay at two skin
    // creations, one for the body and one for the head.
    Dress({{kCoat, 2}});
    EXPECT_EQ(SkinsMade(*graphics), 2u);
}

TEST_F(HumanTest, HeadCoveringItemsCapOrHideTheWig) {
    ASSERT_TRUE(human.ExecuteChangeSex(kXmMale));
    ASSERT_TRUE(human.AssignPartsManager(&wear));
    // The helmet goes to attach ID 1, the frame the wig hangs under too. It swaps the wig for its
    // "_CAP" variant, which comes before the item among the children.
    Dress({{kHelmet, 1}});
    EXPECT_EQ(wear.ApplyWigType(), kXmWigCapped);
    EXPECT_EQ(Under(human.AttachFrameAt(1)), (std::vector<std::string>{"hair_CAP", "helmet"}));
    // A batch replaces the one before it: the helmet is gone without being taken off explicitly,
    // and the hood leaves no wig frame at all.
    Dress({{kHood, 1}});
    EXPECT_EQ(wear.ApplyWigType(), kXmWigNone);
    EXPECT_EQ(Under(human.AttachFrameAt(1)), (std::vector<std::string>{"hood"}));
}

TEST_F(HumanTest, EveryRebuildGivesItsFrameCopiesBack) {
    ASSERT_TRUE(human.ExecuteChangeSex(kXmMale));
    ASSERT_TRUE(human.AssignPartsManager(&wear));
    Dress({{kCoat, 2}, {kCoat, 6}});  // attach ID 6 has no frame
    // The baseline is taken after a first batch, so it already includes body, head, wig and coat.
    // A single copy kept back per rebuild would show as copies + 3 after the loop.
    const uint32_t copies = objects->ElementManager()->FrameCount();
    for (int i = 0; i < 3; ++i) Dress({{kCoat, 2}, {kCoat, 6}});
    EXPECT_EQ(objects->ElementManager()->FrameCount(), copies);
    // Reports are not cleared in between, so four lines mean one for the first batch and one for
    // each of the three rebuilds. The item that finds no frame must not leave its copy behind
    // either.
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                            [](const xmtest::Report& r) {
                                return r.line == u"CXmHumanObject::AttachFrame : Attach ID = 6\r\n";
                            }),
              4);
    human.ReleaseHumanStructure();
    EXPECT_EQ(objects->ElementManager()->FrameCount(), 0u);
}

TEST_F(HumanTest, StructuresReportMissingAttachFramesButTheCap) {
    ASSERT_TRUE(human.ExecuteChangeSex(kXmFemale));  // her structure lacks TOUCH_CAP and TOUCH_opt_hand_R
    // Two frames are absent but one code arrives: the cap frame may be missing silently. Attach ID
    // 4 is still found below, so a missing frame does not stop the ones after it.
    EXPECT_EQ(Codes(), (std::vector<int32_t>{10306}));
    EXPECT_EQ(reports[0].line,
              u"CXmHumanObject::ReadyHumanStructure : Attach ID = 3 , Frame Name = TOUCH_opt_hand_R\r\n");
    EXPECT_EQ(human.AttachFrameAt(3), nullptr);
    EXPECT_NE(human.AttachFrameAt(4), nullptr);

    reports.clear();
    // A rebuild of this structure would report attach ID 3 again, so the empty list shows that
    // asking for the current sex returns early with success.
    EXPECT_TRUE(human.ExecuteChangeSex(kXmFemale)) << "the same sex";
    EXPECT_TRUE(reports.empty());
    // A refused sex leaves the current one in place, as the last check shows.
    EXPECT_FALSE(human.ExecuteChangeSex(2));
    EXPECT_EQ(reports.back().line, u"CXmHumanObject::ExecuteChangeSex : SexType = 2\r\n");
    EXPECT_EQ(human.SexType(), kXmFemale);
}

TEST_F(HumanTest, OnlyAHumanWearManagerIsAssigned) {
    // The base manager is class type 8, while the human accepts its wear manager only. The direct
    // notification further down shows that such a manager is turned away there as well, not just
    // on assignment.
    CXmPartsLinkManager plain(&human);
    EXPECT_FALSE(human.AssignPartsManager(&plain));
    EXPECT_EQ(reports.back().line, u"CXmHumanObject::AssignPartsManager : Class Type = 8\r\n");
    EXPECT_EQ(reports.back().code, 10307);
    ASSERT_TRUE(human.ExecuteChangeSex(kXmMale));
    human.OnPartsLinkChanged(0, &plain);
    EXPECT_TRUE(Under(human.AttachFrameAt(0)).empty()) << "a class 8 manager changes nothing";
}

TEST_F(HumanTest, AWearFrameHangsTheItemOnItsAttachModelsLocator) {
    // The numbers are parent indexes into this list, giving the chain attachroot, holder, locator.
    // The finished wear frame starts at "holder", so the model's root is left out, and the item
    // hangs one level below, on the locator.
    AddModel("attach/belt.DET", {xmtest::SquareFrame("attachroot", -1), xmtest::SquareFrame("holder", 0),
                                 xmtest::SquareFrame("EDITIONAL_LOCATOR", 1)});
    // Starts from a copy of the coat's record, so the belt still shows the coat's mesh. Only its
    // ID, attach model and default material differ.
    CXmWearData belt = *objects->WearDataManager()->GetWearData(kCoat);
    belt.wearId = 200;
    belt.attachDetName = u"belt.DET";
    belt.defaultMaterialIds = {9};
    objects->WearDataManager()->AddWearData(belt);
    tagQNF_FRAME* frame = XmAcquireWearFrame(200, 0);
    ASSERT_NE(frame, nullptr);
    // Other attach models pushing the belt's out of the cache do not take the copy's storage along.
    for (int i = 0; i < 8; ++i) {
        const std::string other = "attach/other" + std::to_string(i) + ".DET";
        AddModel(other, {xmtest::SquareFrame("r", -1)});
        tagQNF_DRAWELEMENT* shared = objects->ElementManager()->GetSharedDrawElement(
            std::u16string(other.begin(), other.end()).c_str());
        objects->ElementManager()->ReturnSharedDrawElement(shared);
    }
    EXPECT_EQ(frame->name, "holder");
    ASSERT_NE(frame->firstChild, nullptr);
    EXPECT_EQ(Under(frame->firstChild), (std::vector<std::string>{"coat"}));
    EXPECT_EQ(frame->firstChild->firstChild->meshes[0].attributes[0].materialIndex, 9) << "its default cloth";
    EXPECT_TRUE(XmReleaseWearFrame(&frame));
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(objects->ElementManager()->FrameCount(), 0u);

    // Changes the local record, not the one in the list, and hands it over directly. The frame
    // count afterwards shows that a refused attach model leaves no partly built copies.
    belt.attachDetName = u"../belt.DET";
    EXPECT_EQ(XmMakeWearFrame(belt, 0), nullptr) << "an attach model outside the attach folder";
    EXPECT_EQ(objects->ElementManager()->FrameCount(), 0u);
}

}  // namespace
