/*
 * Loads the NPC tables through the engine's file layer and answers look-ups by id, group and hour.
 * Most questions about an NPC start at its record in the group map, go on to the schedule active
 * at the hour, and end at that schedule's quest or message. Public look-ups mostly copy the result
 * out and leave the output untouched on a miss, while FindAction and FindRecord hand back pointers
 * into the loaded data.
 */
#include "client/npc/BackNpcDataSet.h"

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnPath.h"

namespace {

constexpr std::int32_t kNoGroup = -1;
constexpr std::int32_t kNoQuest = -1;
constexpr std::int32_t kLastScheduleMessage = 3;
constexpr std::int32_t kOtherNationMessage = 4;

}  // namespace

bool BackNpcDataSet::ReadFile(const std::u16string& path, std::vector<std::uint8_t>& bytes) {
    if (QnIsValidString(path.c_str()) != path.size()) return false;
    CQnFile* files = QN::g_pGlobal->pFile;
    // Without a file layer the file pointer stays null, so the load fails just as for a file that
    // does not open.
    tagQN_FILE* file =
        files ? files->CreateFileObject(path.c_str(), kQnGenericRead, kQnOpenExisting, 0, 1) : nullptr;
    if (!file) return false;
    // The bytes are copied out before the file object is deleted, so the caller's vector does not
    // depend on the engine's buffer.
    bytes.assign(file->GetBuffer(), file->GetBuffer() + file->GetSize());
    files->DeleteFileObject(file);
    return true;
}

bool BackNpcDataSet::LoadActionList(const std::u16string& path) { return LoadTable(path, actions_); }
bool BackNpcDataSet::LoadQuestList(const std::u16string& path) { return LoadTable(path, quests_); }
bool BackNpcDataSet::LoadLoginScheduleList(const std::u16string& path) { return LoadTable(path, schedules_); }

bool BackNpcDataSet::LoadGroupData(const std::u16string& path, std::int32_t groupId) {
    // Refused before the file is opened, because -1 stands for no group in the look-ups.
    if (groupId == kNoGroup) return false;
    std::vector<std::uint8_t> bytes;
    return ReadFile(path, bytes) && ReadNpcGroupFile(bytes, groupId, groups_);
}

const BackNpcAction* BackNpcDataSet::FindAction(std::int32_t actionId) const {
    // The pointer leads into the action table, so it must not be kept across a reload of the
    // action list.
    return npc::FindFirst(actions_, &BackNpcAction::actionId, actionId);
}

const BackNpcData* BackNpcDataSet::FindRecord(std::int32_t groupId, std::int32_t npcDataId) const {
    if (groupId == kNoGroup) return nullptr;
    // Map entries stay in place when other groups are loaded, so the record pointer lasts until
    // its own group is reloaded or removed.
    const auto group = groups_.find(groupId);
    return group == groups_.end() ? nullptr
                                  : npc::FindFirst(group->second.records, &BackNpcData::npcDataId, npcDataId);
}

bool BackNpcDataSet::FindNpcData(std::int32_t groupId, std::int32_t npcDataId, BackNpcData& out) const {
    const BackNpcData* record = FindRecord(groupId, npcDataId);
    if (record) out = *record;
    return record != nullptr;
}

bool BackNpcDataSet::FindSchedule(std::uint32_t scheduleId, LoginSchedule& out) const {
    const LoginSchedule* schedule = FindLoginSchedule(schedules_, scheduleId);
    if (schedule) out = *schedule;
    return schedule != nullptr;
}

bool BackNpcDataSet::FindActiveSchedule(std::int32_t groupId, std::int32_t npcDataId, std::uint16_t hour,
                                        LoginSchedule& out) const {
    const BackNpcData* record = FindRecord(groupId, npcDataId);
    // The leading :: is needed, as the member of the same name would otherwise hide the free
    // function that walks the ids.
    const LoginSchedule* schedule =
        record ? ::FindActiveSchedule(schedules_, record->loginScheduleIds, hour) : nullptr;
    if (schedule) out = *schedule;
    return schedule != nullptr;
}

bool BackNpcDataSet::FindActiveScheduleId(std::int32_t groupId, std::int32_t npcDataId, std::uint16_t hour,
                                          std::int32_t& id) const {
    LoginSchedule schedule;
    if (!FindActiveSchedule(groupId, npcDataId, hour, schedule)) return false;
    id = schedule.loginScheduleId;
    return true;
}

bool BackNpcDataSet::FindQuest(std::int32_t questId, BackNpcQuest& out) const {
    const BackNpcQuest* quest = npc::FindFirst(quests_, &BackNpcQuest::questId, questId);
    if (quest) out = *quest;
    return quest != nullptr;
}

bool BackNpcDataSet::FindScheduleQuest(std::int32_t groupId, std::int32_t npcDataId, std::uint16_t hour,
                                       BackNpcQuest& out) const {
    LoginSchedule schedule;
    // Testing for -1 first keeps a schedule without a quest from matching a table entry that
    // itself carries the id -1.
    return FindActiveSchedule(groupId, npcDataId, hour, schedule) && schedule.questId != kNoQuest &&
           FindQuest(schedule.questId, out);
}

bool BackNpcDataSet::GetNpcMessage(std::int32_t groupId, std::int32_t npcDataId, std::uint16_t hour,
                                   std::int32_t kind, std::u16string& out) const {
    // Answered before the schedules are consulted, so this message is found even when no schedule
    // is active. Kind 2 goes on to the active schedule's message 2, while -1 and 5 are refused
    // below.
    if (kind == kOtherNationMessage) {
        const BackNpcData* record = FindRecord(groupId, npcDataId);
        if (record) out = record->differenceNationMessage;
        return record != nullptr;
    }
    if (kind < 0 || kind > kLastScheduleMessage) return false;
    LoginSchedule schedule;
    return FindActiveSchedule(groupId, npcDataId, hour, schedule) && schedule.GetMessage(kind, out);
}

bool BackNpcDataSet::IsQuestAvailable(const BackNpcQuest& quest) const {
    if (!player_) return IsQuestAvailableTo(quest, nullptr);
    // The values live on this stack frame, so the check may use the pointer only during the call.
    const OwnQuestPlayerValues values(*player_);
    return IsQuestAvailableTo(quest, &values);
}

bool BackNpcDataSet::BuildDescriptor(std::int32_t groupId, std::int32_t npcDataId,
                                     BackNpcDescriptor& descriptor) const {
    const BackNpcData* record = FindRecord(groupId, npcDataId);
    if (!record) return false;
    std::vector<LoginSchedule> schedules;
    for (const std::uint32_t id : record->loginScheduleIds) {
        const LoginSchedule* schedule = FindLoginSchedule(schedules_, id);
        // Stricter than FindActiveSchedule: with ids 5 and 9 in the record and only 5 in the
        // table, schedule 5 can still be found active, but no descriptor is built.
        if (!schedule) return false;
        schedules.push_back(*schedule);
    }
    // The descriptor is written only from here on, once all ids have been resolved into the local
    // list.
    descriptor.npcData = *record;
    descriptor.schedules = std::move(schedules);
    return true;
}
