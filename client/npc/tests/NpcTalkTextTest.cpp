/*
 * Checks how an NPC's raw talk text becomes what the player reads: the text is cut at bars, and
 * pieces that are macros are replaced by words chosen from the player's sex, name, rank and clock.
 * The first tests pass the player's values in directly. The last two use the overloads that take
 * no player, once in a placed world and once without a manager.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/npc/NpcTalkText.h"
#include "client/npc/tests/PlacedWorldFixture.h"

namespace {

NpcTalkPlayer Player(std::uint8_t sex, std::int32_t rank = 0, std::uint32_t minutes = 0) {
    return {sex, u"Mira", rank, minutes};
}

std::u16string Expand(const std::u16string& raw, const NpcTalkPlayer& player) {
    // Old text in the output shows that expansion replaces it and does not append, even for an
    // empty raw text.
    std::u16string out = u"old";
    ExpandNpcTalkText(raw, player, out);
    return out;
}

// A macro counts only when it is a whole piece in exact case: "%nameさん" and "%Name" stay as
// written. The bars themselves vanish, so "||" gives nothing.
TEST(NpcTalkTextTest, MacrosArePiecesBetweenBars) {
    const NpcTalkPlayer woman = Player(2);
    const struct {
        std::u16string raw;
        std::u16string expanded;
    } cases[] = {
        {u"%name|さん", u"Miraさん"},
        {u"%nameさん", u"%nameさん"},
        {u"||", u""},
        {u"", u""},
        {u"%Name", u"%Name"},
        {u"Hello, |%name1|!", u"Hello, Miraさん!"},
        {u"%name|1", u"Mira1"},
        {u"|%sex1|%sex2|%sex3|%sex4|", u"お姉さん姉ちゃんお嬢さんおねえちゃん"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.raw, woman), c.expanded) << std::string(c.raw.begin(), c.raw.end());
}

TEST(NpcTalkTextTest, TheSexChoosesTheWordsAndOnlyOneAndTwoHaveAnHonorific) {
    EXPECT_EQ(Expand(u"%name1|%sex1|%sex4", Player(1)), u"Mira君お兄さんおにいちゃん");
    // Sexes other than 1 take the same words as 2, but only 1 and 2 add an honorific to the name.
    EXPECT_EQ(Expand(u"%name1|%sex1", Player(0)), u"Miraお姉さん");
    EXPECT_EQ(Expand(u"%name1|%sex3", Player(7)), u"Miraお嬢さん");
}

TEST(NpcTalkTextTest, TheRankWordFollowsTheNameForRanksZeroToEight) {
    EXPECT_EQ(Expand(u"%name3", Player(1, 0)), u"Mira二等兵");
    EXPECT_EQ(Expand(u"%name3", Player(1, 8)), u"Mira大尉");
    EXPECT_EQ(Expand(u"%name3", Player(1, 9)), u"Mira");
    EXPECT_EQ(Expand(u"%name3", Player(1, -1)), u"Mira");
}

TEST(NpcTalkTextTest, TheTimeIsNineHoursAheadOfTheClock) {
    const struct {
        std::uint32_t minutes;
        std::u16string time;
    } cases[] = {{0, u"09:00"}, {900, u"00:00"}, {1440, u"09:00"}, {905, u"00:05"}, {14 * 60 + 59, u"23:59"}};
    for (const auto& c : cases) EXPECT_EQ(Expand(u"%time", Player(1, 0, c.minutes)), c.time) << c.minutes;
}

class NpcMessageTextTest : public npctest::PlacedWorldTest {};

TEST_F(NpcMessageTextTest, TheMessageOfTheCurrentGroupComesExpanded) {
    std::u16string text = u"old";
    EXPECT_TRUE(GetBackNpcMessageText(npctest::kNpcId, 9, 0, text));
    EXPECT_EQ(text, u"Hello.");
    EXPECT_FALSE(GetBackNpcMessageText(npctest::kNpcId, 9, 3, text)) << "the schedule has two messages";
    // Unlike GetMessage of a schedule, a failure here empties the caller's text.
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(ExpandNpcTalkText(u"|Hi|", text));
    EXPECT_EQ(text, u"Hi");
}

// The plain test macro is used on purpose of its subject: no fixture sets up a manager, and both
// calls must then answer false.
TEST(NpcTalkTextWithoutManagerTest, NothingIsExpandedWithoutTheManager) {
    std::u16string text = u"old";
    EXPECT_FALSE(ExpandNpcTalkText(u"Hi", text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(GetBackNpcMessageText(1000, 9, 0, text));
}

}  // namespace
