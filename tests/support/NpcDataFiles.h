#pragma once

#include <cstdint>
#include <vector>

#include "client/npc/BackNpcAction.h"
#include "client/npc/BackNpcData.h"
#include "client/npc/BackNpcGroup.h"
#include "client/npc/BackNpcModel.h"
#include "client/npc/BackNpcQuest.h"
#include "client/npc/LoginSchedule.h"
#include "client/npc/NpcTables.h"

// Sample contents of the five NPC data files, and the files our writers make of them. The first record of
// each table has every field away from its fresh value; the second keeps most of its fresh values.
namespace testsupport {

inline std::vector<BackNpcData> SampleNpcRecords() {
    BackNpcData guard;
    guard.groupId = 3;
    guard.npcDataId = 12;
    guard.name = u"Guard Ilse";
    guard.nationality = 2;
    guard.sex = 2;
    guard.rank = 0xFF;
    guard.modelId = 40;
    guard.differenceNationMessage = u"Move along.";
    guard.loginScheduleIds = {7, 3};
    BackNpcData trader;
    trader.groupId = 3;
    trader.npcDataId = 13;
    trader.name = u"Trader";
    return {guard, trader};
}

inline std::vector<LoginSchedule> SampleLoginSchedules() {
    LoginSchedule night;
    night.loginScheduleId = 7;
    night.loginTime = 20;
    night.existTime = 10;
    night.actionIds = {1, 0x80000000};
    night.messages = {u"Good evening.", u"", u"Late, isn't it?"};
    night.questId = 900;
    LoginSchedule day;
    day.loginScheduleId = 3;
    day.loginTime = 0;
    day.existTime = 24;
    return {night, day};
}

inline std::vector<BackNpcAction> SampleActions() {
    BackNpcAction wave;
    wave.actionId = 1;
    wave.name = u"wave";
    wave.steps = {{u"wave_start", 0}, {u"wave_loop", 2}};
    BackNpcAction idle;
    idle.actionId = 2;
    return {wave, idle};
}

inline std::vector<BackNpcQuest> SampleQuests() {
    BackNpcQuest quest;
    quest.questId = 900;
    quest.title = u"Deliver the crate";
    quest.pairs = {{5, 6}, {0xFFFFFFFF, 0}};
    quest.secondPairs = {{7, 8}};
    quest.values.code = -3;
    quest.values.firstParameter = -100;
    quest.values.secondParameter = 0x01020304;
    quest.conditions = {{100, 0xFFFFFFFF, 2, 4}, {0, 0xFFFFFFFF, 0, -1}};
    BackNpcQuest plain;
    plain.questId = 901;
    return {quest, plain};
}

inline std::vector<BackNpcModel> SampleModels() { return {{40, u"npc_guard.xm"}, {41, u""}}; }

// The five files, in the order ActionList.dat, QuestList.dat, LoginScheduleList.dat, ModelList.dat and a
// group's NPC data file.
inline std::vector<std::vector<std::uint8_t>> SampleNpcFiles() {
    return {npc::WriteListFile(SampleActions()), npc::WriteListFile(SampleQuests()),
            npc::WriteListFile(SampleLoginSchedules()), npc::WriteListFile(SampleModels()),
            WriteNpcGroupFile(SampleNpcRecords(), 0x12345678)};
}

}  // namespace testsupport
