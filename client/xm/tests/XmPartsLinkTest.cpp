/*
 * Exercises the part link managers: links are added, combined into one flag word by ApplyParts and
 * announced to a listener, and the human manager adds its own rules for body, head, wig and worn
 * items. The fixture fills a small wear list, and its listener records each announcement, so both
 * the returned mask and the notification can be checked. Refused links are seen through the result
 * -1 and the reports collected by the base fixture.
 */
#include "client/xm/XmPartsLink.h"

#include <gtest/gtest.h>

#include "client/xm/ModelBase.h"
#include "client/xm/XmWearData.h"
#include "client/xm/tests/XmFixture.h"

namespace {

// A model that keeps what it heard.
struct Listener : ModelBase {
    // The manager already holds the new flags when this is called, so each entry pairs the old
    // mask with the new one.
    void OnPartsLinkChanged(uint32_t oldFlag, CXmPartsLinkManager* manager) override {
        heard.push_back({oldFlag, manager ? manager->AttachPartsFlag() : 0});
    }
    std::vector<std::pair<uint32_t, uint32_t>> heard;
};

CXmWearData Wear(uint32_t id, uint32_t influence, uint32_t category, uint16_t attachable) {
    CXmWearData wear;
    wear.wearId = id;
    wear.influencePartsMask = influence;
    wear.wearCategory = category;
    wear.attachPartsFlags = attachable;
    return wear;
}

class PartsLinkTest : public xmtest::XmFileTest {
  protected:
    // The items separate the two things that decide the wig: 1 covers the head with category 4, 2
    // covers it with another category, and 3 has category 4 without covering it. Item 5 can be
    // attached at frame 0 only.
    PartsLinkTest() {
        wearList.AddWearData(Wear(1, kXmInfluenceHead, 4, 0x7F));  // a helmet
        wearList.AddWearData(Wear(2, kXmInfluenceHead, 3, 0x7F));  // a hood
        wearList.AddWearData(Wear(3, kXmInfluenceChest, 4, 0x7F));
        wearList.AddWearData(Wear(5, kXmInfluenceHand, 11, 0x0001));
    }
    CXmWearDataManager wearList;
    Listener listener;
};

TEST_F(PartsLinkTest, AnOrdinaryManagerOrsItsAttachIds) {
    CXmPartsLinkManager manager(&listener);
    EXPECT_EQ(manager.GetClassType(), 8);
    // The attach IDs are used as masks and not as bit numbers: 1 | 2 | 2 is 3, and the repeated 2
    // changes nothing.
    for (const int32_t attach : {1, 2, 2}) EXPECT_GE(manager.AddParts(10, 0, attach), 0);
    EXPECT_EQ(manager.ApplyParts(), 3u);
    // Clearing drops the links but not the last applied mask, which is why the next notification
    // still gives 3 as the old value.
    manager.ClearParts();
    manager.AddParts(11, 0, 4);
    EXPECT_EQ(manager.ApplyParts(), 4u);
    EXPECT_EQ(listener.heard, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 3}, {3, 4}}));

    EXPECT_EQ(manager.AddParts(-1, 0, 1), -1);
    EXPECT_EQ(manager.AddParts(nullptr), -1);
    EXPECT_EQ(manager.GetPartsLink(1), nullptr) << "index = count";
    EXPECT_EQ(Codes(), (std::vector<int32_t>{10302, 10302, 10304}));
    EXPECT_EQ(reports[0].line, u"CXmPartsLinkManager::AddParts : Parts ID = -1\r\n");

    Listener other;
    manager.SetListener(nullptr);
    // The mask stays at 4 here, yet the listener is told again, which makes the third entry.
    manager.ApplyParts();
    EXPECT_EQ(listener.heard.size(), 3u) << "null keeps the listener";
    manager.SetListener(&other);
    manager.ApplyParts();
    EXPECT_EQ(other.heard.size(), 1u);
}

TEST_F(PartsLinkTest, TheHumanManagerSetsItsBodyHeadAndWigAndChecksItems) {
    CXmHumanWearManager manager(&listener, [this] { return &wearList; });
    EXPECT_EQ(manager.GetClassType(), 9);
    // A manager to which nothing was applied gives no wig, whereas an empty list gives the normal
    // wig once ApplyParts has run, as the table in the next test shows.
    EXPECT_EQ(manager.ApplyWigType(), kXmWigNone);
    EXPECT_EQ(manager.AddParts(4, 5, 10), -1);
    EXPECT_EQ(manager.Count(), 0u);
    // Body and wig go into slots of their own. Neither 4 nor 8 is in the wear list, and the count
    // of 1 checked further down takes in the item alone.
    EXPECT_EQ(manager.AddParts(4, 5, kXmAttachBody), 0);
    EXPECT_EQ(manager.BodyLink(), CXmPartsLinkData(4, 5, kXmAttachBody));
    EXPECT_EQ(manager.HeadLink(), CXmPartsLinkData()) << "only the body is set";
    EXPECT_EQ(manager.AddParts(8, 2, kXmAttachWig), 0);
    EXPECT_EQ(manager.WigLink().colourId, 2);

    EXPECT_EQ(manager.AddParts(5, 0, 0), 0) << "attach frame 0 is allowed";
    // Attach ID 5 needs bit 1 << 5, or 0x20, which the item's mask 0x0001 lacks; attach ID 0 needs
    // bit 0x01 and passed.
    EXPECT_EQ(manager.AddParts(5, 0, 5), -1);
    EXPECT_EQ(reports.back().line,
              u"CXmHumanWearManager::AddParts : Attach ID = 00000005 , Attachable ID = 00000001\r\n");
    EXPECT_EQ(manager.AddParts(5, 0, -3), -1) << "a negative attach ID has no bit to test";
    EXPECT_EQ(reports.back().code, 10302);
    EXPECT_EQ(manager.AddParts(99, 0, 0), -1);
    EXPECT_EQ(reports.back().line, u"CXmWearDataManager::GetWearData : ID = 99\r\n");
    ASSERT_EQ(manager.Count(), 1u);
    // Class type 7 confirms the stored link is a CXmHumanWearParts, which the cast on the next
    // line depends on.
    EXPECT_EQ(manager.GetPartsLink(0)->GetClassType(), 7);
    EXPECT_EQ(static_cast<CXmHumanWearParts*>(manager.GetPartsLink(0))->wearData.attachPartsFlags, 0x0001u);
}

TEST_F(PartsLinkTest, HeadCoveringItemsChooseTheWig) {
    // The wig is normal unless some item covers the head; then category 4 on any item gives the
    // capped wig, and otherwise there is none. In the last row item 2 covers the head and item 3
    // brings the category.
    const struct {
        std::vector<int32_t> items;
        int32_t wig;
        uint32_t mask;
    } cases[] = {
        {{}, kXmWigNormal, 0},
        {{1}, kXmWigCapped, kXmInfluenceHead},                         // a head-covering item of category 4
        {{2}, kXmWigNone, kXmInfluenceHead},                           // the same of category 3
        {{3}, kXmWigNormal, kXmInfluenceChest},                        // category 4 not covering the head
        {{2, 3}, kXmWigCapped, kXmInfluenceHead | kXmInfluenceChest},  // any item's category counts
    };
    CXmHumanWearManager manager(&listener, [this] { return &wearList; });
    uint32_t previous = 0;
    for (const auto& c : cases) {
        // One manager serves all rows, so the links of the row before must go first, while its
        // mask lives on as the old value of the next notification.
        manager.ClearParts();
        for (const int32_t item : c.items) ASSERT_GE(manager.AddParts(item, 0, 1), 0);
        EXPECT_EQ(manager.ApplyParts(), c.mask);
        EXPECT_EQ(manager.ApplyWigType(), c.wig) << c.items.size();
        EXPECT_EQ(listener.heard.back(), std::make_pair(previous, c.mask));
        previous = c.mask;
    }
}

TEST_F(PartsLinkTest, LinksCloneAsTheirOwnClass) {
    const CXmHumanWearParts worn(1, 2, 3, *wearList.GetWearData(1));
    const std::unique_ptr<CXmPartsLinkData> copy = worn.Clone();
    EXPECT_EQ(copy->GetClassType(), 7);
    EXPECT_EQ(*copy, worn);
    // The cast relies on the class type checked above; 4 is the category of wear item 1, so the
    // wear data was cloned along with the link.
    EXPECT_EQ(static_cast<const CXmHumanWearParts&>(*copy).wearData.wearCategory, 4u);
    EXPECT_EQ(CXmPartsLinkData().Clone()->GetClassType(), 6);
    EXPECT_EQ(DumpOf([&] { CXmPartsLinkData(4, -1, 6).Dump(0); }),
              u" *** Parts Link Data Dump Start ***\r\n"
              u"  Parts  ID = 4\r\n"
              u"  Color  ID = -1\r\n"
              u"  Attach ID = 6\r\n"
              u" **** Parts Link Data Dump End ****\r\n");
}

}  // namespace
