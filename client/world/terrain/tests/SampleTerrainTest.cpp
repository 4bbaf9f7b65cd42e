// The sample set's ground terrain read by the terrain itself: its height file served block by block, and
// its colour file setting the colour entries and the material.
#include <gtest/gtest.h>

#include <string>

#include "client/world/terrain/TerrainBlock.h"
#include "client/world/terrain/TerrainColourFile.h"
#include "client/world/terrain/TerrainColourTable.h"
#include "client/world/terrain/TerrainManager.h"
#include "client/world/terrain/TerrainTask.h"
#include "client/world/terrain/tests/TerrainFixture.h"
#include "tests/support/SampleGroundArea.h"
#include "tests/support/SampleResources.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::kSampleGroundBlockX;
using testsupport::kSampleGroundBlockY;
using testsupport::kSampleLandReach;

class SampleTerrainTest : public terraintest::TerrainTest {
  protected:
    // Kept for the whole test, because the height file is handed to AddFile as a view of a string
    // in this set.
    testsupport::SampleFiles set = testsupport::SampleResourceFiles();
};

TEST_F(SampleTerrainTest, EachBlockOfTheLandAndTheSeaComesWithItsHeight) {
    files.AddFile("OBJECT/terrain/au.tr", std::string_view(set.at("OBJECT/terrain/au.tr")));
    PlaceOriginAbove(kSampleGroundBlockX, kSampleGroundBlockY);
    TerrainStart();
    // TerrainStart leaves the task suspended, so no frame would reach the terrain without this.
    ResumeTerrainTask();
    // Two frames are needed: the block walk of the first queues the requests, and the second
    // serves them from the height file before its own walk.
    Frame(2);
    TerrainManager& manager = *GetTerrainTaskObject();
    for (int32_t y = kSampleGroundBlockY - kSampleLandReach; y <= kSampleGroundBlockY + kSampleLandReach; ++y)
        for (int32_t x = kSampleGroundBlockX - kSampleLandReach - testsupport::kSampleSeaWidth - 1;
             x <= kSampleGroundBlockX + kSampleLandReach + 1; ++x) {
            TerrainBlock* block = nullptr;
            ASSERT_TRUE(manager.FindTerrainBlockAt(int16_t(x), int16_t(y), block)) << x << ", " << y;
            const int16_t height = testsupport::SampleGroundHeight(x, y);
            // The height file holds one height per block, so the lowest and the highest must both
            // equal it.
            EXPECT_EQ(block->Record().heightMin, height) << x << ", " << y;
            EXPECT_EQ(block->Record().heightMax, height) << x << ", " << y;
            const bool land =
                x >= kSampleGroundBlockX - kSampleLandReach && x <= kSampleGroundBlockX + kSampleLandReach;
            const bool sea = x < kSampleGroundBlockX - kSampleLandReach &&
                             x >= kSampleGroundBlockX - kSampleLandReach - testsupport::kSampleSeaWidth;
            if (land) {
                EXPECT_GT(height, 0) << x << ", " << y << " above the sea";
            }
            if (sea) {
                EXPECT_LE(height, GetSeaLevel()) << x << ", " << y << " under the sea";
            }
        }
}

// The height the sample data gives a place (where its characters, movers, figures and crate stand) is the
// terrain's under it: the sample character's, on the land about her, and on the sea's slope.
TEST_F(SampleTerrainTest, TheSampleGroundHeightOfAPlaceIsTheTerrainsUnderIt) {
    files.AddFile("OBJECT/terrain/au.tr", std::string_view(set.at("OBJECT/terrain/au.tr")));
    PlaceOriginAbove(testsupport::kSampleTownBlockX, kSampleGroundBlockY);
    TerrainStart();
    ResumeTerrainTask();
    Frame(2);
    // World y falls as the block row grows, and the origin is the block's low y edge. Row 40 has
    // its origin at -41000, so local y from 0 to 1000 reaches up to -40000.
    const double originEast = 1000.0 * testsupport::kSampleTownBlockX,
                 originNorth = -1000.0 * (kSampleGroundBlockY + 1);
    const struct {
        double east, north;  // local metres
    } places[] = {{250, 500}, {190, 515}, {225, 488},  {130, 510},
                  {900, 950}, {-60, 500}, {-200, 300}, {-900, 950}};
    for (const auto& place : places) {
        float height = -1.0f;
        ASSERT_TRUE(GetTerrainHeight(height, float(place.east), float(place.north)))
            << place.east << ", " << place.north;
        // The terrain is asked in local metres, which suit a float; the sample data is asked in
        // world metres, so the origin is added in double.
        EXPECT_NEAR(height,
                    testsupport::SampleGroundHeightAt(originEast + place.east, originNorth + place.north),
                    0.01)
            << place.east << ", " << place.north;
    }
}

TEST_F(SampleTerrainTest, TheColourFileSetsSixteenEntriesTheAmbientAndTheDiffuse) {
    testsupport::TempFolder folder;
    // The colour reader is given a path on disk, so the file is written to a real folder and not
    // added to the fixture's files.
    folder.Write(kTerrainColourFileName, set.at(kTerrainColourFileName));
    // Filling the table with one known value shows which entries the file sets: 0 to 15 must
    // change and 16 must not.
    TerrainColours().fill(0xFFFFFFFF);
    // A manager without a task is enough here, since the reader takes it as an argument.
    TerrainManager manager;
    ASSERT_EQ(ReadTerrainColourFile((folder.Path() / kTerrainColourFileName).c_str(), &manager), 1);
    for (std::size_t entry = 0; entry < 16; ++entry) EXPECT_NE(TerrainColours()[entry], 0xFFFFFFFFu) << entry;
    EXPECT_EQ(TerrainColours()[16], 0xFFFFFFFFu) << "the default entry stays";
    EXPECT_FLOAT_EQ(manager.TerrainDiffuse().x, 1.0f);
    EXPECT_LT(manager.TerrainAmbient().x, 1.0f);
    // The colour table is shared beyond this test, so the values from the file are not left in it.
    TerrainColours().fill(0xFFFFFFFF);
}

}  // namespace
