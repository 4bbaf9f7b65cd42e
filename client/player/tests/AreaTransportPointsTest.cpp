/*
 * Tests the reading of transport points, the loading of the two point files and the placement at a
 * given or chosen point, all on files held in memory. The fixture puts its own file object into
 * the global and its object data into the game state, and it clears the loaded tables before and
 * after each test because they outlive a single call. Tests write the files first and then call
 * the code under test, which loads them on demand. Results are read back from the game state, in
 * the autopilot destination and the launch and re-entry records.
 */
#include "client/player/AreaTransportPoints.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/core/GameState.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/AreaTransportPointFiles.h"
#include "tests/support/Bytes.h"

namespace {

using testsupport::TransportPointFile;
using testsupport::TransportPointFixture;

constexpr char kTakeoff[] = "resource/DATA/DAT_0002/AreaTransportTakeoffPoint.dat";
constexpr char kLanding[] = "resource/DATA/DAT_0002/AreaTransportLandingPoint.dat";

class AreaTransportPointsTest : public testing::Test {
  protected:
    AreaTransportPointsTest() {
        saved_ = QN::g_pGlobal->pFile;
        QN::g_pGlobal->pFile = &file;
        ClearAreaTransportPoints();
        GetGameState()->objectDataManager = &objects;
    }
    ~AreaTransportPointsTest() override {
        ClearAreaTransportPoints();
        // The object data is a member of this fixture, so the game state lets go of it before the
        // state itself is destroyed. The global file pointer is restored before the members it
        // could point to are gone.
        GetGameState()->objectDataManager = nullptr;
        DestroyGameState();
        QN::g_pGlobal->pFile = saved_;
    }

    AreaTransportPointTable Read(const std::vector<std::uint8_t>& bytes, bool& read) {
        files.AddFile("points.dat", bytes);
        tagQN_FILE* f = file.CreateFileObject(u"points.dat", kQnGenericRead, kQnOpenExisting, 0, 1);
        // The table starts with a group for area 9, so a test can see that reading replaces old
        // content and that a failed read empties it.
        AreaTransportPointTable table{{9, {{}}}};
        read = ReadAreaTransportPoints(*f, table);
        file.DeleteFileObject(f);
        return table;
    }

    // Declared before the CQnFile built on it, since members are constructed in this order and
    // destroyed in reverse.
    QnMemoryFileSystem files;
    CQnFile file{files};
    ObjectDataManager objects;

  private:
    CQnFile* saved_ = nullptr;
};

TEST_F(AreaTransportPointsTest, AnEntryWrittenByHandReadsItsFieldsWithTheAnglesInRadians) {
    using testsupport::B;
    // The count takes two bytes and an entry nine fields of four bytes, so this file has 2 + 36 =
    // 38 bytes.
    const auto bytes = testsupport::Concat({
        B({1, 0}),              // one entry
        B({0x2A, 0, 0, 0}),     // area 42
        B({7, 0, 0, 0}),        // point 7
        B({0x90, 0, 0, 0}),     // town-effect constant 144
        B({0, 0, 0x24, 0x41}),  // x 10.25 km
        B({0, 0, 0x60, 0xC0}),  // y -3.5 km
        B({0, 0, 0x80, 0x3F}),  // z 1 km
        B({0, 0, 0, 0}),        // 0 degrees
        B({0, 0, 0xB4, 0x42}),  // 90 degrees
        B({0, 0, 0x34, 0xC3}),  // -180 degrees
    });
    bool read = false;
    const AreaTransportPointTable table = Read(bytes, read);
    ASSERT_TRUE(read);
    ASSERT_EQ(table.size(), 1u);
    ASSERT_EQ(table[0].points.size(), 1u);
    const AreaTransportPoint& point = table[0].points[0];
    EXPECT_EQ(table[0].areaId, 42u);
    EXPECT_EQ(point.areaId, 42u);
    EXPECT_EQ(point.pointId, 7u);
    EXPECT_EQ(point.townEffectIndex, 144u);
    EXPECT_EQ(point.position, (tagQN_3DVECTOR{10.25f, -3.5f, 1.0f}));
    // Only the angles are converted: 90 degrees become pi / 2 and -180 become -pi, while the
    // position stays in kilometres.
    EXPECT_FLOAT_EQ(point.angles.y, 1.5707964f);
    EXPECT_FLOAT_EQ(point.angles.z, -3.1415927f);
}

TEST_F(AreaTransportPointsTest, PointsOfOneAreaFormOneGroupInFileOrderWhereverTheyStand) {
    bool read = false;
    const AreaTransportPointTable table = Read(TransportPointFile({{.areaId = 5, .pointId = 1},
                                                                   {.areaId = 3, .pointId = 2},
                                                                   {.areaId = 5, .pointId = 3},
                                                                   {.areaId = 3, .pointId = 4},
                                                                   {.areaId = 5, .pointId = 5}}),
                                               read);
    ASSERT_TRUE(read);
    ASSERT_EQ(table.size(), 2u);
    const auto ids = [](const AreaTransportGroup& group) {
        std::vector<std::uint32_t> out;
        for (const AreaTransportPoint& p : group.points) out.push_back(p.pointId);
        return out;
    };
    // Groups stand in order of first appearance, not by number: area 5 opens the file and so
    // precedes area 3.
    EXPECT_EQ(table[0].areaId, 5u);
    EXPECT_EQ(ids(table[0]), (std::vector<std::uint32_t>{1, 3, 5}));
    EXPECT_EQ(table[1].areaId, 3u);
    EXPECT_EQ(ids(table[1]), (std::vector<std::uint32_t>{2, 4}));
}

TEST_F(AreaTransportPointsTest, AFileShorterThanItsCountLeavesTheTableEmptyAndAnswersFalse) {
    std::vector<std::uint8_t> two = TransportPointFile({{.pointId = 1}, {.pointId = 2}});
    // Dropping 36 bytes removes exactly the second entry, which leaves a count of 2 over one whole
    // entry. The last case claims 65535 entries with four bytes behind the count.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"no count", {}},
        {"half a count", {2}},
        {"one of two entries", {two.begin(), two.end() - 36}},
        {"a byte short", {two.begin(), two.end() - 1}},
        {"a count far past the bytes", {0xFF, 0xFF, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        bool read = true;
        EXPECT_TRUE(Read(c.bytes, read).empty()) << c.what;
        EXPECT_FALSE(read) << c.what;
    }
}

TEST_F(AreaTransportPointsTest, AnEmptyOrMissingFileIsReadAgainOnTheNextCall) {
    files.AddFile(kTakeoff, TransportPointFile({}));
    EXPECT_FALSE(LoadAreaTransportPoints()) << "count 0 and no landing file";
    EXPECT_EQ(PlaceAtLandingPoint(1, 0), 0);
    // The same path gets new content, which the next load must pick up because the earlier one
    // filled nothing.
    files.AddFile(kTakeoff, TransportPointFile({{.areaId = 2}}));
    files.AddFile(kLanding, TransportPointFile({{.areaId = 1}}));
    EXPECT_TRUE(LoadAreaTransportPoints());
    EXPECT_EQ(TakeoffPointTable().size(), 1u);
    files.AddFile(kTakeoff, TransportPointFile({{.areaId = 2}, {.areaId = 3}}));
    EXPECT_TRUE(LoadAreaTransportPoints());
    EXPECT_EQ(TakeoffPointTable().size(), 1u) << "a filled table is not read again";
}

TEST_F(AreaTransportPointsTest, TheLandingPointSetsTheDestinationCellOffsetAndAttitude) {
    files.AddFile(kTakeoff, TransportPointFile({{.areaId = 2}}));
    files.AddFile(kLanding, TransportPointFile({{.areaId = 1, .pointId = 4},
                                                {.areaId = 1,
                                                 .pointId = 9,
                                                 .townEffectIndex = 12,
                                                 .x = 10.25f,
                                                 .y = -3.5f,
                                                 .z = 0.0f,
                                                 .az = 90.0f}}));
    PlayerObject own;
    GameState& state = *GetGameState();
    state.SetOwnPlayer(&own);
    objects.frameTimer = 5.0f;
    ASSERT_EQ(PlaceAtLandingPoint(1, 9), 1);
    const AutoPilotDestination& destination = GetAutoPilotDestination(state);
    // The cell is the kilometre value rounded down and the offset is the rest in metres: 10.25
    // gives cell 10 and 250, -3.5 gives cell -4 and 500. Cutting toward zero would give cell -3
    // and a negative offset.
    EXPECT_EQ(destination.cell, (tagQN_L3DVECTOR{10, -4, 0}));
    EXPECT_EQ(destination.offset, (tagQN_3DVECTOR{250.0f, 500.0f, 0.0f}));
    EXPECT_FLOAT_EQ(destination.rotation.x, 0.0f);
    EXPECT_FLOAT_EQ(destination.rotation.y, 0.0f);
    // A turn of 90 degrees about z has the sine and cosine of 45 degrees as its z and w.
    EXPECT_FLOAT_EQ(destination.rotation.z, 0.70710677f);
    EXPECT_FLOAT_EQ(destination.rotation.w, 0.70710677f);
    EXPECT_EQ(GetShuttleFlightRecords(state).reentry.townEffectIndex, 12u);
    EXPECT_EQ(own.rideMode, 3);
    EXPECT_EQ(objects.frameTimer, 0.0f) << "the re-entry's timing starts from the placement";
    // The player is a local object and the game state lives on until the fixture's destructor, so
    // the pointer is taken back here.
    state.SetOwnPlayer(nullptr);
}

TEST_F(AreaTransportPointsTest, APlacementWithoutAnOwnPlayerStoresThePointAndAnUnknownPointNothing) {
    files.AddFile(kTakeoff, TransportPointFile({{.areaId = 2}}));
    files.AddFile(kLanding, TransportPointFile({{.areaId = 1, .pointId = 4, .townEffectIndex = 8}}));
    GameState& state = *GetGameState();
    // The failing calls come first, while the record still holds 0, so that anything they stored
    // would show.
    EXPECT_EQ(PlaceAtLandingPoint(1, 5), 0) << "the area lacks the point";
    // Area 2 stands only in the take-off file, which shows that the landing lookup does not fall
    // back to that table.
    EXPECT_EQ(PlaceAtLandingPoint(2, 4), 0) << "the area has no landing points";
    EXPECT_EQ(GetShuttleFlightRecords(state).reentry.townEffectIndex, 0u);
    EXPECT_EQ(PlaceAtLandingPoint(1, 4), 1);
    EXPECT_EQ(GetShuttleFlightRecords(state).reentry.townEffectIndex, 8u);
}

TEST_F(AreaTransportPointsTest, AChoiceTakesAPointOfEachAreaOrStoresNothing) {
    files.AddFile(kTakeoff, TransportPointFile({{.areaId = 2, .pointId = 1, .townEffectIndex = 21},
                                                {.areaId = 3, .pointId = 1, .townEffectIndex = 31},
                                                {.areaId = 2, .pointId = 2, .townEffectIndex = 22}}));
    // Both landing points share x 1.5, so the cell and offset checked at the end are the same
    // whichever is picked.
    files.AddFile(kLanding,
                  TransportPointFile({{.areaId = 7, .pointId = 1, .townEffectIndex = 71, .x = 1.5f},
                                      {.areaId = 7, .pointId = 2, .townEffectIndex = 72, .x = 1.5f}}));
    GameState& state = *GetGameState();
    ShuttleFlightRecords& records = GetShuttleFlightRecords(state);
    EXPECT_EQ(ChooseTransportPoints(2, 8), 0) << "no landing points in area 8";
    EXPECT_EQ(records.launch.townEffectIndex, 0u) << "the picked take-off point is not stored either";
    EXPECT_EQ(ChooseTransportPoints(4, 7), 0) << "no take-off points in area 4";
    ASSERT_EQ(ChooseTransportPoints(2, 7), 1);
    // Either point of the area is accepted, as the test does not fix the choice; 31 belongs to
    // area 3 and must not come up.
    EXPECT_TRUE(records.launch.townEffectIndex == 21 || records.launch.townEffectIndex == 22);
    EXPECT_TRUE(records.reentry.townEffectIndex == 71 || records.reentry.townEffectIndex == 72);
    EXPECT_EQ(GetAutoPilotDestination(state).cell, (tagQN_L3DVECTOR{1, 0, 0}));
    EXPECT_EQ(GetAutoPilotDestination(state).offset.x, 500.0f);
}

}  // namespace
