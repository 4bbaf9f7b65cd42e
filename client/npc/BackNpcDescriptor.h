#pragma once

#include <cstdint>
#include <vector>

#include "client/model/pool/ObjectDescriptor.h"
#include "client/npc/BackNpcData.h"
#include "client/npc/LoginSchedule.h"

// Everything a background NPC's object needs, gathered when the NPC comes into range: its data record and
// copies of all its login schedules, so the object follows its schedules without asking the manager again.
// The back-NPC object factory takes descriptors of kind 1 only.
class BackNpcDescriptor final : public ObjectDescriptor {
  public:
    static constexpr std::int32_t kKind = 1;

    BackNpcDescriptor() = default;
    BackNpcDescriptor(const BackNpcDescriptor&) = default;
    BackNpcDescriptor& operator=(const BackNpcDescriptor&) = default;

    std::int32_t Kind() const override { return kKind; }
    void Dump(std::int32_t level) const override;

    BackNpcData npcData;
    std::vector<LoginSchedule> schedules;

    static constexpr record::DumpFrame kDump =
        record::Framed("%s*** Back NPC Data Dump Start ***\r\n", "%s**** Back NPC Data Dump End ****\r\n");
};
