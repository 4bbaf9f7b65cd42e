/*
 * Checks the rules that decide what an NPC does and offers: which login schedule is active at an
 * hour, which message or action step is answered, and whether a quest is open to a player. Plain
 * tables built in memory stand in for loaded files. Quest limits are tested through a player stub
 * that counts how often the skill total is asked for, and then through the values taken from a
 * real player object. Look-ups that find nothing answer null, -1 or false.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/npc/BackNpcAction.h"
#include "client/npc/BackNpcModel.h"
#include "client/npc/BackNpcQuest.h"
#include "client/npc/LoginSchedule.h"
#include "client/npc/NpcTables.h"
#include "client/playerdata/KQC_PlayerUtility.h"

namespace {

LoginSchedule Schedule(std::int32_t id, std::uint16_t login, std::uint16_t exist) {
    LoginSchedule schedule;
    schedule.loginScheduleId = id;
    schedule.loginTime = login;
    schedule.existTime = exist;
    return schedule;
}

TEST(LoginScheduleTest, ActiveHoursRunFromTheLoginHourRoundTheDay) {
    struct Case {
        std::uint16_t login, exist;
        std::vector<std::int32_t> active;  // the hours 0 to 23 it covers
    };
    // The covered hours run from the login hour up to, but not including, login plus exist, and
    // what passes 24 continues from hour 0. For 20 and 10 the end is 30, so 20 to 23 and 0 to 5
    // are active. For 30 and 10 the end is 40, which leaves 0 to 15. Reducing 30 to 6 first would
    // wrongly give 6 to 15.
    const std::vector<Case> cases = {
        {20, 10, {0, 1, 2, 3, 4, 5, 20, 21, 22, 23}},
        {0, 24, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
        {5, 0, {}},
        {8, 2, {8, 9}},
        {30,
         10,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},  // a login hour past 23, kept as read
    };
    for (const Case& c : cases) {
        const LoginSchedule schedule = Schedule(1, c.login, c.exist);
        // Each hour of the day is asked, so an hour too many fails as surely as one missing.
        for (std::int32_t hour = 0; hour < 24; ++hour) {
            const bool expected = std::find(c.active.begin(), c.active.end(), hour) != c.active.end();
            EXPECT_EQ(schedule.IsActiveAt(hour), expected)
                << "L " << c.login << " E " << c.exist << " at " << hour;
        }
    }
}

TEST(LoginScheduleTest, ActiveScheduleIndexTakesTheFirstActiveInListOrder) {
    const std::vector<LoginSchedule> schedules = {Schedule(1, 8, 2), Schedule(2, 0, 24), Schedule(3, 9, 1)};
    // All three schedules are active at 9, and list order decides, not the latest start. The
    // answer is a position in the list, not a schedule id.
    EXPECT_EQ(ActiveScheduleIndex(schedules, 9), 0);
    // The first schedule covers 8 and 9 only, so at 10 the all-day one at position 1 takes over.
    EXPECT_EQ(ActiveScheduleIndex(schedules, 10), 1);
    // An exist time of 0 is never active, not even at the login hour itself.
    EXPECT_EQ(ActiveScheduleIndex({Schedule(1, 5, 0)}, 5), -1);
    EXPECT_EQ(ActiveScheduleIndex({}, 5), -1);
}

TEST(LoginScheduleTest, AnNpcFollowsItsFirstActiveScheduleAndPassesOverMissingIds) {
    const std::vector<LoginSchedule> table = {Schedule(3, 0, 24), Schedule(7, 0, 24), Schedule(5, 8, 2)};
    // The order of the NPC's own id list decides. Both schedules run all day and 3 stands first in
    // the table, yet 7 is chosen because the NPC names it first.
    const LoginSchedule* chosen = FindActiveSchedule(table, {7, 3}, 12);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->loginScheduleId, 7);
    chosen = FindActiveSchedule(table, {99, 5, 3}, 12);  // 99 is missing, 5 inactive at 12
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->loginScheduleId, 3);
    EXPECT_EQ(FindActiveSchedule(table, {5, 99}, 12), nullptr);
}

TEST(LoginScheduleTest, LookUpsByIdFindTheFirstInFileOrder) {
    LoginSchedule first = Schedule(4, 1, 1);
    LoginSchedule second = Schedule(4, 2, 2);
    const std::vector<LoginSchedule> table = {Schedule(1, 0, 0), first, second};
    ASSERT_NE(FindLoginSchedule(table, 4), nullptr);
    // Both records carry id 4, so the whole record is compared to tell which of them was found.
    EXPECT_EQ(*FindLoginSchedule(table, 4), first);
    EXPECT_EQ(FindLoginSchedule(table, 5), nullptr);
}

TEST(LoginScheduleTest, AScheduleOfTwoMessagesAnswersKindsZeroAndOneOnly) {
    LoginSchedule schedule;
    schedule.messages = {u"Hello.", u"Bye."};
    std::u16string message = u"untouched";
    EXPECT_TRUE(schedule.GetMessage(0, message));
    EXPECT_EQ(message, u"Hello.");
    EXPECT_TRUE(schedule.GetMessage(1, message));
    EXPECT_EQ(message, u"Bye.");
    for (std::int32_t kind : {2, 3, -1}) EXPECT_FALSE(schedule.GetMessage(kind, message)) << kind;
    // A refused kind leaves the caller's text as it was, here the last message that was found.
    EXPECT_EQ(message, u"Bye.");
}

// Player values that count the skill totals asked for.
class RecordingPlayer final : public QuestPlayerValues {
  public:
    RecordingPlayer(std::uint64_t total, std::int32_t rank) : total_(total), rank_(rank) {}
    std::uint64_t SkillTotal() const override {
        // Counting lets a test see whether the total was needed at all, not just what the answer
        // was.
        ++totalsAsked;
        return total_;
    }
    std::int32_t Rank() const override { return rank_; }
    // Mutable because the getter that counts is const in the interface.
    mutable int totalsAsked = 0;

  private:
    std::uint64_t total_;
    std::int32_t rank_;
};

// A minimum of 0, a maximum of FFFFFFFF, a lowest rank of 0 and a highest of -1 together set no
// limit. The cases change one side at a time from there.
QuestCondition Condition(std::uint32_t minimum, std::uint32_t maximum, std::int8_t lowest,
                         std::int8_t highest) {
    return {minimum, maximum, lowest, highest};
}

TEST(QuestConditionTest, SkillTotalAndRankLimits) {
    struct Case {
        const char* name;
        QuestCondition condition;
        std::uint64_t total;
        std::int32_t rank;
        bool admitted;
        // Whether the skill total must have been read. It is expected only where the minimum is
        // above 0 or the maximum below FFFFFFFF; a condition on rank alone must not ask for it.
        bool totalAsked;
    };
    // Both ends of each range are inclusive. A highest rank of -1 means no upper limit, and the
    // byte 255 is that same -1, so rank 100 passes. A highest rank of 0 is a real limit and
    // refuses rank 1. Were the total cut to 32 bits, 2^32 + 5 would become 5 and pass a maximum of
    // 100.
    const std::vector<Case> cases = {
        {"no limits, high", Condition(0, 0xFFFFFFFF, 0, -1), 0xFFFFFFFFFFull, 8, true, false},
        {"no limits, zero", Condition(0, 0xFFFFFFFF, 0, -1), 0, 0, true, false},
        {"minimum 100, total 99", Condition(100, 0xFFFFFFFF, 0, -1), 99, 0, false, true},
        {"minimum 100, total 100", Condition(100, 0xFFFFFFFF, 0, -1), 100, 0, true, true},
        {"maximum 100, total 100", Condition(0, 100, 0, -1), 100, 0, true, true},
        {"maximum 100, total 101", Condition(0, 100, 0, -1), 101, 0, false, true},
        // A total past 32 bits is compared whole, not wrapped round to a small number.
        {"maximum 100, total 2^32 + 5", Condition(0, 100, 0, -1), 0x100000005ull, 0, false, true},
        {"ranks 2 to 4, rank 1", Condition(0, 0xFFFFFFFF, 2, 4), 0, 1, false, false},
        {"ranks 2 to 4, rank 2", Condition(0, 0xFFFFFFFF, 2, 4), 0, 2, true, false},
        {"ranks 2 to 4, rank 3", Condition(0, 0xFFFFFFFF, 2, 4), 0, 3, true, false},
        {"ranks 2 to 4, rank 4", Condition(0, 0xFFFFFFFF, 2, 4), 0, 4, true, false},
        {"ranks 2 to 4, rank 5", Condition(0, 0xFFFFFFFF, 2, 4), 0, 5, false, false},
        {"highest 255 in the file", Condition(0, 0xFFFFFFFF, 0, static_cast<std::int8_t>(255)), 0, 100, true,
         false},
        {"highest 0, rank 1", Condition(0, 0xFFFFFFFF, 0, 0), 0, 1, false, false},
        {"lowest -5, rank 0", Condition(0, 0xFFFFFFFF, -5, -1), 0, 0, true, false},
    };
    for (const Case& c : cases) {
        const RecordingPlayer player(c.total, c.rank);
        EXPECT_EQ(MeetsQuestCondition(c.condition, player), c.admitted) << c.name;
        // Only asked or not asked is fixed here; the number of calls is left open.
        EXPECT_EQ(player.totalsAsked != 0, c.totalAsked) << c.name;
    }
}

TEST(QuestConditionTest, AQuestIsAvailableWhenEveryConditionPasses) {
    BackNpcQuest quest;
    quest.questId = 5;
    const RecordingPlayer rank3(0, 3);
    EXPECT_TRUE(IsQuestAvailableTo(quest, &rank3));  // no conditions
    // Rank 3 passes the first condition and fails the second, so one failing condition is enough
    // to refuse the quest.
    quest.conditions = {Condition(0, 0xFFFFFFFF, 2, 4), Condition(0, 0xFFFFFFFF, 4, -1)};
    EXPECT_FALSE(IsQuestAvailableTo(quest, &rank3));
    // The conditions that refused rank 3 are still set; without a player they are not applied.
    EXPECT_TRUE(IsQuestAvailableTo(quest, nullptr));  // without player data every quest but -1 is
    quest.conditions.clear();
    quest.questId = -1;
    EXPECT_FALSE(IsQuestAvailableTo(quest, &rank3));
    // The id -1 is refused ahead of the rule for a missing player.
    EXPECT_FALSE(IsQuestAvailableTo(quest, nullptr));
}

TEST(QuestConditionTest, TheOwnPlayerAddsEverySkillListInSixtyFourBits) {
    KQC_PlayerUtility player;
    auto& types = player.Skills().types;
    // The sum is 21 * 4294967295 + 5 * 2 = 90194313205. Added up in 32 bits it would wrap to
    // 4294967285, so the addition itself must be 64 bits wide.
    types[0].values.assign(21, 0xFFFFFFFFu);
    types[3].values.assign(5, 2u);
    // The higher byte 12 must be masked off: the whole value would be 4611 instead of rank 3.
    player.Rank().rankPoints = 0x1203;  // the rank is the low byte
    const OwnQuestPlayerValues values(player);
    EXPECT_EQ(values.SkillTotal(), 21ull * 0xFFFFFFFFull + 10);
    EXPECT_EQ(values.Rank(), 3);
}

TEST(NpcActionTest, GetStepAnswersOnlyBelowTheStepCount) {
    BackNpcAction action;
    action.steps = {{u"walk", 1}, {u"bow", 0}};
    BackNpcActionStep step;
    ASSERT_TRUE(action.GetStep(1, step));
    EXPECT_EQ(step, (BackNpcActionStep{u"bow", 0}));
    EXPECT_FALSE(action.GetStep(2, step));
    // A step number at or past the count leaves the caller's step untouched.
    EXPECT_EQ(step, (BackNpcActionStep{u"bow", 0}));
    EXPECT_FALSE(BackNpcAction{}.GetStep(0, step));
}

TEST(NpcActionTest, TableLookUpsFindTheFirstWithTheId) {
    BackNpcAction first;
    first.actionId = 6;
    first.name = u"first";
    // The copy keeps id 6, so only the name shows which of the two was found.
    BackNpcAction second = first;
    second.name = u"second";
    const std::vector<BackNpcAction> actions = {first, second};
    const BackNpcAction* found = npc::FindFirst(actions, &BackNpcAction::actionId, 6);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, u"first");
    EXPECT_EQ(npc::FindFirst(actions, &BackNpcAction::actionId, 7), nullptr);

    const std::vector<BackNpcModel> models = {{1, u"a.xm"}, {2, u""}};
    const BackNpcModel* model = npc::FindFirst(models, &BackNpcModel::modelId, 2);
    ASSERT_NE(model, nullptr);
    // A model with an empty file name is still a match; a caller has to check the name separately
    // from the null pointer.
    EXPECT_EQ(model->fileName, u"");
}

}  // namespace
