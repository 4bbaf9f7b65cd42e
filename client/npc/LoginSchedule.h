#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/npc/NpcDump.h"

// One login schedule of a background NPC: from its login hour of the game day it stays Exist Time hours,
// performing its actions, saying its messages (positions 0 to 3 are message kinds 0 to 3) and offering its
// quest (-1 for none). The schedules of all NPCs form one table, read from LoginScheduleList.dat.
struct LoginSchedule {
    std::int32_t loginScheduleId = -1;
    std::uint16_t loginTime = 0;  // hour 0 to 23; a later value is kept as read
    std::uint16_t existTime = 0;  // hours
    std::vector<std::uint32_t> actionIds;
    std::vector<std::u16string> messages;
    std::int32_t questId = -1;

    // Whether the schedule covers the hour (0 to 23): the hours L, L + 1, ..., L + E - 1 counted round the
    // day, so an Exist Time of 0 covers none and one of 24 or more covers all.
    bool IsActiveAt(std::int32_t hour) const;
    // Copies the message of the kind (its position in the list); false when the schedule has none there.
    bool GetMessage(std::int32_t kind, std::u16string& message) const;
    void Dump(std::int32_t level) const { npc::DumpFields(*this, level); }

    static constexpr record::DumpFrame kDump =
        record::Framed("%s*** Login Schedule Dump Start ***\r\n", "%s**** Login Schedule  Dump End ****\r\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(loginScheduleId, "%s Login Schedule ID    = %d\r\n") &&
               w(loginTime, "%s Login Time           = %d\r\n") &&
               w(existTime, "%s Exist Time           = %d\r\n") &&
               w(actionIds,
                 record::Items{"%s Action ID List Count = %d\r\n", "%s  Action ID           = %d\r\n"}) &&
               w(messages, record::IndexedItems{"%s Message List Count  = %d\r\n",
                                                "%s [%d]:Message        = %s\r\n"}) &&
               w(questId, "%s Quest ID            = %d\r\n");
    }
    bool operator==(const LoginSchedule&) const = default;
};

// The position of the first schedule, in list order, that is active at the hour; -1 when none is.
std::int32_t ActiveScheduleIndex(const std::vector<LoginSchedule>& schedules, std::int32_t hour);

// The first schedule of the table, in file order, with the id; null when there is none.
const LoginSchedule* FindLoginSchedule(const std::vector<LoginSchedule>& table, std::uint32_t id);

// An NPC's active schedule: the first of its ids, in its order, whose schedule is in the table and active at
// the hour; ids the table lacks are passed over. Null when none is active.
const LoginSchedule* FindActiveSchedule(const std::vector<LoginSchedule>& table,
                                        const std::vector<std::uint32_t>& scheduleIds, std::int32_t hour);
