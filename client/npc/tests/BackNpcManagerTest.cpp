/*
 * Checks the manager that loads NPC groups with their lists of actions, schedules, models and
 * quests, answers questions by NPC and hour, and owns at most one object per NPC id. Each test
 * starts with the town data loaded as one group. An object is created, given a transform and
 * updated; the update puts those in view on a draw list, which moving and drawing then work
 * through until it is cleared. Removing an object or a group must keep that list and the object
 * store in agreement.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/npc/tests/NpcWorldFixture.h"
#include "qn/hierarchy/QnDrawElement.h"

namespace {

using npctest::Action;
using npctest::kGroup;
using npctest::Npc;
using npctest::Schedule;

// NPC 1000 is there all day; 1001 lists schedule 99, which the schedule list lacks, before its own; 1002
// has a model the model list lacks.
npctest::NpcData TownData() {
    npctest::NpcData data;
    data.actions = {Action(1, {{u"stand.AET", 1}}), Action(2, {{u"bow.AET", 0}})};
    BackNpcQuest quest;
    quest.questId = 900;
    quest.title = u"Deliver the crate";
    data.quests = {quest};
    // A message's place in the list is its kind, so schedule 7 answers kinds 0 and 1 and schedule
    // 8 kinds 0 to 3. Schedule 8 runs over midnight, from 20 to 10: hours 22 and 23 are inside, 12
    // is not.
    data.schedules = {Schedule(7, 0, 24, {1, 2}, {u"Hello.", u"Thanks."}, 900),
                      Schedule(8, 20, 10, {1, 2}, {u"Evening.", u"", u"", u"Late."})};
    data.models = {{40, u"guard.DET"}};
    data.records = {Npc(1000, {7}), Npc(1001, {99, 8}), Npc(1002, {7}, 41)};
    return data;
}

class BackNpcManagerTest : public npctest::NpcWorldTest {
  protected:
    BackNpcManagerTest() {
        AddNpcModel("guard.DET", {});
        AddMotion("stand.AET", 100);
        Load(TownData());
    }
};

TEST_F(BackNpcManagerTest, OneObjectPerIdAndNoneForAnNpcWithAMissingSchedule) {
    BackNpcObjectBase* first = manager->CreateObject(kGroup, 1000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetKind(), 1);
    // A second create call gives null rather than the existing object, so a caller that wants that
    // one has to use FindObject.
    EXPECT_EQ(manager->CreateObject(kGroup, 1000), nullptr) << "the id has its object";
    EXPECT_EQ(manager->FindObject(1000), first) << "the first object stays";
    EXPECT_EQ(manager->Objects().Count(), 1u);

    EXPECT_EQ(manager->CreateObject(kGroup, 1001), nullptr) << "schedule 99 is missing";
    EXPECT_EQ(manager->CreateObject(kGroup, 4242), nullptr) << "no such NPC in the group";
    EXPECT_EQ(manager->CreateObject(-1, 1000), nullptr);
    LoginSchedule active;
    // Creating and asking treat a missing schedule differently: one missing id in the NPC's list
    // prevents the object, while the search for the active schedule goes on to the next id.
    ASSERT_TRUE(manager->FindActiveSchedule(kGroup, 1001, 22, active)) << "the missing id is passed over";
    EXPECT_EQ(active.loginScheduleId, 8);
    std::u16string message;
    ASSERT_TRUE(manager->GetNpcMessage(kGroup, 1001, 22, 0, message));
    EXPECT_EQ(message, u"Evening.");
    EXPECT_FALSE(manager->FindActiveSchedule(kGroup, 1001, 12, active)) << "8 is over by noon";
}

TEST_F(BackNpcManagerTest, MessagesByKindAndHour) {
    struct Case {
        std::int32_t npc;
        std::uint16_t hour;
        std::int32_t kind;
        bool found;
        std::u16string text;
    };
    const std::vector<Case> cases = {
        {1000, 9, 0, true, u"Hello."},
        {1000, 9, 1, true, u"Thanks."},
        {1000, 9, 3, false, u""},  // a two-message schedule has no kind 3
        {1000, 9, 5, false, u""},
        {1000, 9, -1, false, u""},
        {1001, 23, 3, true, u"Late."},
        {1001, 12, 0, false, u""},             // absent at noon
        {1001, 12, 4, true, u"Not for you."},  // kind 4 needs no schedule
        {4242, 9, 4, false, u""},
    };
    // The text is compared only when a message was found, so the table makes no promise about what
    // a failed call leaves in it.
    for (const Case& c : cases) {
        std::u16string text;
        EXPECT_EQ(manager->GetNpcMessage(kGroup, c.npc, c.hour, c.kind, text), c.found)
            << c.npc << " kind " << c.kind << " at " << c.hour;
        if (c.found) {
            EXPECT_EQ(text, c.text);
        }
    }
    // Kind 4 comes from the NPC's record rather than from a schedule, so the hour must make no
    // difference to it.
    for (std::uint16_t hour = 0; hour < 24; ++hour) {
        std::u16string text;
        ASSERT_TRUE(manager->GetNpcMessage(kGroup, 1000, hour, 4, text));
        EXPECT_EQ(text, u"Not for you.") << "kind 4 at " << hour;
    }
}

TEST_F(BackNpcManagerTest, QuestsAndSchedulesByNpcAndHour) {
    std::int32_t id = 0;
    ASSERT_TRUE(manager->FindActiveScheduleId(kGroup, 1000, 3, id));
    EXPECT_EQ(id, 7);
    BackNpcQuest quest;
    ASSERT_TRUE(manager->FindScheduleQuest(kGroup, 1000, 3, quest));
    EXPECT_EQ(quest.title, u"Deliver the crate");
    EXPECT_TRUE(manager->IsQuestAvailable(quest)) << "no player data sets no condition";
    EXPECT_FALSE(manager->FindScheduleQuest(kGroup, 1001, 22, quest)) << "schedule 8 offers none";
    BackNpcData record;
    EXPECT_FALSE(manager->FindNpcData(-1, 1000, record));
    // The record is returned although model 41 is not in the model list; the look-up does not
    // check what the record refers to.
    ASSERT_TRUE(manager->FindNpcData(kGroup, 1002, record));
    EXPECT_EQ(record.modelId, 41);
    ASSERT_NE(manager->FindModel(40), nullptr);
    EXPECT_EQ(manager->FindModel(41), nullptr);
    ASSERT_NE(manager->FindAction(2), nullptr);
    EXPECT_EQ(manager->FindAction(2)->steps.front().motion, u"bow.AET");
}

TEST_F(BackNpcManagerTest, RemovingAGroupTellsTheCallbackWhileItsObjectsStillExist) {
    std::vector<std::int32_t> told;
    std::vector<bool> objectThen;
    // The callback looks up the object while the removal is under way. This pins the order:
    // listeners are told first and can still use the group's objects, which are removed
    // afterwards.
    manager->SetGroupRemovedCallback([&](const BackNpcGroup& group) {
        told.push_back(group.groupId);
        objectThen.push_back(manager->FindObject(1000) != nullptr);
    });
    ASSERT_NE(manager->CreateObject(kGroup, 1000), nullptr);
    EXPECT_FALSE(manager->RemoveGroup(kGroup + 1));
    EXPECT_TRUE(told.empty()) << "a group not loaded calls nothing";

    EXPECT_TRUE(manager->RemoveGroup(kGroup));
    EXPECT_EQ(told, std::vector<std::int32_t>{kGroup});
    EXPECT_EQ(objectThen, std::vector<bool>{true});
    EXPECT_EQ(manager->FindObject(1000), nullptr) << "then the group's objects go";
    EXPECT_TRUE(manager->Groups().empty());
    // A second removal finds no group, returns false and does not call the callback again.
    EXPECT_FALSE(manager->RemoveGroup(kGroup));
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(BackNpcManagerTest, ClearAllRemovesEveryGroupInIdOrder) {
    ASSERT_TRUE(manager->LoadGroupData(npctest::kGroupFile, 2));
    ASSERT_TRUE(manager->LoadGroupData(npctest::kGroupFile, -7));  // 0xFFFFFFF9: after 2 and 5
    EXPECT_FALSE(manager->LoadGroupData(npctest::kGroupFile, -1)) << "-1 names no group";
    std::vector<std::int32_t> told;
    manager->SetGroupRemovedCallback([&](const BackNpcGroup& group) { told.push_back(group.groupId); });
    EXPECT_TRUE(manager->ClearAll());
    // The groups were loaded in the order 5, 2, -7, and signed order would be -7, 2, 5. The
    // expected order fits neither, because ids are compared as unsigned numbers.
    EXPECT_EQ(told, (std::vector<std::int32_t>{2, kGroup, -7}));
}

TEST_F(BackNpcManagerTest, LoadersRefuseBadPathsAndMissingFilesAndKeepWhatAShortFileHeld) {
    EXPECT_FALSE(manager->LoadActionList(u""));
    EXPECT_FALSE(manager->LoadActionList(u"./resource/DATA/DAT_0001/Missing.dat"));
    EXPECT_NE(manager->FindAction(1), nullptr) << "a file that does not open changes nothing";

    std::vector<std::uint8_t> cut = npc::WriteListFile(TownData().actions);
    // Three bytes off the end damage the second action and leave the first whole.
    cut.resize(cut.size() - 3);
    files.AddFile("resource/DATA/DAT_0001/Cut.dat", cut);
    EXPECT_FALSE(manager->LoadActionList(u"./resource/DATA/DAT_0001/Cut.dat"));
    EXPECT_NE(manager->FindAction(1), nullptr) << "the first record was read";
    // Action 2 was known before this call. That it is gone shows that a file that opens replaces
    // the old list even when reading it then fails, unlike a file that does not open.
    EXPECT_EQ(manager->FindAction(2), nullptr);
}

TEST_F(BackNpcManagerTest, AnObjectRemovedAfterTheUpdateIsNeitherDrawnNorMoved) {
    ASSERT_NE(manager->CreateObject(kGroup, 1000), nullptr);
    ASSERT_TRUE(manager->SetObjectTransform(1000, {}));
    manager->UpdateObjects(1.0f / 60.0f);
    ASSERT_EQ(manager->DrawList().size(), 1u) << "the NPC at the origin is in view";

    // The removal falls between update and draw. The draw list holds plain pointers, so the object
    // must be taken off it here, or moving and drawing would reach an object that no longer
    // exists.
    EXPECT_TRUE(manager->RemoveObject(kGroup, 1000));
    EXPECT_TRUE(manager->DrawList().empty()) << "the removal took it off the list";
    manager->ShiftObjects({1, 2, 3});
    manager->DrawObjects();
    EXPECT_TRUE(QueuedNames().empty()) << "nothing was drawn";
    EXPECT_FALSE(manager->RemoveObject(kGroup, 1000));
    EXPECT_FALSE(manager->SetObjectTransform(1000, {}));
}

TEST_F(BackNpcManagerTest, TheDrawListHoldsTheObjectsInViewInSlotOrderUntilItIsEmptied) {
    npctest::NpcData data = TownData();
    // The ids are created as 1000, 3, 17, neither ascending nor descending, and the expected order
    // is asked from the object store through SlotOf, since a slot need not follow the id or the
    // order of creation.
    data.records = {Npc(1000, {7}), Npc(3, {7}), Npc(17, {7})};
    Load(data);
    for (const std::uint32_t id : {1000u, 3u, 17u}) ASSERT_NE(manager->CreateObject(kGroup, id), nullptr);
    ASSERT_TRUE(manager->SetObjectTransform(1000, {}));
    ASSERT_TRUE(manager->SetObjectTransform(3, {}));
    ASSERT_TRUE(manager->SetObjectTransform(17, {{}, {1, 1, 1}, {0, -1000, 0}})) << "behind the camera";
    manager->UpdateObjects(1.0f / 60.0f, 9);

    std::vector<std::int32_t> slots;
    for (const BackNpcObjectBase* object : manager->DrawList()) {
        // A cast to a reference throws on a wrong type, so an object of another class fails the
        // test instead of being read as an NPC.
        const auto& npc = dynamic_cast<const BackNpcObject&>(*object);
        slots.push_back(manager->Objects().SlotOf(std::uint32_t(npc.Descriptor().npcData.npcDataId)));
    }
    ASSERT_EQ(slots.size(), 2u) << "the NPC behind the camera is not listed";
    EXPECT_LT(slots[0], slots[1]);

    // The shift works through the draw list, not the store: NPC 3 is listed and moves 5 m along x,
    // while NPC 17 is out of view and keeps its place.
    manager->ShiftObjects({5, 0, 0});
    tagQN_3DQST moved;
    Object(3)->GetTransform(moved);
    EXPECT_EQ(moved.translation, (tagQN_3DVECTOR{5, 0, 0}));
    Object(17)->GetTransform(moved);
    EXPECT_EQ(moved.translation, (tagQN_3DVECTOR{0, -1000, 0})) << "an unlisted object stays";
    manager->ClearDrawList();
    EXPECT_TRUE(manager->DrawList().empty());
}

TEST_F(BackNpcManagerTest, TheDirectoryHandsKindZeroToTheManagerAndDrawsAndClearsItsList) {
    ObjectDirectory& directory = *WorldObjectDirectory();
    tagQNF_FRAME* frame = nullptr;
    tagQNF_DRAWELEMENT* element = nullptr;
    // The kind is the id divided by 10000, so 1000 is of kind 0 and goes to the manager. An NPC
    // has no pool frame, so the frame stays null and only the draw element is given back.
    ASSERT_TRUE(directory.CreateObject(1000, 1000, frame, element, 0));
    EXPECT_EQ(frame, nullptr);
    ASSERT_NE(element, nullptr) << "the model is loaded with the object";
    EXPECT_EQ(element, Object(1000)->DrawElement());
    EXPECT_FALSE(directory.CreateObject(1000, 1000, frame, element, 0));
    // A missing model does not prevent the object, as a missing schedule does; the call succeeds
    // with a null element, so callers must check the element as well as the result.
    EXPECT_TRUE(directory.CreateObject(1002, 1002, frame, element, 0)) << "an object without its model";
    EXPECT_EQ(element, nullptr);

    // A null transform is accepted, and the NPC is in view at the next update.
    ASSERT_TRUE(directory.SetTransform(1000, 1000, nullptr));
    tagQNF_DRAWELEMENT* found = nullptr;
    ASSERT_TRUE(directory.GetDrawElement(1000, 1000, frame, found));
    EXPECT_EQ(found, Object(1000)->DrawElement());
    manager->UpdateObjects(1.0f / 60.0f);
    ASSERT_EQ(manager->DrawList().size(), 1u);
    // The frame's order is update, render, reset: the update fills the manager's list, RenderAll
    // draws from it, and ResetFrame empties it, so a reset before rendering would leave no NPC to
    // draw.
    directory.RenderAll();
    EXPECT_EQ(QueuedNames(), std::vector<std::string>{"root"}) << "DrawObjects rendered the NPC";
    directory.ResetFrame();
    EXPECT_TRUE(manager->DrawList().empty()) << "ClearDrawList through the directory";

    EXPECT_TRUE(directory.RemoveObject(1000, 1000));
    EXPECT_EQ(manager->FindObject(1000), nullptr);
    EXPECT_FALSE(directory.RemoveObject(1000, 1000));
}

}  // namespace
