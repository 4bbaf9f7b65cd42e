/*
 * Decides whether a quest may be offered by holding the player's skill total and rank, read
 * through QuestPlayerValues, against the quest's conditions.
 */
#include "client/npc/BackNpcQuest.h"

#include "client/playerdata/KQC_PlayerUtility.h"

std::uint64_t OwnQuestPlayerValues::SkillTotal() const {
    // In 64 bits: four lists of 32-bit values cannot wrap round to a small total.
    std::uint64_t total = 0;
    for (const auto& list : player_.Skills().types) {
        for (std::uint32_t value : list.values) total += value;
    }
    return total;
}

std::int32_t OwnQuestPlayerValues::Rank() const { return player_.Rank().Rank(); }

bool MeetsQuestCondition(const QuestCondition& condition, const QuestPlayerValues& player) {
    constexpr std::uint32_t kNoMaximum = 0xFFFFFFFF;
    if (condition.maximumSkillTotal != kNoMaximum || condition.minimumSkillTotal != 0) {
        const std::uint64_t total = player.SkillTotal();
        // Both limits are inclusive: with a maximum of 500, a total of 500 passes and 501 fails.
        if (condition.maximumSkillTotal != kNoMaximum && total > condition.maximumSkillTotal) return false;
        if (condition.minimumSkillTotal != 0 && total < condition.minimumSkillTotal) return false;
    }
    const std::int32_t rank = player.Rank();
    // Zero differs between the two rank limits: a highest rank of 0 still refuses rank 1, while a
    // lowest rank of 0 limits nothing.
    if (condition.highestRank >= 0 && rank > condition.highestRank) return false;
    if (condition.lowestRank > 0 && rank < condition.lowestRank) return false;
    return true;
}

bool IsQuestAvailableTo(const BackNpcQuest& quest, const QuestPlayerValues* player) {
    // Tested before the player, so an empty quest is refused even without player data.
    if (quest.questId == -1) return false;
    if (!player) return true;
    for (const QuestCondition& condition : quest.conditions) {
        if (!MeetsQuestCondition(condition, *player)) return false;
    }
    return true;
}
