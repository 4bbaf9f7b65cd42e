/*
 * Checks the area table against its built-in zones and against attribute files held in memory. The
 * first tests need no file and look at the tree alone: its rows, the walk from zone to zone and
 * the search from a root. The others use a fixture that puts a memory file system into the
 * engine's global state, installs a recording action for each kind and restores the state
 * afterwards. They write a file, call Initialize and check the zones' attributes or the exact
 * sequence of recorded calls.
 */
#include "client/world/coords/AreaTable.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/AreaAttributeFiles.h"
#include "tests/support/Bytes.h"

namespace {

using testsupport::AdiRecordRows;

// One call of an area action: kind, phase, from, to, value.
using Call = std::tuple<int, int, int, int, int>;
// Global because the recorders are plain functions with no object to write to. The fixture's
// constructor empties it, so calls do not carry over from one test to the next.
std::vector<Call> calls;

// The kind is a template argument because the action's parameters do not carry it. One instance
// per kind lets a recorded call show which slot it came through.
template <int Kind>
int Record(int phase, int from, int to, int value) {
    calls.emplace_back(Kind, phase, from, to, value);
    return 0;
}

// The index is the kind, so entry k must be Record<k>, or the expected tuples would name the wrong
// slot.
constexpr AreaActionRoutine kRecorders[AdiRecord::kKinds] = {Record<0>, Record<1>, Record<2>, Record<3>,
                                                             Record<4>, Record<5>, Record<6>, Record<7>};

// The centre of area 1, which also lies inside 2, 3 and 40, the zones that enclose it.
const tagQN_3DVECTOR kAreaOneCore{16597.0f, -14947.0f, 0.0f};

std::vector<std::int32_t> Ids(const std::vector<AreaZone*>& zones) {
    std::vector<std::int32_t> ids;
    for (const AreaZone* zone : zones) ids.push_back(zone->id);
    return ids;
}

TEST(AreaZones, TheBuiltTreeHasItsZonesInRowOrder) {
    const AreaTable table;
    ASSERT_EQ(table.Zones().size(), 49u);
    // A parent of -1 stands for a null pointer, which the comparison below translates.
    struct Row {
        std::int32_t index, id, parent, code, music;
        tagQN_3DVECTOR centre;
    };
    const Row rows[] = {
        {0, 50, -1, 2, -1, {0, 0, 0}},
        {4, 43, 48, 2, 20, {-856, 1422, 0}},
        {7, 46, 48, 2, 23, {848, -560, 233}},
        {8, 41, 50, 1, -1, {20000, -16000, 0}},
        {12, 1, 2, 1, 3, {16597, -14947, 0}},
        {24, 13, 15, 1, 6, {15659.5f, -12270, 0}},
        {36, 27, 40, 1, 8, {15727.2f, -13840.8f, 0}},
        {40, 31, 40, 1, -1, {17797.729f, -15299.54f, 0}},
        {48, 38, 39, 1, 5, {18331, -14090, 0}},
    };
    for (const Row& row : rows) {
        // An assertion, not an expectation, because the next line uses the index as a subscript.
        ASSERT_EQ(table.IndexOfArea(row.id), row.index) << row.id;
        const AreaZone& zone = *table.Zones()[static_cast<std::size_t>(row.index)];
        EXPECT_EQ(zone.parent ? zone.parent->id : -1, row.parent) << row.id;
        EXPECT_EQ(zone.code, row.code) << row.id;
        EXPECT_EQ(zone.music, row.music) << row.id;
        EXPECT_EQ(zone.centre, row.centre) << row.id;
        EXPECT_EQ(zone.attributes, nullptr) << row.id;
    }
    // The later test with an unknown id relies on 42 having no zone.
    EXPECT_EQ(table.FindArea(42), nullptr);
    EXPECT_EQ(Ids(table.FindArea(40)->children),
              (std::vector<std::int32_t>{3, 6, 9, 12, 16, 20, 23, 26, 27, 28, 29, 30, 31}));
    EXPECT_EQ(Ids(table.FindArea(48)->children), (std::vector<std::int32_t>{47, 43, 44, 45, 46}));
    EXPECT_EQ(Ids(table.FindArea(50)->children), (std::vector<std::int32_t>{49})) << "not the ground root";
}

TEST(AreaZones, LocateMovesOneLevelAndBordersAreOutside) {
    const AreaTable table;
    const auto from = [&](std::int32_t id, const tagQN_3DVECTOR& p) {
        return table.FindArea(id)->Locate(p)->id;
    };
    // The same point gives a different answer from each start, because a call goes down one level
    // only: 40 to 3, 3 to 2, 2 to 1, and then it stays.
    EXPECT_EQ(from(40, kAreaOneCore), 3);
    EXPECT_EQ(from(3, kAreaOneCore), 2) << "2 precedes 37 among the children of 3";
    EXPECT_EQ(from(2, kAreaOneCore), 1);
    EXPECT_EQ(from(1, kAreaOneCore), 1);

    // 4 km from the centre of area 1 along x. The pair of checks below shows that 1 lets go of the
    // point and that 2 does not hand it back.
    const tagQN_3DVECTOR beside{16601.0f, -14947.0f, 0.0f};
    EXPECT_EQ(from(1, beside), 2) << "outside 1's stay box";
    EXPECT_EQ(from(2, beside), 2) << "outside 1's entry box";
    EXPECT_EQ(from(41, {0, 0, 0}), 50) << "outside the ground root: the space root";
    EXPECT_EQ(from(50, {0, 0, 0}), 49);
    EXPECT_EQ(from(49, {0, 0, 0}), 48);
    EXPECT_EQ(from(48, {0, 0, 0}), 47);
    EXPECT_EQ(from(47, {0, 0, 0}), 47);

    // On an entry border not inside; on a stay border outside.
    EXPECT_FALSE(table.FindArea(1)->Contains({16599.0f, -14947.0f, 0.0f}));
    EXPECT_TRUE(table.FindArea(1)->Contains({16598.99f, -14947.0f, 0.0f}));
    // Area 1 is entered within 2 km and kept within 3 km of its centre along x, so 16599 and 16600
    // are the first values to fail.
    EXPECT_EQ(from(1, {16600.0f, -14947.0f, 0.0f}), 2);
    EXPECT_FALSE(table.FindArea(47)->Contains({5.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(table.FindArea(47)->Contains({4.99f, 0.0f, 0.0f}));
    // Zone 47 has the same gap with radii 5 and 6: a position 5.5 away is kept from inside but not
    // entered from 48.
    EXPECT_EQ(from(47, {0.0f, 6.0f, 0.0f}), 48);
    EXPECT_EQ(from(47, {0.0f, 5.99f, 0.0f}), 47);
    for (const tagQN_3DVECTOR& p : {tagQN_3DVECTOR{}, kAreaOneCore, tagQN_3DVECTOR{1e9f, 1e9f, 1e9f}})
        EXPECT_FALSE(table.FindArea(50)->Contains(p)) << "the space root enters nothing";
}

TEST(AreaZones, ResolvesAreasFromTheirRoots) {
    const AreaTable table;
    // One call gets from the root to the innermost area, where Locate would need a call for each
    // level.
    EXPECT_EQ(table.ResolveArea(AreaZone::kGround, kAreaOneCore), 1);
    EXPECT_EQ(table.ResolveArea(AreaZone::kSpace, {0.0f, 0.0f, 0.0f}), 47);
    EXPECT_EQ(table.ResolveArea(AreaZone::kSpace, {-856.0f, 1422.0f, 0.0f}), 43);
    EXPECT_EQ(table.ResolveArea(AreaZone::kGround, {16300.0f, -14450.0f, 0.0f}), 40) << "between areas";
    // A code that is neither ground nor space has no root to start from, so the answer is -1.
    EXPECT_EQ(table.ResolveArea(3, {0.0f, 0.0f, 0.0f}), -1);
    EXPECT_EQ(
        table.ResolveArea(AreaZone::kGround, AreaPositionOfWorldMetres({16597000.0f, -14947000.0f, 0.0f})),
        1);
}

// A table over an engine file system holding the attribute file, with every kind's action recorded.
class AreaTableTest : public testing::Test {
  protected:
    AreaTableTest() {
        // Saved before the pointers are replaced. The destructor copies the whole structure back
        // while the members still exist, so the engine is not left pointing at a destroyed
        // fixture.
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
        calls.clear();
        // The final 0 makes every kind act at once; the test of deferred actions switches kind 1
        // over.
        for (std::int32_t kind = 0; kind < AdiRecord::kKinds; ++kind)
            table.SetAreaAction(kind, kRecorders[kind], 0);
    }
    ~AreaTableTest() override { *QN::g_pGlobal = saved_; }

    void Write(const std::vector<AdiRecordRows>& records) { Write(testsupport::WriteAdiFile(records)); }
    // The path is fixed, so a test that writes again replaces what the next Initialize reads.
    void Write(std::vector<std::uint8_t> bytes) {
        files.AddFile("resource/DATA/dat_0001/ara0001.ADI", std::move(bytes));
    }
    // A zone without a record and a zone with an empty one both give an empty list here. Tests
    // that must tell them apart look at the attributes pointer itself.
    std::vector<AdiPair> Pairs(std::int32_t id) const {
        const AreaZone* zone = table.FindArea(id);
        return zone && zone->attributes ? zone->attributes->Pairs() : std::vector<AdiPair>{};
    }

    QnMemoryFileSystem files;
    // Constructed from files, so it has to be declared after it: members are built in the order of
    // their declaration.
    CQnFile file{files};
    AreaTable table;

  private:
    tagQN_GLOBAL saved_;
};

// The bytes are spelled out instead of coming from WriteAdiFile, so a mistake shared by that
// helper and the reader would show up here.
TEST_F(AreaTableTest, ReadsAFileWrittenByHand) {
    // Two records: area 1 with (0, 5), (0, 6), (5, 10000); area 2 with no pairs.
    Write(testsupport::B({2, 0, 1, 0, 3, 0, 5, 0, 0, 0, 0, 6, 0, 0, 0, 5, 0x10, 0x27, 0, 0, 2, 0, 0}));
    ASSERT_EQ(table.Initialize(), 1);
    ASSERT_EQ(table.Records().size(), 2u);
    EXPECT_EQ(table.Records()[0]->Id(), 1);
    EXPECT_EQ(Pairs(1), (std::vector<AdiPair>{{0, 5}, {0, 6}, {5, 10000}}));
    EXPECT_EQ(table.Records()[1]->Id(), 2);
    ASSERT_NE(table.FindArea(2)->attributes, nullptr) << "an empty list is attached";
    EXPECT_TRUE(Pairs(2).empty());
    EXPECT_EQ(table.Records()[0]->PairAt(2)->value, 10000);
    // Index 3 is one past the last of three pairs and gives null.
    EXPECT_EQ(table.Records()[0]->PairAt(3), nullptr);

    AdiRecord::Kinds kinds{};
    // The kinds 0, 0, 5 count as two because equal neighbours form one run.
    EXPECT_EQ(table.Records()[0]->CollectKinds(kinds), 2);
    EXPECT_EQ(kinds[0], 0);
    EXPECT_EQ(kinds[1], 5);
    EXPECT_EQ(table.Records()[1]->CollectKinds(kinds), 0);
}

TEST_F(AreaTableTest, MissingShortOrEmptyFiles) {
    EXPECT_EQ(table.Initialize(), 0) << "no file";
    EXPECT_EQ(table.Zones().size(), 49u) << "the zones are there all the same";

    Write(std::vector<AdiRecordRows>{});
    EXPECT_EQ(table.Initialize(), 1) << "count 0";
    for (const auto& zone : table.Zones()) EXPECT_EQ(zone->attributes, nullptr) << zone->id;

    // A file that ends inside its second record: that record fails and nothing is attached.
    std::vector<std::uint8_t> bytes = testsupport::WriteAdiFile({{1, {{0, 5}}}, {2, {{0, 6}, {3, 7}}}});
    for (std::size_t cut = 1; cut <= 5; ++cut) {
        Write(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(cut)));
        EXPECT_EQ(table.Initialize(), 0) << cut;
        // The first record was read whole and stays in the list, yet its zone has no attributes:
        // records are attached only after all of them have been read.
        EXPECT_EQ(table.Records().size(), 1u) << cut;
        EXPECT_EQ(table.FindArea(1)->attributes, nullptr) << cut;
    }
    Write(testsupport::B({1}));
    EXPECT_EQ(table.Initialize(), 0) << "half a count";

    // A second reading replaces the first, attributes and all.
    Write(bytes);
    ASSERT_EQ(table.Initialize(), 1);
    EXPECT_EQ(Pairs(2), (std::vector<AdiPair>{{0, 6}, {3, 7}}));
    Write(std::vector<AdiRecordRows>{{3, {{4, 1}}}});
    ASSERT_EQ(table.Initialize(), 1);
    // Area 2 had attributes from the reading before. Null here shows that the zone does not keep a
    // pointer to a record that has been replaced.
    EXPECT_EQ(table.FindArea(2)->attributes, nullptr);
    EXPECT_EQ(Pairs(3), (std::vector<AdiPair>{{4, 1}}));
}

// A call lists kind, phase, from, to and value, where phase 1 enters and phase 2 leaves. Entering
// makes one call per pair with the pair's value. Leaving makes one per run of equal kinds, with
// the id of the area left as the value.
TEST_F(AreaTableTest, LeavingCallsEachRunOfKindsOnceThenEntersInFileOrder) {
    Write({{1, {{0, 11}, {0, 12}, {5, 13}}}, {2, {{4, 21}, {0, 22}, {4, 23}}}});
    ASSERT_EQ(table.Initialize(), 1);
    table.SetCurrentArea(1);
    // From is -1 because no area was current before.
    EXPECT_EQ(calls, (std::vector<Call>{{0, 1, -1, 1, 11}, {0, 1, -1, 1, 12}, {5, 1, -1, 1, 13}}));
    calls.clear();

    const tagQN_3DVECTOR beside{16601.0f, -14947.0f, 0.0f};
    EXPECT_EQ(table.UpdateCurrentArea(beside), 1);
    EXPECT_EQ(table.GetCurrentArea()->id, 2);
    // Leaving 1 with kinds 0, 0, 5 takes two calls, and entering 2 with kinds 4, 0, 4 takes three.
    // All the leave calls come before the first enter call.
    EXPECT_EQ(calls, (std::vector<Call>{
                         {0, 2, 1, 2, 1},
                         {5, 2, 1, 2, 1},
                         {4, 1, 1, 2, 21},
                         {0, 1, 1, 2, 22},
                         {4, 1, 1, 2, 23},
                     }));
    calls.clear();
    // The same position again changes nothing, so neither phase runs.
    EXPECT_EQ(table.UpdateCurrentArea(beside), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AreaTableTest, TheLaterRecordForAnIdWins) {
    Write({{1, {{0, 1}}}, {7, {{3, 70}}}, {1, {{6, 2}, {7, 3}}}});
    ASSERT_EQ(table.Initialize(), 1);
    EXPECT_EQ(table.Records().size(), 3u);
    // Both records for area 1 stay in the list, but the zone points at the third, and only that
    // one's pairs reach the actions.
    EXPECT_EQ(table.FindArea(1)->attributes, table.Records()[2].get());
    table.SetCurrentArea(1);
    EXPECT_EQ(calls, (std::vector<Call>{{6, 1, -1, 1, 2}, {7, 1, -1, 1, 3}}));
}

TEST_F(AreaTableTest, DeferredKindsWaitForTheFlush) {
    Write({{40, {{1, 100}, {0, 101}, {1, 102}}}, {3, {{1, 300}}}});
    ASSERT_EQ(table.Initialize(), 1);
    // Only kind 1 is deferred, so value 101 is reported at once although 100 stands before it in
    // the file.
    table.SetAreaAction(1, kRecorders[1], 1);
    table.SetCurrentArea(40);
    EXPECT_EQ(calls, (std::vector<Call>{{0, 1, -1, 40, 101}}));
    calls.clear();
    // Setting the current area again enters it without leaving it and queues its two deferred
    // pairs a second time.
    table.SetCurrentArea(40);
    EXPECT_EQ(calls, (std::vector<Call>{{0, 1, 40, 40, 101}})) << "enters again, from itself";
    calls.clear();

    table.FlushDeferredActions();
    // Two pairs from each of the two settings, in the order they were queued. From is -1 in all
    // four, even for the second setting, whose immediate call reported 40.
    EXPECT_EQ(calls,
              (std::vector<Call>{
                  {1, 1, -1, 40, 100}, {1, 1, -1, 40, 102}, {1, 1, -1, 40, 100}, {1, 1, -1, 40, 102}}));
    calls.clear();
    table.FlushDeferredActions();
    EXPECT_TRUE(calls.empty()) << "the list was emptied";

    // The per-frame step does not defer.
    EXPECT_EQ(table.UpdateCurrentArea(kAreaOneCore), 1);
    EXPECT_EQ(calls, (std::vector<Call>{
                         {1, 2, 40, 3, 40}, {0, 2, 40, 3, 40}, {1, 2, 40, 3, 40}, {1, 1, 40, 3, 300}}))
        << "kinds 1, 0, 1 are three runs";
}

TEST_F(AreaTableTest, TheWalkTakesOneLevelACall) {
    Write(std::vector<AdiRecordRows>{});
    ASSERT_EQ(table.Initialize(), 1);
    // The update only walks on from a current area, so SetCurrentArea has to come first.
    EXPECT_EQ(table.UpdateCurrentArea(kAreaOneCore), 0) << "no current area yet";
    table.SetCurrentArea(40);
    std::vector<std::int32_t> path;
    for (int i = 0; i < 4; ++i) {
        const std::int32_t changed = table.UpdateCurrentArea(kAreaOneCore);
        // Three steps lead from 40 to 1, and the fourth call finds nothing deeper and reports no
        // change.
        EXPECT_EQ(changed, i < 3 ? 1 : 0) << i;
        path.push_back(table.GetCurrentArea()->id);
    }
    EXPECT_EQ(path, (std::vector<std::int32_t>{3, 2, 1, 1}));
}

TEST_F(AreaTableTest, AnUnknownIdKeepsTheCurrentArea) {
    Write({{1, {{0, 1}}}});
    ASSERT_EQ(table.Initialize(), 1);
    // An unknown id is ignored in both states: with no current area there is still none, and with
    // area 1 current it stays so without any call.
    table.SetCurrentArea(42);
    EXPECT_EQ(table.GetCurrentArea(), nullptr);
    table.SetCurrentArea(1);
    calls.clear();
    table.SetCurrentArea(42);
    table.SetCurrentArea(-1);
    EXPECT_EQ(table.GetCurrentArea(), table.FindArea(1));
    EXPECT_TRUE(calls.empty());
}

TEST_F(AreaTableTest, AttributesAreCopiedByKind) {
    Write({{1, {{0, 1}, {3, 2}, {0, 3}}}, {2, {}}});
    ASSERT_EQ(table.Initialize(), 1);
    // Filled beforehand so that a cleared list can be told from an untouched one.
    std::vector<AdiPair> out{{7, 7}};
    EXPECT_TRUE(table.GetAreaAttributes(1, out, AreaTable::kAllKinds));
    EXPECT_EQ(out, (std::vector<AdiPair>{{0, 1}, {3, 2}, {0, 3}}));
    EXPECT_TRUE(table.GetAreaAttributes(1, out, 0));
    EXPECT_EQ(out, (std::vector<AdiPair>{{0, 1}, {0, 3}}));
    // The area has a record, so the list is emptied even though no pair matches. The checks
    // further down show that it is left alone when there is no record or no zone.
    EXPECT_FALSE(table.GetAreaAttributes(1, out, 5)) << "a kind the area lacks";
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(table.GetAreaAttributes(2, out, AreaTable::kAllKinds)) << "an empty record";

    out = {{7, 7}};
    EXPECT_FALSE(table.GetAreaAttributes(3, out, AreaTable::kAllKinds)) << "no record";
    EXPECT_FALSE(table.GetAreaAttributes(99, out, AreaTable::kAllKinds)) << "no zone";
    EXPECT_EQ(out, (std::vector<AdiPair>{{7, 7}})) << "left as it was";
}

TEST_F(AreaTableTest, KindsBeyondTheEightActionsNeverReachThem) {
    // Kinds 8 and 255 are dropped as read; nine runs of kinds leave through eight calls only.
    Write({{1, {{8, 1}, {0, 2}, {255, 3}}},
           {2, {{0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}}}});
    ASSERT_EQ(table.Initialize(), 1);
    EXPECT_EQ(Pairs(1), (std::vector<AdiPair>{{0, 2}}));
    AdiRecord::Kinds kinds{};
    // The nine pairs alternate between kinds 0 and 1 and so form nine runs, but the array has room
    // for eight and the last is left out.
    EXPECT_EQ(table.FindArea(2)->attributes->CollectKinds(kinds), AdiRecord::kKinds);
    EXPECT_EQ(kinds, (AdiRecord::Kinds{0, 1, 0, 1, 0, 1, 0, 1}));

    // Kinds outside the range and a null action must be accepted without disturbing kinds 0 and 1,
    // which the rest of the test uses.
    table.SetAreaAction(8, kRecorders[0], 0);
    table.SetAreaAction(-1, kRecorders[0], 0);
    table.SetAreaAction(3, nullptr, 0);
    table.SetCurrentArea(2);
    // Entering area 2 has made calls of its own; they are dropped so that the count below covers
    // the move from 2 to 1 alone.
    calls.clear();
    EXPECT_EQ(table.UpdateCurrentArea({16597.0f, -14947.0f, 0.0f}), 1) << "2 to 1";
    ASSERT_EQ(calls.size(), 9u) << "eight leave calls and one enter";
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(std::get<1>(calls[i]), AreaTable::kLeave) << i;
    // Area 1 makes a single enter call, since its pairs of kinds 8 and 255 were dropped on
    // reading.
    EXPECT_EQ(calls[8], (Call{0, 1, 2, 1, 2}));
}

}  // namespace
