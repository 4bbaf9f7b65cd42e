#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "client/npc/BackNpcData.h"

// The NPC data records of one group, in file order, under the group's id.
struct BackNpcGroup {
    std::int32_t groupId = -1;
    std::vector<BackNpcData> records;

    bool operator==(const BackNpcGroup&) const = default;
};

// Groups ordered by their ids compared as unsigned numbers.
struct GroupIdOrder {
    bool operator()(std::int32_t a, std::int32_t b) const {
        return static_cast<std::uint32_t>(a) < static_cast<std::uint32_t>(b);
    }
};
using BackNpcGroupMap = std::map<std::int32_t, BackNpcGroup, GroupIdOrder>;

// Reads a group's NPC data file into the map under the given group id, whatever group the records name.
// A group already there has its records replaced, and keeps those read before a failure; a new group goes
// in only when the whole file was read. The group id -1 is refused. True when the whole file was read.
bool ReadNpcGroupFile(std::span<const std::uint8_t> bytes, std::int32_t groupId, BackNpcGroupMap& groups);

// The group file holding the records.
std::vector<std::uint8_t> WriteNpcGroupFile(const std::vector<BackNpcData>& records,
                                            std::uint32_t leadingWord = 0);
