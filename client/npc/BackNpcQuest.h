#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/masterdata/records/NestedRecords.h"
#include "serial/FieldCodecs.h"

class KQC_PlayerUtility;

// A pair of values of a quest's first pair list; the quest windows give them their meaning.
struct QuestIdPair {
    std::uint32_t first = 0xFFFFFFFF;
    std::uint32_t second = 0;

    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteU32Pair, ReadU32Pair, first, second);
    }
    bool operator==(const QuestIdPair&) const = default;
};

// The same for the second pair list, a type of its own.
struct QuestIdPairB {
    std::uint32_t first = 0xFFFFFFFF;
    std::uint32_t second = 0;

    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteU32Pair, ReadU32Pair, first, second);
    }
    bool operator==(const QuestIdPairB&) const = default;
};

// A condition the own player must meet to take a quest: the total of all the player's skill values within
// [minimum, maximum] and the rank within [lowest, highest]. A minimum of 0, a maximum of 0xFFFFFFFF, a
// lowest rank of 0 or less and a negative highest rank (255 in the file) set no limit.
struct QuestCondition {
    std::uint32_t minimumSkillTotal = 0xFFFFFFFF;
    std::uint32_t maximumSkillTotal = 0xFFFFFFFF;
    std::int8_t lowestRank = -1;
    std::int8_t highestRank = -1;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(minimumSkillTotal) && w(maximumSkillTotal) && w(lowestRank) && w(highestRank);
    }
    bool operator==(const QuestCondition&) const = default;
};

// A quest of QuestList.dat, offered by login schedules by its id; -1 marks no quest.
struct BackNpcQuest {
    std::int32_t questId = -1;
    std::u16string title;
    std::vector<QuestIdPair> pairs;
    std::vector<QuestIdPairB> secondPairs;
    QuestValues values;
    std::vector<QuestCondition> conditions;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(questId) && w(title) && w(pairs) && w(secondPairs) && w(values) && w(conditions);
    }
    bool operator==(const BackNpcQuest&) const = default;
};

// What the quest conditions read of the own player.
class QuestPlayerValues {
  public:
    virtual ~QuestPlayerValues() = default;
    // The sum of every skill value of the player's four skill lists.
    virtual std::uint64_t SkillTotal() const = 0;
    virtual std::int32_t Rank() const = 0;
};

// The own player's data seen by the quest conditions.
class OwnQuestPlayerValues final : public QuestPlayerValues {
  public:
    explicit OwnQuestPlayerValues(const KQC_PlayerUtility& player) : player_(player) {}
    std::uint64_t SkillTotal() const override;
    std::int32_t Rank() const override;

  private:
    const KQC_PlayerUtility& player_;
};

// Whether the player meets the condition; the skill total is asked for only when the condition limits it.
bool MeetsQuestCondition(const QuestCondition& condition, const QuestPlayerValues& player);

// Whether the quest may be offered: never for the quest id -1; always without player data; otherwise when
// the player meets every condition, in list order.
bool IsQuestAvailableTo(const BackNpcQuest& quest, const QuestPlayerValues* player);
