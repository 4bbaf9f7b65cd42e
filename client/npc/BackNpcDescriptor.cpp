/*
 * Prints a descriptor as one framed block, with the NPC record and each schedule nested one level
 * deeper than the frame.
 */
#include "client/npc/BackNpcDescriptor.h"

void BackNpcDescriptor::Dump(std::int32_t level) const {
    npc::DumpFramed(*this, level, [&](npc::NpcDumper& dumper) {
        npcData.Dump(level + 1);
        dumper.Line("%s Login Schedule Count = %d\r\n", static_cast<std::int32_t>(schedules.size()));
        for (const LoginSchedule& schedule : schedules) schedule.Dump(level + 1);
    });
}
