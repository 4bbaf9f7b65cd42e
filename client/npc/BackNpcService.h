#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/npc/BackNpcQuest.h"
#include "qn/math/QnMath.h"

struct BackNpcData;
struct BackNpcGroup;
class BackNpcManager;
struct BackNpcAction;
struct BackNpcModel;

// The background NPCs' entry points for the rest of the client.

// Kinds below 10000 are background-NPC ids, and those NPCs' keys in the placed objects.
inline bool IsIdBelow10000(std::uint32_t id) { return id < 10000; }

// The hour of the local game day, 0 to 23, at a count of game minutes: minute 0 is 9 o'clock.
std::uint16_t GetLocalHour(std::uint32_t minutes);
// The hour at the game state's clock.
std::uint16_t GetLocalHour();
// The manager of the game state's object directory; null without a directory or its NPC layer.
BackNpcManager* GetBackNpcManager();
// The manager's first model and action with the id; null without a manager.
const BackNpcModel* FindBackNpcModel(std::int32_t modelId);
const BackNpcAction* FindBackNpcAction(std::int32_t actionId);

// Loads ActionList.dat, QuestList.dat, LoginScheduleList.dat and ModelList.dat, installs the group-removal
// callback and links the own player's data; false without a manager.
bool LoadBackNpcDataFiles(std::function<void(const BackNpcGroup&)> groupRemoved);
// Takes the group's NPCs out of the octree and drops the NPC pick targets; nothing without the task.
void RemoveBackNpcsFromOctree(const BackNpcGroup& group);

// The record of the NPC in the manager's current group.
bool LookupBackNpcRecord(std::uint32_t npcId, BackNpcData& out);
// The NPC object's world transform; false without an object.
bool GetBackNpcTransform(std::uint32_t npcId, tagQN_3DQST& out);
// The routine TalkToBackNpcWithRoutine gives an NPC; true with a manager.
bool SetBackNpcUserRoutine(std::function<void(const BackNpcData&)> routine);
// The NPC (an object of kind 1) turns to the player when it is acting, and starts its reaction.
bool TalkToBackNpc(std::uint32_t npcId);
// As TalkToBackNpc, then the NPC calls the user routine on its next schedule change.
bool TalkToBackNpcWithRoutine(std::uint32_t npcId);
// The NPC's schedule routine back to the one that does nothing.
bool ResetBackNpcObject(std::uint32_t npcId);

struct BackNpcTalkState {
    std::uint32_t npcId = 0;
    std::int32_t loginScheduleId = -1;
    BackNpcQuest quest;
};
// 0 without a manager, 1 when the NPC is absent at the hour, 2 when its schedule offers no quest, 3 with the
// schedule id and the quest filled.
std::int32_t GetBackNpcTalkState(std::uint32_t npcId, std::uint16_t hour, BackNpcTalkState& out);
bool IsBackNpcQuestAvailable(const BackNpcQuest& quest);

// The area definitions' action for the NPCs: event 1 (area entered) loads the group file and the placement
// file of BackNPCData.ADF's record at the offset, the group then the current one; event 2 (area left)
// removes the group, its NPCs leaving the octree before their objects go.
void LoadBackNpcDataADF(std::int32_t event, std::int32_t groupToRemove, std::int32_t groupId,
                        std::uint32_t recordOffset);
