/*
 * Gives the rest of the client its access to the background NPCs: loading their data, finding
 * them, talking to them and asking which quest they offer. Nothing is kept here; functions that
 * need the manager fetch it anew from the game state's object directory, and without one they do
 * nothing or return null, false or 0. LoadBackNpcDataFiles fills the lists, while
 * LoadBackNpcDataADF brings groups in and out as areas are entered and left. Talking starts the
 * turn towards the player and the reaction, and can also hand the NPC the manager's user routine.
 */
#include "client/npc/BackNpcService.h"

#include "client/core/GameState.h"
#include "client/core/SessionPort.h"
#include "client/model/pool/ObjectDirectory.h"
#include "client/npc/BGObjectsTask.h"
#include "client/npc/BackNpcAdf.h"
#include "client/npc/BackNpcManager.h"
#include "client/npc/BackNpcObject.h"
#include "client/npc/BackNpcTurn.h"
#include "client/npc/HaitemFile.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmPicking.h"
#include "client/xm/XmRootManager.h"

std::uint16_t GetLocalHour(std::uint32_t minutes) {
    // The second remainder wraps hours past midnight: 900 minutes are 15 hours, 15 + 9 = 24, which
    // gives hour 0.
    return static_cast<std::uint16_t>((minutes / 60 % 24 + 9) % 24);
}

std::uint16_t GetLocalHour() {
    const GameState* state = FindGameState();
    // Without a game state the clock counts as minute 0, so the answer is 9.
    return GetLocalHour(state ? state->gameClock.minutes : 0);
}

BackNpcManager* GetBackNpcManager() {
    GameState* state = FindGameState();
    const ObjectDirectory* directory = state ? WorldObjectDirectory(*state).get() : nullptr;
    // The cast also gives null when the directory has no NPC layer or holds one of another type.
    return directory ? dynamic_cast<BackNpcManager*>(directory->Npcs()) : nullptr;
}

const BackNpcModel* FindBackNpcModel(std::int32_t modelId) {
    const BackNpcManager* manager = GetBackNpcManager();
    return manager ? manager->FindModel(modelId) : nullptr;
}

const BackNpcAction* FindBackNpcAction(std::int32_t actionId) {
    const BackNpcManager* manager = GetBackNpcManager();
    return manager ? manager->FindAction(actionId) : nullptr;
}

namespace {

constexpr std::int32_t kNpcKind = 1;
constexpr std::int32_t kAreaEntered = 1;
constexpr std::int32_t kAreaLeft = 2;
constexpr std::uint32_t kPickNpc = 64;
constexpr char16_t kDataFolder[] = u"./resource/DATA/DAT_0001/";

BackNpcObject* FindTalkableNpc(std::uint32_t npcId) {
    BackNpcManager* manager = GetBackNpcManager();
    auto* object = manager ? dynamic_cast<BackNpcObject*>(manager->FindObject(npcId)) : nullptr;
    // The pointer is borrowed from the manager, so callers look the NPC up by id for each call
    // instead of keeping it.
    return object && object->GetKind() == kNpcKind ? object : nullptr;
}

}  // namespace

bool LookupBackNpcRecord(std::uint32_t npcId, BackNpcData& out) {
    const BackNpcManager* manager = GetBackNpcManager();
    return manager && manager->FindNpcData(manager->GetCurrentGroup(), std::int32_t(npcId), out);
}

bool GetBackNpcTransform(std::uint32_t npcId, tagQN_3DQST& out) {
    const BackNpcManager* manager = GetBackNpcManager();
    const BackNpcObjectBase* object = manager ? manager->FindObject(npcId) : nullptr;
    if (!object) return false;
    object->GetTransform(out);
    return true;
}

bool SetBackNpcUserRoutine(std::function<void(const BackNpcData&)> routine) {
    BackNpcManager* manager = GetBackNpcManager();
    if (!manager) return false;
    // This only stores the routine in the manager; an NPC receives it when
    // TalkToBackNpcWithRoutine is called for it.
    manager->SetUserRoutine(std::move(routine));
    return true;
}

bool TalkToBackNpc(std::uint32_t npcId) {
    BackNpcObject* object = FindTalkableNpc(npcId);
    if (!object) return false;
    // Tested before the reaction starts, since the reaction replaces the current action. An NPC
    // without an action is not turned, yet the reaction is still requested and the result is true.
    if (object->CurrentAction()) AddRotateControlNpc(npcId);
    StartBackNpcReaction(*object);
    return true;
}

bool TalkToBackNpcWithRoutine(std::uint32_t npcId) {
    if (!TalkToBackNpc(npcId)) return false;
    // Success above means that both the manager and the NPC were found, which is why neither
    // pointer is tested again.
    SetBackNpcScheduleRoutine(*FindTalkableNpc(npcId), GetBackNpcManager()->GetUserRoutine());
    return true;
}

bool ResetBackNpcObject(std::uint32_t npcId) {
    BackNpcObject* object = FindTalkableNpc(npcId);
    if (!object) return false;
    SetBackNpcScheduleRoutine(*object, nullptr);
    return true;
}

std::int32_t GetBackNpcTalkState(std::uint32_t npcId, std::uint16_t hour, BackNpcTalkState& out) {
    const BackNpcManager* manager = GetBackNpcManager();
    if (!manager) return 0;
    // Set before the lookups, so results 1 and 2 also carry the NPC id.
    out.npcId = npcId;
    const std::int32_t group = manager->GetCurrentGroup();
    std::int32_t scheduleId = -1;
    if (!manager->FindActiveScheduleId(group, std::int32_t(npcId), hour, scheduleId)) return 1;
    // The quest is read into a local so that result 2 leaves the schedule id and quest in out as
    // the caller had them.
    BackNpcQuest quest;
    if (!manager->FindScheduleQuest(group, std::int32_t(npcId), hour, quest)) return 2;
    out.loginScheduleId = scheduleId;
    out.quest = std::move(quest);
    return 3;
}

bool IsBackNpcQuestAvailable(const BackNpcQuest& quest) {
    const BackNpcManager* manager = GetBackNpcManager();
    return manager && manager->IsQuestAvailable(quest);
}

bool LoadBackNpcDataFiles(std::function<void(const BackNpcGroup&)> groupRemoved) {
    BackNpcManager* manager = GetBackNpcManager();
    if (!manager) return false;
    const std::u16string folder = kDataFolder;
    manager->LoadActionList(folder + u"ActionList.dat");
    manager->LoadQuestList(folder + u"QuestList.dat");
    manager->LoadLoginScheduleList(folder + u"LoginScheduleList.dat");
    manager->LoadModelList(folder + u"ModelList.dat");
    manager->SetGroupRemovedCallback(std::move(groupRemoved));
    manager->SetPlayerData(SessionPort::Get().OwnPlayerData());
    // True tells only that there was a manager; it does not depend on how the four list loads
    // went.
    return true;
}

void LoadBackNpcDataADF(std::int32_t event, std::int32_t groupToRemove, std::int32_t groupId,
                        std::uint32_t recordOffset) {
    BackNpcManager* manager = GetBackNpcManager();
    if (!manager) return;
    if (event == kAreaEntered) {
        std::vector<std::uint8_t> bytes;
        BackNpcAdfRecord record;
        const std::u16string folder = kDataFolder;
        // An unreadable file or a record that does not parse ends the call before the manager is
        // touched, so the current group stays.
        if (!BackNpcDataSet::ReadFile(folder + u"BackNPCData.ADF", bytes) ||
            !ParseBackNpcAdfRecord(bytes, recordOffset, record))
            return;
        // The group becomes current only after its data has loaded; otherwise the former one stays
        // current. The placement file is loaded in both cases.
        if (manager->LoadGroupData(folder + record.groupFile, groupId)) manager->SetCurrentGroup(groupId);
        LoadHaitemFile(folder + record.placementFile);
    } else if (event == kAreaLeft) {
        // Leaving uses groupToRemove alone; groupId and recordOffset matter only on entering.
        manager->RemoveGroup(groupToRemove);
    }
}

void RemoveBackNpcsFromOctree(const BackNpcGroup& group) {
    if (!FindBGObjectsTask()) return;
    for (const BackNpcData& record : group.records) DeleteOctreeKey(std::uint32_t(record.npcDataId));
    CXmObjectManager* objects = CXmRootManager::GetInstance().GetObjectManager();
    // The mask selects NPC targets in general: the call is not told which group is going.
    if (CXmPickingChecker* picking = objects ? objects->PickingChecker() : nullptr)
        picking->ClearByMask(kPickNpc);
}
