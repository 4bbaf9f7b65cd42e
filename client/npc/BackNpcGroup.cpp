/*
 * Fills the group map from a group file and writes such files, leaving the list format to the
 * shared table helpers.
 */
#include "client/npc/BackNpcGroup.h"

#include <utility>

#include "client/npc/NpcTables.h"

bool ReadNpcGroupFile(std::span<const std::uint8_t> bytes, std::int32_t groupId, BackNpcGroupMap& groups) {
    if (groupId == -1) return false;
    if (auto there = groups.find(groupId); there != groups.end()) {
        return npc::ReadListFile(bytes, there->second.records);
    }
    // Read into a local group first, so a failed read cannot leave a partial new group in the map.
    BackNpcGroup group;
    if (!npc::ReadListFile(bytes, group.records)) return false;
    group.groupId = groupId;
    groups.emplace(groupId, std::move(group));
    return true;
}

std::vector<std::uint8_t> WriteNpcGroupFile(const std::vector<BackNpcData>& records,
                                            std::uint32_t leadingWord) {
    return npc::WriteListFile(records, leadingWord);
}
