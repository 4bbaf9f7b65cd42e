#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "client/npc/BackNpcAction.h"
#include "client/npc/BackNpcDescriptor.h"
#include "client/npc/BackNpcGroup.h"
#include "client/npc/BackNpcQuest.h"
#include "client/npc/LoginSchedule.h"
#include "client/npc/NpcTables.h"

class KQC_PlayerUtility;

// The NPC data the files fill: the action, quest and login schedule tables and the loaded groups, with the
// questions the client asks of them. Every look-up in group -1 (no group) finds nothing.
class BackNpcDataSet {
  public:
    BackNpcDataSet() = default;
    virtual ~BackNpcDataSet() = default;
    BackNpcDataSet(const BackNpcDataSet&) = delete;
    BackNpcDataSet& operator=(const BackNpcDataSet&) = delete;

    // Each loader reads its file through the engine's file layer and refills its table; false for a path
    // that is not valid text, a file that does not open or one cut short (the records read before stay).
    bool LoadActionList(const std::u16string& path);
    bool LoadQuestList(const std::u16string& path);
    bool LoadLoginScheduleList(const std::u16string& path);
    // Reads a group file into the group map under the group id; group -1 is refused.
    bool LoadGroupData(const std::u16string& path, std::int32_t groupId);

    const BackNpcAction* FindAction(std::int32_t actionId) const;
    bool FindNpcData(std::int32_t groupId, std::int32_t npcDataId, BackNpcData& out) const;
    bool FindSchedule(std::uint32_t scheduleId, LoginSchedule& out) const;
    // The first of the NPC's schedules, in its record's order, that is active at the hour; ids the table
    // lacks are passed over.
    bool FindActiveSchedule(std::int32_t groupId, std::int32_t npcDataId, std::uint16_t hour,
                            LoginSchedule& out) const;
    bool FindActiveScheduleId(std::int32_t groupId, std::int32_t npcDataId, std::uint16_t hour,
                              std::int32_t& id) const;
    bool FindQuest(std::int32_t questId, BackNpcQuest& out) const;
    // The quest the active schedule offers; false for none (-1) or one the quest table lacks.
    bool FindScheduleQuest(std::int32_t groupId, std::int32_t npcDataId, std::uint16_t hour,
                           BackNpcQuest& out) const;
    // Kinds 0 to 3: the active schedule's message of that position; kind 4: the record's message to players
    // of the other nation, at any hour. False for any other kind or a position the schedule has no message
    // at.
    bool GetNpcMessage(std::int32_t groupId, std::int32_t npcDataId, std::uint16_t hour, std::int32_t kind,
                       std::u16string& out) const;
    // The quest's conditions against the own player (every quest but -1 without player data).
    bool IsQuestAvailable(const BackNpcQuest& quest) const;
    // The record and every one of its schedules, in its order; false, the descriptor unchanged, when the
    // record is missing or any of its schedule ids is.
    bool BuildDescriptor(std::int32_t groupId, std::int32_t npcDataId, BackNpcDescriptor& descriptor) const;

    void SetPlayerData(const KQC_PlayerUtility* player) { player_ = player; }
    const BackNpcGroupMap& Groups() const { return groups_; }

    // The whole file through the engine's file layer; false for a path that is not valid text or a file
    // that does not open.
    static bool ReadFile(const std::u16string& path, std::vector<std::uint8_t>& bytes);

  protected:
    // Refills the table from the file.
    template <class R>
    static bool LoadTable(const std::u16string& path, std::vector<R>& table) {
        std::vector<std::uint8_t> bytes;
        return ReadFile(path, bytes) && npc::ReadListFile(std::span<const std::uint8_t>(bytes), table);
    }

    const BackNpcData* FindRecord(std::int32_t groupId, std::int32_t npcDataId) const;

    const KQC_PlayerUtility* player_ = nullptr;
    std::vector<BackNpcAction> actions_;
    std::vector<BackNpcQuest> quests_;
    std::vector<LoginSchedule> schedules_;
    BackNpcGroupMap groups_;
};
