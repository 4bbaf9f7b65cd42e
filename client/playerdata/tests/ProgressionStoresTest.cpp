/*
 * Checks how skill, status and rank data take in server records and increments, and how changed
 * management flags are gathered into requests. A record packs a flag and a value into each entry;
 * the stores split these into separate value and flag lists. The value list follows the length of
 * the record while the flag list keeps its fixed length, so the two can differ in size. One shared
 * notification feeds the skill, status and rank tests, each of which uses its own part of it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/playerdata/RankRecord.h"
#include "client/playerdata/SkillStore.h"
#include "client/playerdata/StatusStore.h"

namespace {

// Packs the flag into the top four bits and the value into the lower 28: Entry(1, 40) is
// 0x10000028. Nothing is masked, so the value must stay below 2 to the power of 28 or it would
// spill into the flag.
constexpr std::int32_t Entry(std::uint32_t flag, std::uint32_t value) {
    return static_cast<std::int32_t>((flag << 28) | value);
}

// Entry i carries flag i % 3 and value 100 + i, so a shifted or swapped entry shows up in the
// comparisons.
KQ_Skill Skill(std::uint8_t type, std::size_t entries) {
    KQ_Skill skill;
    skill.SkillType = type;
    skill.SkillArray.clear();
    for (std::size_t i = 0; i < entries; ++i) skill.SkillArray.push_back(Entry(i % 3, 100 + i));
    return skill;
}

TEST(SkillStore, StartsWithTheFixedSkillCounts) {
    const SkillStore store;
    const std::size_t counts[] = {21, 7, 10, 5};
    for (std::size_t type = 0; type < SkillStore::kTypeCount; ++type) {
        EXPECT_EQ(store.types[type].values, std::vector<std::uint32_t>(counts[type], 0)) << type;
        EXPECT_EQ(store.types[type].serverFlags.size(), counts[type]) << type;
        EXPECT_EQ(store.types[type].localFlags.size(), counts[type]) << type;
    }
}

TEST(SkillStore, SetFromSkillTakesTheRecordsValuesAndTheTypesFlags) {
    struct Case {
        std::uint8_t type;
        std::size_t entries;
    };
    // The entry counts lie above, below and exactly at the fixed counts of their types, which are
    // 10, 7 and 21.
    const Case cases[] = {{2, 12}, {1, 5}, {0, 21}};
    for (const Case& c : cases) {
        SkillStore store;
        store.SetFromSkill(Skill(c.type, c.entries));
        const auto& list = store.types[c.type];
        ASSERT_EQ(list.values.size(), c.entries) << int{c.type};
        for (std::size_t i = 0; i < c.entries; ++i) EXPECT_EQ(list.values[i], 100 + i) << int{c.type};
        ASSERT_EQ(list.serverFlags.size(), GetSkillCount(c.type)) << int{c.type};
        for (std::size_t i = 0; i < list.serverFlags.size(); ++i) {
            // Flags the record does not reach read 2. With 5 entries for type 1, flags 0 to 4 come
            // from the record and flags 5 and 6 are 2; with 12 entries for type 2, the last two
            // flags are dropped.
            const std::int32_t expected = i < c.entries ? static_cast<std::int32_t>(i % 3) : 2;
            EXPECT_EQ(list.serverFlags[i], expected) << int{c.type} << " flag " << i;
        }
    }
}

TEST(SkillStore, SkillOfAnUnknownTypeIsIgnored) {
    SkillStore store;
    // The valid types are 0 to 3, so 4 is the first one out of range.
    store.SetFromSkill(Skill(4, 21));
    for (const auto& list : store.types)
        EXPECT_EQ(list.values, std::vector<std::uint32_t>(list.values.size(), 0));
}

KQ_StatusUpdateNotify Notify() {
    KQ_StatusUpdateNotify notify;
    auto skill = [](std::uint8_t type, std::uint8_t index, std::int32_t increase) {
        KQ_UpdateSkill update;
        update.SkillType = type;
        update.SkillIndex = index;
        update.Increase = increase;
        return update;
    };
    auto status = [](std::uint8_t index, std::int32_t increase) {
        KQ_UpdateStatus update;
        update.StatusIndex = index;
        update.Increase = increase;
        return update;
    };
    // Skill 3 of type 0 appears twice to show that increases add up. Type 4 does not exist, and
    // type 3 has five skills, so its index 5 is one past the end.
    notify.UpdateSkillList = {skill(0, 3, 5), skill(3, 4, -2), skill(0, 3, 1), skill(4, 0, 9),
                              skill(3, 5, 9)};
    notify.UpdateStatusList = {status(2, 7), status(0, -1), status(3, 9)};
    notify.IncreaseRank = {0x101};
    return notify;
}

TEST(SkillStore, UpdatesChangeOnlyExistingSkills) {
    SkillStore store;
    store.ApplyUpdates(Notify());
    // 0 + 5 + 1, from the two separate updates.
    EXPECT_EQ(store.types[0].values[3], 6u);
    EXPECT_EQ(store.types[3].values[4], 0xFFFFFFFEu);  // plain 32-bit arithmetic
    std::uint32_t total = 0;
    for (const auto& list : store.types) {
        for (std::uint32_t v : list.values) total += v;
    }
    // The sum wraps the same way on both sides, to 4. A stray increase of 9 in another skill would
    // make it 13.
    EXPECT_EQ(total, 6u + 0xFFFFFFFEu);  // type 4 and index 5 of type 3 changed nothing
    // AddValue reports false when the type, or the index within the type, does not exist.
    EXPECT_FALSE(store.AddValue(4, 0, 1));
    EXPECT_FALSE(store.AddValue(1, 7, 1));
}

TEST(StatusStore, SetFromStatusAndUpdates) {
    StatusStore store;
    KQ_Status status;
    status.StatusArray = {Entry(1, 40), Entry(3, 50)};
    store.SetFromStatus(status);
    EXPECT_EQ(store.statuses.values, (std::vector<std::int32_t>{40, 50}));
    // The record has two entries, so the third flag reads 2, just as with skills.
    EXPECT_EQ(store.statuses.serverFlags, (std::vector<std::int32_t>{1, 3, 2}));

    store.ApplyUpdates(Notify());  // index 2 and 3 lie beyond the two values now held
    EXPECT_EQ(store.statuses.values, (std::vector<std::int32_t>{39, 50}));
}

TEST(ManagementChanges, OnlyFlagsThePlayerChangedAreCollected) {
    SkillStore skills;
    StatusStore statuses;
    KQ_ChangeSkillManagement skillRequest;
    KQ_ChangeStatusManagement statusRequest;
    // Collecting from untouched stores must yield nothing, otherwise requests would carry flags
    // the player never changed.
    skills.CollectManagementChanges(skillRequest);
    statuses.CollectManagementChanges(statusRequest);
    EXPECT_TRUE(skillRequest.Type.empty());
    EXPECT_TRUE(statusRequest.Index.empty());

    skills.types[1].localFlags[6] = 2;
    skills.types[3].localFlags[0] = 1;
    statuses.statuses.localFlags[2] = 3;
    skills.CollectManagementChanges(skillRequest);
    statuses.CollectManagementChanges(statusRequest);
    // The three lists run in parallel: position 0 in each describes skill 6 of type 1 with flag 2,
    // position 1 skill 0 of type 3 with flag 1. They must grow together.
    EXPECT_EQ(skillRequest.Type, (std::vector<std::uint8_t>{1, 3}));
    EXPECT_EQ(skillRequest.Index, (std::vector<std::uint8_t>{6, 0}));
    EXPECT_EQ(skillRequest.Mangement, (std::vector<std::uint8_t>{2, 1}));
    EXPECT_EQ(statusRequest.Index, std::vector<std::uint8_t>{2});
    EXPECT_EQ(statusRequest.Mangement, std::vector<std::uint8_t>{3});
}

TEST(RankRecord, AddsTheRankIncrease) {
    RankRecord rank;
    rank.rankPoints = 0x2FF;
    rank.AddRankPoints(Notify());
    // 0x2FF + 0x101 carries out of the low byte and gives 0x400, for which Rank() is 0.
    EXPECT_EQ(rank.rankPoints, 0x400);
    EXPECT_EQ(rank.Rank(), 0);
}

}  // namespace
