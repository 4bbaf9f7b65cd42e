#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/model/pool/ObjectDirectory.h"
#include "client/npc/BackNpcManager.h"
#include "client/npc/BackNpcObject.h"
#include "client/npc/BackNpcService.h"
#include "client/npc/NpcTables.h"
#include "client/xm/tests/XmSceneFixture.h"
#include "qn/formats/AnimationFile.h"
#include "qn/time/QnClock.h"

namespace npctest {

inline constexpr char16_t kActionList[] = u"./resource/DATA/DAT_0001/ActionList.dat";
inline constexpr char16_t kQuestList[] = u"./resource/DATA/DAT_0001/QuestList.dat";
inline constexpr char16_t kScheduleList[] = u"./resource/DATA/DAT_0001/LoginScheduleList.dat";
inline constexpr char16_t kModelList[] = u"./resource/DATA/DAT_0001/ModelList.dat";
inline constexpr char16_t kGroupFile[] = u"./resource/DATA/DAT_0001/Town5.dat";
inline constexpr std::int32_t kGroup = 5;

inline std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

inline BackNpcData Npc(std::int32_t id, std::vector<std::uint32_t> schedules, std::int32_t model = 40) {
    BackNpcData npc;
    npc.groupId = kGroup;
    npc.npcDataId = id;
    npc.name = u"npc " + std::u16string(1, char16_t(u'0' + id % 10));
    npc.modelId = model;
    npc.differenceNationMessage = u"Not for you.";
    npc.loginScheduleIds = std::move(schedules);
    return npc;
}

inline LoginSchedule Schedule(std::int32_t id, std::uint16_t login, std::uint16_t exist,
                              std::vector<std::uint32_t> actions, std::vector<std::u16string> messages = {},
                              std::int32_t quest = -1) {
    LoginSchedule schedule;
    schedule.loginScheduleId = id;
    schedule.loginTime = login;
    schedule.existTime = exist;
    schedule.actionIds = std::move(actions);
    schedule.messages = std::move(messages);
    schedule.questId = quest;
    return schedule;
}

inline BackNpcAction Action(std::int32_t id, std::vector<BackNpcActionStep> steps) {
    BackNpcAction action;
    action.actionId = id;
    action.name = u"action";
    action.steps = std::move(steps);
    return action;
}

// What the NPC data files hold in a test.
struct NpcData {
    std::vector<BackNpcAction> actions;
    std::vector<BackNpcQuest> quests;
    std::vector<LoginSchedule> schedules;
    std::vector<BackNpcModel> models;
    std::vector<BackNpcData> records;
};

// The engine's scene and the asset library over files in memory, a game state on the manual clock at the
// local hour 9 (game minute 0) in a ground area, and its object directory with the NPC manager as its
// kind-0 store. Frame () runs one frame of the NPCs as the game does: update, draw, empty the draw list.
class NpcWorldTest : public xmtest::XmSceneTest {
  protected:
    NpcWorldTest() {
        GameState& state = *GetGameState();
        state.gameClock.Set(0);
        state.gameClock.Update();
        state.areaNumber = 1;
        WorldObjectDirectory(state) = std::make_unique<ObjectDirectory>();
        WorldObjectDirectory(state)->CreateOwners();
        manager = GetBackNpcManager();
    }
    ~NpcWorldTest() override { DestroyGameState(); }

    void WriteFiles(const NpcData& data) {
        files.AddFile(Narrow(kActionList), npc::WriteListFile(data.actions));
        files.AddFile(Narrow(kQuestList), npc::WriteListFile(data.quests));
        files.AddFile(Narrow(kScheduleList), npc::WriteListFile(data.schedules));
        files.AddFile(Narrow(kModelList), npc::WriteListFile(data.models));
        files.AddFile(Narrow(kGroupFile), WriteNpcGroupFile(data.records));
    }
    // The files written and read as the game reads them, the group made the current one.
    void Load(const NpcData& data) {
        WriteFiles(data);
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->LoadActionList(kActionList));
        EXPECT_TRUE(manager->LoadQuestList(kQuestList));
        EXPECT_TRUE(manager->LoadLoginScheduleList(kScheduleList));
        EXPECT_TRUE(manager->LoadModelList(kModelList));
        ASSERT_TRUE(manager->LoadGroupData(kGroupFile, kGroup));
        manager->SetCurrentGroup(kGroup);
    }
    // A model file under the NPC model folder with a root and the frames under it.
    void AddNpcModel(const std::string& name, std::vector<QnModelFrame> frames) {
        frames.insert(frames.begin(), xmtest::SquareFrame("root", -1, "skin"));
        AddModel("resource/OBJECT/OBJ_0012/" + name, frames);
    }
    void AddMotion(const std::string& name, float length) {
        files.AddFile("resource/MOTION/MOT_0001/" + name,
                      WriteAnimationFile({.length = length, .tracks = {}}));
    }

    // Moves the manual clock forward to the next time the local hour is the one given.
    void SetHour(std::uint16_t hour) {
        const std::uint16_t now = GetLocalHour();
        clock.AdvanceMs(std::uint64_t((hour + 24 - now) % 24) * 3'600'000);
        GetGameState()->gameClock.Update();
        ASSERT_EQ(GetLocalHour(), hour);
    }
    // One frame of 1/60 second.
    void Frame() {
        ObjectDirectory& directory = *WorldObjectDirectory();
        manager->UpdateObjects(1.0f / 60.0f);
        directory.RenderAll();
        directory.ResetFrame();
    }
    BackNpcObject* Object(std::uint32_t npcId) const {
        return dynamic_cast<BackNpcObject*>(manager->FindObject(npcId));
    }

    QnManualClock clock;
    QnScopedClock scopedClock{clock};
    BackNpcManager* manager = nullptr;
};

}  // namespace npctest
