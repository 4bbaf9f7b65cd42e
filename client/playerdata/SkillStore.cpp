/*
 * Keeps one value-and-flag list per skill type and sends each server record to the list that its
 * type number selects. Full records replace a list's contents through SetFromSkill, increases
 * arrive through ApplyUpdates and AddValue, and CollectManagementChanges walks the lists to fill a
 * request.
 */
#include "client/playerdata/SkillStore.h"

SkillStore::SkillStore()
    : types{ManagedValueList<std::uint32_t>(GetSkillCount(0)),
            ManagedValueList<std::uint32_t>(GetSkillCount(1)),
            ManagedValueList<std::uint32_t>(GetSkillCount(2)),
            ManagedValueList<std::uint32_t>(GetSkillCount(3))} {}

void SkillStore::SetFromSkill(const KQ_Skill& skill) {
    if (skill.SkillType >= kTypeCount) return;
    types[skill.SkillType].SetFrom(skill, &KQ_Skill::CopySkillValues, &KQ_Skill::GetManagementFlag);
}

bool SkillStore::AddValue(std::uint8_t type, std::uint8_t index, std::int32_t increase) {
    // The range test comes first, so the array is not indexed for a type of 4 or more; such an
    // update just gives false.
    return type < kTypeCount && types[type].AddValue(index, increase);
}

void SkillStore::ApplyUpdates(const KQ_StatusUpdateNotify& notify) {
    const std::vector<KQ_UpdateSkill>& updates = notify.GetUpdateSkillList();
    for (const KQ_UpdateSkill& update : updates)
        AddValue(update.SkillType, update.SkillIndex, update.Increase);
}

void SkillStore::CollectManagementChanges(KQ_ChangeSkillManagement& request) const {
    for (std::size_t type = 0; type < kTypeCount; ++type) {
        types[type].ForEachChangedFlag([&](std::size_t index, std::int32_t flag) {
            request.AddEntry(static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(index),
                             static_cast<std::uint8_t>(flag));
        });
    }
}
