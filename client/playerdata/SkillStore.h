#pragma once

#include <array>
#include <cstdint>

#include "client/playerdata/ManagedValueList.h"
#include "client/protocol/PlayerRecords.h"

// The own player's skill values and management flags, one list per skill type.
class SkillStore {
  public:
    static constexpr std::size_t kTypeCount = 4;

    SkillStore();
    virtual ~SkillStore() = default;

    // Takes the values and flags of the record's skill type; a type of 4 or more is ignored.
    void SetFromSkill(const KQ_Skill& skill);
    bool AddValue(std::uint8_t type, std::uint8_t index, std::int32_t increase);
    void ApplyUpdates(const KQ_StatusUpdateNotify& notify);
    // Appends (type, index, flag) for every flag the player set differently from the server's.
    void CollectManagementChanges(KQ_ChangeSkillManagement& request) const;

    std::array<ManagedValueList<std::uint32_t>, kTypeCount> types;
};
