/*
 * Pushes NotifyChangeStatus frames through the session and reads back the journal lines, the
 * window refreshes and the stored rank. One notification can carry stat, skill and rank changes,
 * and each sort writes to journal kinds of its own, with rises and falls kept apart. The fixture
 * loads a small rank table first, because rank lines take their names from it.
 */
#include "client/session/StatusChangeHandler.h"

#include <gtest/gtest.h>

#include "client/core/GameWindowIds.h"
#include "client/masterdata/TemplateFileWriter.h"
#include "client/session/tests/HandlerFixture.h"

namespace {

class StatusChangeHandlerTest : public sessiontest::HandlerTest {
  protected:
    StatusChangeHandlerTest() {
        AddJournal();
        // Ranks 0 to 5 are named R0 to R5, so a journal line shows which row was looked up. Higher
        // numbers have no row.
        std::vector<RankNameInfo> ranks(6);
        for (std::size_t i = 0; i < ranks.size(); ++i) {
            ranks[i].rank = static_cast<std::uint8_t>(i);
            ranks[i].name = u"R" + std::u16string(1, static_cast<char16_t>(u'0' + i));
        }
        serialbuffer file = WriteTemplateFile(ranks);
        session->Registry().ReadRankNameInfo(file);
    }

    static KQ_StatusUpdateNotify Notify() {
        KQ_StatusUpdateNotify notify;
        notify.playerID = kOwnId;
        return notify;
    }
};

TEST_F(StatusChangeHandlerTest, StatusAndSkillChangesWriteTheirLines) {
    auto& character = AddWindow(window_id::kCharacter);
    character.Show();
    auto& skills = AddWindow(window_id::kSkill);
    KQ_StatusUpdateNotify notify = Notify();
    // Each pair is a stat kind and its change. Kind 0 does not change and kind 3 has no name, so
    // only kinds 1 and 2 write a line.
    for (const auto& [kind, change] :
         {std::pair<std::uint8_t, std::int32_t>{1, -3}, {0, 0}, {2, 5}, {3, 4}}) {
        KQ_UpdateStatus status;
        status.StatusIndex = kind;
        status.Increase = change;
        notify.UpdateStatusList.push_back(status);
    }
    // Skill changes count in tenths: 15 is written as 1.5 and -1 as a fall of 0.1. Group 1 has no
    // row 5, so that entry writes nothing.
    for (const auto& [group, index, change] :
         {std::tuple<std::uint8_t, std::uint8_t, std::int32_t>{0, 12, 15},
          {1, 0, -1},
          {1, 5, 3},
          {2, 5, 20}}) {
        KQ_UpdateSkill skill;
        skill.SkillType = group;
        skill.SkillIndex = index;
        skill.Increase = change;
        notify.UpdateSkillList.push_back(skill);
    }
    PushFrame(msg::NotifyChangeStatus::id, notify);
    EXPECT_EQ(JournalLines(4), std::vector<std::u16string>{u"Spirit が 3 下降しました"});
    EXPECT_EQ(JournalLines(2), std::vector<std::u16string>{u"Luck が 5 上昇しました"})
        << "kinds 0 (no change), 3 (no name)";
    EXPECT_EQ(JournalLines(8), (std::vector<std::u16string>{u"Shooting が 1.5 上昇しました",
                                                            u"Clothing Manufacturing が 2.0 上昇しました"}));
    EXPECT_EQ(JournalLines(0x10), std::vector<std::u16string>{u"Mining が 0.1 下降しました"});
    // Four entries of each sort lead to one refresh per window, not one per entry.
    EXPECT_EQ(character.refreshes, 1);
    EXPECT_EQ(skills.refreshes, 1);
    EXPECT_TRUE(JournalLines(0x800).empty()) << "no rank change";
}

TEST_F(StatusChangeHandlerTest, AStatusListOfNamelessKindsStillRefreshesTheShownSheet) {
    auto& character = AddWindow(window_id::kCharacter);
    character.Show();
    KQ_StatusUpdateNotify notify = Notify();
    KQ_UpdateStatus status;
    status.StatusIndex = 3;
    status.Increase = 4;
    notify.UpdateStatusList.push_back(status);
    PushFrame(msg::NotifyChangeStatus::id, notify);
    // The refresh depends on the list having entries, not on a line having been written.
    EXPECT_EQ(character.refreshes, 1);
    EXPECT_TRUE(GetMessageLog().Entries().empty());
}

TEST_F(StatusChangeHandlerTest, ARankChangeIsNamedByItsLowByteAndStoredWhole) {
    own.rank = 4;
    KQ_StatusUpdateNotify notify = Notify();
    notify.IncreaseRank = {1};
    PushFrame(msg::NotifyChangeStatus::id, notify);
    EXPECT_EQ(own.rank, 5);
    EXPECT_EQ(JournalLines(0x800),
              std::vector<std::u16string>{u"おめでとうございます！あなたは昇進し、R5 になりました！"});

    // 255 + 1 is stored as 256, but its low byte is 0, so the line names R0.
    own.rank = 255;
    PushFrame(msg::NotifyChangeStatus::id, notify);
    EXPECT_EQ(own.rank, 256);
    EXPECT_EQ(JournalLines(0x800).back(), u"おめでとうございます！あなたは昇進し、R0 になりました！");

    // 256 - 200 leaves 56, for which the table has no row, so the line falls back to Unknown.
    notify.IncreaseRank = {-200};
    PushFrame(msg::NotifyChangeStatus::id, notify);
    EXPECT_EQ(own.rank, 56);
    EXPECT_EQ(JournalLines(0x1000), std::vector<std::u16string>{u"階級がさがり、 Unknown になりました"});
}

}  // namespace
