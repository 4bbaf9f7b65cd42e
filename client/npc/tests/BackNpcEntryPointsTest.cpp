/*
 * Checks the functions through which other client code reaches the background NPCs: the local
 * hour, the records of the ADF file, talking, look-ups, the loading of groups on area events and
 * the turn towards the player. The first tests need no world; the others run in the placed world,
 * where an NPC exists only after its octree key was added and a frame has run. A running turn is a
 * third TCB beside the task's two lists, so a count of 3 means turning and 2 means no turn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/AreaActionsPort.h"
#include "client/npc/BackNpcAdf.h"
#include "client/npc/BackNpcService.h"
#include "client/npc/BackNpcTurn.h"
#include "client/npc/tests/PlacedWorldFixture.h"
#include "tests/support/Bytes.h"

namespace {

using npctest::kGroup;
using npctest::kNpcId;
using npctest::kPlacedKind;
using testsupport::B;
using testsupport::Bytes;
using Call = npctest::RecordingDirectory::Call;

constexpr char kAdfPath[] = "./resource/DATA/DAT_0001/BackNPCData.ADF";

TEST(BackNpcEntryPointsTest, TheLocalHourIsNineHoursAheadOfTheClock) {
    const struct {
        std::uint32_t minutes;
        // Whole hours are taken, nine are added and the sum wraps at 24: 900 minutes are 15 h, and
        // 15 + 9 = 24 gives 0, while 899 minutes are still 14 h and give 23.
        std::uint16_t hour;
    } cases[] = {{0, 9}, {900, 0}, {1440, 9}, {959, 0}, {960, 1}, {899, 23}};
    for (const auto& c : cases) EXPECT_EQ(GetLocalHour(c.minutes), c.hour) << c.minutes;
}

TEST(BackNpcEntryPointsTest, AHandWrittenAdfRecordReadsItsTwoNames) {
    // At offset 3: "ab" and "P.lst", little-endian.
    const Bytes bytes = B({9, 9, 9, 2, 0, 'a', 0, 'b', 0, 5, 0, 'P', 0, '.', 0, 'l', 0, 's', 0, 't', 0});
    BackNpcAdfRecord record;
    // A name is a 16-bit count of units followed by that many UTF-16 units, without a terminator.
    // The three leading bytes of 9 are filler and show that reading starts at the given offset.
    ASSERT_TRUE(ParseBackNpcAdfRecord(bytes, 3, record));
    EXPECT_EQ(record.groupFile, u"ab");
    EXPECT_EQ(record.placementFile, u"P.lst");
    std::vector<std::uint32_t> offsets;
    // Writing the parsed record must give the same bytes without the filler, and its offset is
    // then 0.
    EXPECT_EQ(WriteBackNpcAdfFile({record}, offsets), Bytes(bytes.begin() + 3, bytes.end()));
    EXPECT_EQ(offsets, std::vector<std::uint32_t>{0});
}

TEST(BackNpcEntryPointsTest, AnAdfRecordFailsOnALongCutOrNonPlainName) {
    // The longest name accepted has 127 units; one more makes the whole record fail, whichever of
    // the two names it is.
    const std::u16string longest(127, u'n');
    const struct {
        const char* what;
        BackNpcAdfRecord record;
        bool ok;
    } cases[] = {
        {"127 units", {longest, u"p.lst"}, true},
        {"128 units", {longest + u"n", u"p.lst"}, false},
        {"200 units", {u"g.dat", std::u16string(200, u'p')}, false},
        {"a folder part", {u"../g.dat", u"p.lst"}, false},
        {"a back slash", {u"g.dat", u"a\\p.lst"}, false},
        {"a drive", {u"C:g.dat", u"p.lst"}, false},
        {"an empty name", {u"", u"p.lst"}, false},
        {"a dot", {u"g.dat", u"."}, false},
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> offsets;
        // The writer stores bad names as they are, so each refusal below is the parser's own.
        const Bytes bytes = WriteBackNpcAdfFile({c.record}, offsets);
        BackNpcAdfRecord out;
        EXPECT_EQ(ParseBackNpcAdfRecord(bytes, 0, out), c.ok) << c.what;
    }
    std::vector<std::uint32_t> offsets;
    Bytes cut = WriteBackNpcAdfFile({{u"g.dat", u"p.lst"}}, offsets);
    BackNpcAdfRecord out;
    // The full record has 24 bytes, two names of 2 + 10 each, and each shorter length from 0 to 23
    // must fail. A start one past the end must fail as well, rather than read beyond the buffer.
    for (std::size_t size = 0; size < cut.size(); ++size)
        EXPECT_FALSE(ParseBackNpcAdfRecord(std::span(cut.data(), size), 0, out)) << size;
    EXPECT_FALSE(ParseBackNpcAdfRecord(cut, cut.size() + 1, out));
}

class EntryPointsTest : public npctest::PlacedWorldTest {
  protected:
    // Adds the key 10 m along y from the origin and runs the one frame that makes the object. The
    // result is null when the NPC could not be made, so callers check it.
    BackNpcObject* Present(std::uint32_t npcId) {
        AddOctreeKeyData(npcId, At(0, 40), Vect3D{});
        Step();
        return Object(npcId);
    }
};

TEST_F(EntryPointsTest, TheTalkStateTellsAbsenceScheduleAndQuest) {
    BackNpcQuest quest;
    quest.questId = 900;
    quest.title = u"Deliver the crate";
    data.quests = {quest};
    // Schedule 7 covers the whole day and offers quest 900. Schedule 8 runs over midnight, from 20
    // to 2, and offers none, so NPC 1001 is absent at 9 and present at 21.
    data.schedules = {npctest::Schedule(7, 0, 24, {1, 2}, {u"Hello."}, 900),
                      npctest::Schedule(8, 20, 2, {1, 2})};
    data.records = {npctest::Npc(kNpcId, {7}), npctest::Npc(1001, {8})};
    Load(data);
    BackNpcTalkState state;
    // The results used here are 1 for an absent NPC, 2 for one present without a quest and 3 for
    // one present with a quest. The NPC id is filled in even for an absent one.
    EXPECT_EQ(GetBackNpcTalkState(kNpcId, 9, state), 3);
    EXPECT_EQ(state.npcId, kNpcId);
    EXPECT_EQ(state.loginScheduleId, 7);
    EXPECT_EQ(state.quest.title, u"Deliver the crate");
    BackNpcTalkState absent;
    EXPECT_EQ(GetBackNpcTalkState(1001, 9, absent), 1);
    EXPECT_EQ(absent.npcId, 1001u);
    EXPECT_EQ(GetBackNpcTalkState(1001, 21, absent), 2);
    EXPECT_TRUE(IsBackNpcQuestAvailable(state.quest)) << "every quest but -1 without player data";
}

TEST_F(EntryPointsTest, TalkingToAnActingNpcTurnsItAndStartsItsReaction) {
    BackNpcObject* npc = Present(kNpcId);
    ASSERT_NE(npc, nullptr);
    ASSERT_NE(npc->CurrentAction(), nullptr);
    EXPECT_TRUE(TalkToBackNpc(kNpcId));
    EXPECT_EQ(task->Tcbs().size(), 3u) << "the turn";
    // The second action of a schedule is its reaction; talking makes it the current one in place
    // of the first.
    EXPECT_EQ(npc->CurrentAction()->actionId, 2);
    EXPECT_FALSE(TalkToBackNpc(1001)) << "no object";
}

TEST_F(EntryPointsTest, TalkingToAnNpcWithoutACurrentActionReactsWithoutATurn) {
    // Action 99 does not exist, so the NPC stands there with no current action, though its
    // reaction, action 2, can still be found.
    data.schedules = {npctest::Schedule(7, 0, 24, {99, 2}, {u"Hello."})};
    Load(data);
    BackNpcObject* npc = Present(kNpcId);
    ASSERT_NE(npc, nullptr);
    ASSERT_EQ(npc->CurrentAction(), nullptr) << "action 99 is missing";
    EXPECT_TRUE(TalkToBackNpc(kNpcId));
    EXPECT_EQ(task->Tcbs().size(), 2u);
    ASSERT_NE(npc->CurrentAction(), nullptr);
    EXPECT_EQ(npc->CurrentAction()->actionId, 2);
}

TEST_F(EntryPointsTest, TheLookUpsAndRoutinesAnswerForPlacedNpcsOnly) {
    EXPECT_TRUE(SetBackNpcUserRoutine([](const BackNpcData&) {}));
    Present(kNpcId);
    EXPECT_TRUE(TalkToBackNpcWithRoutine(kNpcId));
    EXPECT_FALSE(TalkToBackNpcWithRoutine(1001));
    EXPECT_TRUE(ResetBackNpcObject(kNpcId));
    EXPECT_FALSE(ResetBackNpcObject(1001));
    BackNpcData record;
    // NPC 1001 has a record in the loaded group but no object in the world. Record look-ups
    // therefore succeed for it, while talking, resetting and reading the transform fail.
    EXPECT_TRUE(LookupBackNpcRecord(1001, record));
    EXPECT_EQ(record.npcDataId, 1001);
    EXPECT_FALSE(LookupBackNpcRecord(4, record));
    tagQN_3DQST transform;
    EXPECT_TRUE(GetBackNpcTransform(kNpcId, transform));
    EXPECT_FLOAT_EQ(transform.translation.y, 10.0f);
    EXPECT_FALSE(GetBackNpcTransform(1001, transform));
}

TEST_F(EntryPointsTest, AreaEventsLoadAGroupFromItsAdfRecordAndRemoveIt) {
    // The writer reports the byte offset of each record, and the area event picks its record by
    // that offset, not by an index.
    std::vector<std::uint32_t> offsets;
    files.AddFile(
        kAdfPath,
        WriteBackNpcAdfFile({{u"Long.dat", std::u16string(200, u'p')}, {u"Town5.dat", u"T.lst"}}, offsets));
    files.AddFile("./resource/DATA/DAT_0001/T.lst",
                  WriteHaitemFile({{kNpcId, At(0, 40), {}}, {kPlacedKind, At(40), {}}}));
    // The fixture's own group goes first and the current group is set to -1, so a later value of 6
    // can only come from the load under test.
    manager->RemoveGroup(kGroup);
    manager->SetCurrentGroup(-1);
    LoadBackNpcDataADF(1, 0, 6, offsets[0]);
    EXPECT_EQ(manager->GetCurrentGroup(), -1) << "the record with a name of 200 units loads nothing";
    EXPECT_EQ(FindBGObjectsWork()->octree.KeyCount(), 0u);
    // A first argument of 1 enters an area, and the group is the third argument; with 2 the area
    // is left, and the group is the second.
    LoadBackNpcDataADF(1, 0, 6, offsets[1]);
    EXPECT_EQ(manager->GetCurrentGroup(), 6);
    EXPECT_EQ(FindBGObjectsWork()->octree.KeyCount(), 2u);
    // One frame makes the objects, and the next registers the NPC as a pick target.
    Step();
    Step();
    ASSERT_NE(Object(kNpcId), nullptr);
    ASSERT_EQ(objects->PickingChecker()->RegistCount(), 1u);
    directory->calls.clear();
    // Leaving takes the NPC's key, object and pick target at once, but its registration in the
    // task lasts until the next frame, which logs the removal. The placed object is no NPC, so it
    // stays registered.
    LoadBackNpcDataADF(2, 6, 0, 0);
    EXPECT_FALSE(FindBGObjectsWork()->octree.HasKey(kNpcId)) << "gone from the octree with the group";
    EXPECT_EQ(objects->PickingChecker()->RegistCount(), 0u);
    EXPECT_EQ(Object(kNpcId), nullptr);
    Step();
    EXPECT_EQ(directory->calls, (std::vector<Call>{{'r', kNpcId, kNpcId, false}}))
        << "the next frame finds none";
    EXPECT_EQ(RegisteredKeys().size(), 1u);
}

TEST_F(EntryPointsTest, TheAreaActionOfTheHubLoadsAndRemovesTheAreasGroup) {
    std::vector<std::uint32_t> offsets;
    files.AddFile(kAdfPath, WriteBackNpcAdfFile({{u"Town5.dat", u"T.lst"}}, offsets));
    files.AddFile("./resource/DATA/DAT_0001/T.lst", WriteHaitemFile({{kNpcId, At(0, 40), {}}}));
    manager->RemoveGroup(kGroup);
    manager->SetCurrentGroup(-1);
    AreaActionsPort::Get().LoadBackNpcDataADF(1, 0, 6, static_cast<int>(offsets[0]));
    EXPECT_EQ(manager->GetCurrentGroup(), 6) << "the area entered is the group loaded";
    EXPECT_TRUE(FindBGObjectsWork()->octree.HasKey(kNpcId));
    AreaActionsPort::Get().LoadBackNpcDataADF(2, 6, 0, 0);
    EXPECT_FALSE(FindBGObjectsWork()->octree.HasKey(kNpcId)) << "the area left is the group removed";
}

class TurnTest : public EntryPointsTest {};

TEST_F(TurnTest, WithAFrameStepOfAQuarterTheNpcFacesThePlayerInTheSecondFrame) {
    BackNpcObject* npc = Present(kNpcId);
    ASSERT_NE(npc, nullptr);
    ASSERT_NE(AddRotateControlNpc(kNpcId), nullptr);
    Step(0.25f);
    ASSERT_EQ(task->Tcbs().size(), 3u);
    const tagQN_3DVECTOR halfway = npc->Facing().Rotate({0, 1, 0});
    // The NPC stands at y = 10 facing +y and the player is at the origin, so it has to make a half
    // turn. That may go either way round, so the facing halfway is +x or -x, and the square
    // accepts both.
    EXPECT_NEAR(halfway.x * halfway.x, 1.0f, 1e-4f) << "a quarter turn of the half turn";
    Step(0.25f);
    EXPECT_EQ(task->Tcbs().size(), 2u);
    const tagQN_3DVECTOR forward = npc->Facing().Rotate({0, 1, 0});
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.y, -1.0f, 1e-4f) << "the player stands 10 m behind";
}

TEST_F(TurnTest, AnNpcLoggingOutMidTurnEndsTheTurnInTheNextFrame) {
    Present(kNpcId);
    ASSERT_NE(AddRotateControlNpc(kNpcId), nullptr);
    Step(0.1f);
    ASSERT_EQ(task->Tcbs().size(), 3u);
    // The object goes while its turn is still running. The turn's TCB must find it missing in the
    // next frame and end, and no new turn can be started for that id.
    manager->RemoveObject(kGroup, kNpcId);
    Step(0.1f);
    EXPECT_EQ(task->Tcbs().size(), 2u);
    EXPECT_EQ(AddRotateControlNpc(kNpcId), nullptr);
}

TEST(BackNpcFacingTest, APlayerAtTheNpcOrStraightAboveKeepsTheStartFacing) {
    tagQN_3DQST placement;
    placement.translation = {1, 2, 3};
    // This is already a unit quaternion (0.36 + 0.64 = 1), and the comparisons are exact, so the
    // start value must come back unchanged.
    const tagQN_QUATERNION start{0, 0, 0.6f, 0.8f};
    EXPECT_EQ(BackNpcFacingTowards(placement, {1, 2, 3}, false, start), start);
    // The player is 6 m straight above. With the flag true only the level direction counts, and
    // there is none, so the start facing stays; with it false the NPC turns its forward axis up.
    EXPECT_EQ(BackNpcFacingTowards(placement, {1, 2, 9}, true, start), start);
    const tagQN_3DVECTOR up = BackNpcFacingTowards(placement, {1, 2, 9}, false, start).Rotate({0, 1, 0});
    EXPECT_NEAR(up.z, 1.0f, 1e-5f) << "away from the ground the NPC may look up";
}

}  // namespace
