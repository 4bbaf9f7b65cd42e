#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/npc/NpcDump.h"

// One background NPC of a group (a town or area): who it is within the group, how it looks, what it says to
// players of the other nation, and its login schedules in the order that decides which one wins when
// several are active. Nationality, sex and rank take one byte each.
struct BackNpcData {
    std::int32_t groupId = -1;    // as written in the file; the group a record belongs to is the reader's
    std::int32_t npcDataId = -1;  // also the NPC's world-object kind (below 10000)
    std::u16string name;
    std::uint8_t nationality = 0;
    std::uint8_t sex = 1;
    std::uint8_t rank = 0;
    std::int32_t modelId = -1;               // an entry of the model list
    std::u16string differenceNationMessage;  // message kind 4
    std::vector<std::uint32_t> loginScheduleIds;

    void Dump(std::int32_t level) const { npc::DumpFields(*this, level); }

    static constexpr record::DumpFrame kDump =
        record::Framed("%s*** Back NPC Data Dump Start ***\r\n", "%s**** Back NPC Data Dump End ****\r\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(groupId, "%s Group ID                     = %d\r\n") &&
               w(npcDataId, "%s NPC Data ID                  = %d\r\n") &&
               w(name, "%s NPC Name                     = %s\r\n") &&
               w(nationality, "%s NPC Nationality              = %d\r\n") &&
               w(sex, "%s NPC Sex                      = %d\r\n") &&
               w(rank, "%s NPC Rank                     = %d\r\n") &&
               w(modelId, "%s NPC Model ID                 = %d\r\n") &&
               w(differenceNationMessage, "%s Difference Nation Message    = %s\r\n") &&
               w(loginScheduleIds, record::IndexedItems{"%s Login Schedule ID List Count = %d\r\n",
                                                        "%s  [%d]:Login Schedule ID      = %d\r\n"});
    }
    bool operator==(const BackNpcData&) const = default;
};
