/*
 * Decides whether a login schedule covers an hour and finds schedules by id or by hour. Both
 * searches by hour rest on IsActiveAt and stop at the first match, so list order decides between
 * overlapping schedules.
 */
#include "client/npc/LoginSchedule.h"

#include "client/npc/NpcTables.h"

bool LoginSchedule::IsActiveAt(std::int32_t hour) const {
    const std::int32_t begin = loginTime;
    // Login 22 with 4 hours ends at 26: hour 23 is covered, hour 1 counts as 25 and is covered,
    // hour 2 counts as 26 and is not.
    const std::int32_t end = begin + existTime;
    // A schedule that began after the hour, counted within today, began yesterday and may run past midnight.
    return begin <= hour ? hour < end : hour + 24 < end;
}

bool LoginSchedule::GetMessage(std::int32_t kind, std::u16string& message) const {
    // On failure the caller's message keeps its old text.
    if (kind < 0 || static_cast<std::size_t>(kind) >= messages.size()) return false;
    message = messages[static_cast<std::size_t>(kind)];
    return true;
}

std::int32_t ActiveScheduleIndex(const std::vector<LoginSchedule>& schedules, std::int32_t hour) {
    for (std::size_t i = 0; i < schedules.size(); ++i) {
        if (schedules[i].IsActiveAt(hour)) return static_cast<std::int32_t>(i);
    }
    return -1;
}

const LoginSchedule* FindLoginSchedule(const std::vector<LoginSchedule>& table, std::uint32_t id) {
    return npc::FindFirst(table, &LoginSchedule::loginScheduleId, static_cast<std::int32_t>(id));
}

const LoginSchedule* FindActiveSchedule(const std::vector<LoginSchedule>& table,
                                        const std::vector<std::uint32_t>& scheduleIds, std::int32_t hour) {
    for (std::uint32_t id : scheduleIds) {
        const LoginSchedule* schedule = FindLoginSchedule(table, id);
        if (schedule && schedule->IsActiveAt(hour)) return schedule;
    }
    return nullptr;
}
