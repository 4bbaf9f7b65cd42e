/*
 * Runs the terrain task frame by frame on the headless engine and checks what its manager queues,
 * loads, draws and answers. Started sets the world origin and starts the terrain, which stays
 * suspended until ResumeTerrainTask. The first frame after that queues requests and fills in
 * placeholders, and the second one has the loaded blocks. Expected heights come from the same
 * formula that writes the height file. The colour table is shared and the fixture does not restore
 * it, so tests that change it save it and put it back themselves.
 */
#include "client/world/terrain/TerrainTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "client/world/coords/CollisionQueries.h"
#include "client/world/terrain/TerrainBlock.h"
#include "client/world/terrain/TerrainBlockPool.h"
#include "client/world/terrain/TerrainColourTable.h"
#include "client/world/terrain/TerrainGlobals.h"
#include "client/world/terrain/TerrainManager.h"
#include "client/world/terrain/tests/TerrainFixture.h"
#include "qn/graphics/QnLighting.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TerrainColourFiles.h"
#include "tests/support/TerrainHeightFiles.h"

namespace {

constexpr std::int16_t kCentreX = 13320;
constexpr std::int16_t kCentreY = 12020;
// The walk reaches 14 blocks to each side of the centre: 2 * 14 + 1 = 29 per axis, 841 places in
// all.
constexpr int kWalked = 29 * 29;

// A height that differs from block to block, so the corners of each quad differ.
std::int16_t HeightOf(int column, int row) {
    // For cells of the grid the result runs from -20 to 29. The centre cell (20, 20) gives 400 %
    // 50 - 20 = -20, and the cell to its right gives -13.
    return static_cast<std::int16_t>((column * 7 + row * 13) % 50 - 20);
}
// Takes block numbers where HeightOf takes grid cells.
std::int16_t HeightAt(int x, int y) { return HeightOf(x - 13300, y - 12000); }

class TerrainTaskTest : public terraintest::TerrainTest {
  protected:
    // Rows up to the walk's far side around the centre block.
    void WriteHeightFile() {
        // The centre is row 20 and the walk ends at row 34, so 40 rows also cover the row below,
        // which the last blocks need for their lower corners.
        files.AddFile("object/terrain/au.tr", testsupport::WriteTerrainHeightRows(40, HeightOf));
    }
    // The origin has to be set before the start, because TerrainStart already derives a centre
    // block from it. Take what you need from the manager before TerrainStop, after which
    // GetTerrainTaskObject returns null.
    TerrainManager& Started() {
        PlaceOriginAbove(kCentreX, kCentreY);
        TerrainStart();
        return *GetTerrainTaskObject();
    }
    // Counts the callbacks waiting on the render task under one name. They delete themselves when
    // they run, so suspend the render task before the frame whose callbacks are to be counted.
    std::size_t RenderTcbs(const std::u16string& name) const {
        const auto names = TcbNames(render);
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(TerrainTaskTest, NothingRunsUntilResumedAndTheFirstFrameQueuesTheWalkInnerBlocksFirst) {
    WriteHeightFile();
    EXPECT_EQ(GetTerrainTaskObject(), nullptr);
    EXPECT_FALSE(AreTerrainRequestsEnabled());
    TerrainManager& manager = Started();
    std::int16_t x = 0, y = 0;
    GetTerrainCentreBlock(x, y);
    // The origin's y is -12020 - 1 = -12021, so the start gives 12021. The first frame that runs
    // subtracts one more and arrives at 12020.
    EXPECT_EQ(y, kCentreY + 1) << "minus the origin's y at the start";
    EXPECT_TRUE(AreTerrainRequestsEnabled());
    const D3DMATERIAL9& material = manager.Material()->material;
    EXPECT_EQ(material.Ambient, (D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(material.Diffuse, (D3DCOLORVALUE{}));
    EXPECT_EQ(PooledTerrainBlockCount(), TerrainManager::kPlaceholderLimit + 1);
    Frame();
    EXPECT_TRUE(manager.QueuedRequests().empty()) << "suspended";
    EXPECT_TRUE(manager.PlaceholderCache().IsEmpty());

    ResumeTerrainTask();
    Frame();
    GetTerrainCentreBlock(x, y);
    EXPECT_EQ(x, kCentreX);
    EXPECT_EQ(y, kCentreY) << "minus the origin's y, minus 1, in every frame";
    const auto queued = manager.QueuedRequests();
    ASSERT_EQ(queued.size(), static_cast<std::size_t>(kWalked));
    // The inner square from -3 to +3 is queued first, 7 * 7 = 49 places with y changing fastest.
    // Index 48 is therefore its last corner, and index 49 begins the wider walk at -14, -14.
    EXPECT_EQ(queued[0], (TerrainBlockPlace{kCentreX - 3, kCentreY - 3}));
    EXPECT_EQ(queued[1], (TerrainBlockPlace{kCentreX - 3, kCentreY - 2}));
    EXPECT_EQ(queued[48], (TerrainBlockPlace{kCentreX + 3, kCentreY + 3}));
    EXPECT_EQ(queued[49], (TerrainBlockPlace{kCentreX - 14, kCentreY - 14}));
    // The walk visits 841 places but the cache stops at its limit, so a place can be queued
    // without keeping a placeholder.
    EXPECT_EQ(manager.PlaceholderCache().Size(), TerrainManager::kPlaceholderLimit);
    EXPECT_EQ(manager.PlaceholderCache().Size() + PooledTerrainBlockCount(),
              TerrainManager::kPlaceholderLimit + 1)
        << "the pool and the placeholders hold every spare block";
    EXPECT_TRUE(manager.LoadedCache().IsEmpty());

    // The requests queued by the frame before are served in this one.
    Frame();
    EXPECT_EQ(manager.LoadedCache().Size(), static_cast<std::size_t>(kWalked));
    EXPECT_TRUE(manager.QueuedRequests().empty());
    EXPECT_TRUE(manager.RequestsInFlight().empty());
    EXPECT_TRUE(manager.PlaceholderCache().IsEmpty()) << "each finished block took its placeholder's place";
    TerrainBlock* block = nullptr;
    // The offsets differ on the two axes, so swapped coordinates would show: this block is cell
    // (25, 18) with height -11, while cell (18, 25) has -19.
    ASSERT_TRUE(manager.FindTerrainBlockAt(kCentreX + 5, kCentreY - 2, block));
    EXPECT_EQ(block->Record().heightMin, HeightAt(kCentreX + 5, kCentreY - 2));
    EXPECT_EQ(block->Record().heightMax, HeightAt(kCentreX + 5, kCentreY - 2));

    Frame();
    EXPECT_TRUE(manager.QueuedRequests().empty()) << "loaded blocks are not asked for again";

    SuspendTerrainTask();
    TerrainStop();
    EXPECT_EQ(GetTerrainTaskObject(), nullptr);
    EXPECT_EQ(PooledTerrainBlockCount(), 0u);
}

TEST_F(TerrainTaskTest, ThePassesOfAFrameRunInTheirOrderAndEndWithIt) {
    WriteHeightFile();
    Started();
    ResumeTerrainTask();
    // With the render task suspended, the callbacks the terrain adds stay on it and can be
    // inspected. Otherwise they would run and vanish within the same frame.
    tasks.SuspendTask(render);
    Frame();
    const std::vector<std::u16string> passes = {u"set terrain transform", u"state_block_capture_apply",
                                                u"setup_color_constant",  u"state_block_restore",
                                                u"farclip_rstore",        u"render_ocean"};
    for (const std::u16string& pass : passes) EXPECT_EQ(RenderTcbs(pass), 1u);
    // One draw for each place walked, more than the placeholder cache can hold at once.
    EXPECT_EQ(RenderTcbs(u"render_terrain"), static_cast<std::size_t>(kWalked)) << "placeholders are drawn";
    std::vector<std::uint32_t> priorities;
    for (const tagQN_TCB* tcb : render->Tcbs()) priorities.push_back(tcb->order);
    // The list itself is kept in ascending order, so reading it from front to back gives the order
    // in which the passes run.
    EXPECT_TRUE(std::is_sorted(priorities.begin(), priorities.end()));
    EXPECT_EQ(priorities.front(), 384u);
    EXPECT_EQ(priorities.back(), 391u);

    // A pose other than the identity goes in first, so the zero read back proves that the frame
    // overwrote it.
    tagQN_3DQST posed;
    posed.translation = {5.0f, 6.0f, 7.0f};
    SetTerrainTransform(posed);
    tasks.ResumeTask(render);
    Frame();
    tagQN_3DQST transform;
    GetTerrainTransform(transform);
    EXPECT_EQ(transform.translation.x, 0.0f) << "the terrain transform is always the identity";
    EXPECT_TRUE(render->Tcbs().empty()) << "every pass deleted itself";
}

TEST_F(TerrainTaskTest, APlaceOutsideTheGridIsDroppedUnreadAndTheGridsFirstCellIsRead) {
    // Each cell is a signed 16-bit value, low byte first: FE FF is 0xFFFE, or -2. The file ends
    // after these two cells.
    std::vector<std::uint8_t> bytes = {0x4D, 0x00, 0xFE, 0xFF};  // cells (0, 0) = 77 and (1, 0) = -2
    files.AddFile("object/terrain/au.tr", bytes);
    TerrainManager& manager = Started();
    // Block 13299 is column -1 and block row 16500 is grid row 4500, both outside the grid. The
    // task stays suspended, so the test queues the places and serves them by hand.
    manager.RequestTerrainBlock(13299, 12000, 0, 0);
    manager.RequestTerrainBlock(13300, 12000, 0, 0);
    manager.RequestTerrainBlock(13301, 12000, 0, 0);
    manager.RequestTerrainBlock(13300, 16500, 0, 0);
    ServeTerrainRequests(manager);
    TerrainBlock* block = nullptr;
    ASSERT_TRUE(manager.LoadedCache().Find(manager.MakeTerrainBlockKey(13300, 12000), block));
    EXPECT_EQ(block->Record().heightMin, 77);
    ASSERT_TRUE(manager.LoadedCache().Find(manager.MakeTerrainBlockKey(13301, 12000), block));
    EXPECT_EQ(block->Record().heightMax, -2);
    EXPECT_FALSE(manager.LoadedCache().Find(manager.MakeTerrainBlockKey(13299, 12000), block));
    // The list keeps the order of the requests. A place that is still in flight is not queued
    // again, which is what the repeated request below shows.
    EXPECT_EQ(manager.RequestsInFlight(), (std::list<TerrainBlockPlace>{{13299, 12000}, {13300, 16500}}))
        << "dropped places stay in flight";
    manager.RequestTerrainBlock(13299, 12000, 0, 0);
    EXPECT_TRUE(manager.QueuedRequests().empty()) << "never asked for again";
}

TEST_F(TerrainTaskTest, WithoutTheHeightFileOneLineIsLoggedAndNothingIsQueuedOrRead) {
    // Discards what was logged before the start, so the line count below covers the start alone.
    output.Take();
    TerrainManager& manager = Started();
    const std::string logged = output.Take();
    EXPECT_NE(logged.find("au.tr"), std::string::npos);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1);
    EXPECT_FALSE(AreTerrainRequestsEnabled());
    ResumeTerrainTask();
    tasks.SuspendTask(render);
    // With requests disabled the walk still creates placeholders and draws them; only the queueing
    // is left out.
    Frame();
    EXPECT_TRUE(manager.QueuedRequests().empty());
    EXPECT_EQ(manager.PlaceholderCache().Size(), TerrainManager::kPlaceholderLimit);
    EXPECT_GT(RenderTcbs(u"render_terrain"), 0u) << "placeholders are drawn";
    // With a height file this second frame would fill the loaded cache.
    Frame();
    EXPECT_TRUE(manager.LoadedCache().IsEmpty());
}

TEST_F(TerrainTaskTest, AnInstallOpensTheSeamsOfItsEightNeighboursAndNoOthers) {
    TerrainManager& manager = Started();
    const TerrainBlockData flat{};
    // Installs a 5 x 5 square without its centre, 24 blocks, so that the eight inner blocks have
    // neighbours to be stitched to before the centre arrives.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (dx != 0 || dy != 0) manager.InstallTerrainBlock(kCentreX + dx, kCentreY + dy, flat);
    const auto at = [&](int dx, int dy) {
        TerrainBlock* block = nullptr;
        EXPECT_TRUE(manager.FindTerrainBlockAt(kCentreX + dx, kCentreY + dy, block));
        return block;
    };
    // A block keeps three flags, for its right edge, its bottom edge and its corner. An open block
    // has none of them set.
    const auto anySeam = [](const TerrainBlock* b) {
        return b->RightEdgeStitched() || b->BottomEdgeStitched() || b->CornerStitched();
    };
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (dx != 0 || dy != 0) at(dx, dy)->Stitch();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) {
                // Each of the eight must have a closed seam beforehand, or finding them open after
                // the install would prove nothing.
                ASSERT_TRUE(anySeam(at(dx, dy))) << dx << ", " << dy;
            }
    // This block is two steps from the centre and so no neighbour of it. Its flag is recorded
    // rather than assumed, since only a change would matter.
    const bool farSeam = at(-2, -2)->RightEdgeStitched();

    EXPECT_EQ(manager.InstallTerrainBlock(kCentreX, kCentreY, flat), 1);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) {
                EXPECT_FALSE(anySeam(at(dx, dy))) << dx << ", " << dy;
            }
    EXPECT_EQ(at(-2, -2)->RightEdgeStitched(), farSeam);
}

TEST_F(TerrainTaskTest, ABlockDeliveredAgainReplacesTheOneLoadedBefore) {
    Started();
    TerrainBlockData data{};
    data.heightMax = data.heightMin = 5;
    // A delivery returns 1 when the place held no loaded block and 0 when it replaced one. It also
    // returns 0 when the terrain is stopped, so 0 alone does not tell the two apart.
    EXPECT_EQ(DeliverTerrainBlock(kCentreX, kCentreY, data), 1);
    data.heightMax = data.heightMin = 9;
    EXPECT_EQ(DeliverTerrainBlock(kCentreX, kCentreY, data), 0);
    TerrainManager& manager = *GetTerrainTaskObject();
    EXPECT_EQ(manager.LoadedCache().Size(), 1u);
    TerrainBlock* block = nullptr;
    ASSERT_TRUE(manager.FindTerrainBlockAt(kCentreX, kCentreY, block));
    EXPECT_EQ(block->Record().heightMin, 9);
    TerrainStop();
    EXPECT_EQ(DeliverTerrainBlock(kCentreX, kCentreY, data), 0) << "the terrain is not running";
}

TEST_F(TerrainTaskTest, HeightsComeFromTheStitchedBlocksAroundTheCentre) {
    WriteHeightFile();
    Started();
    ResumeTerrainTask();
    // One frame queues the requests, the second loads the blocks, and the third runs with them
    // already loaded.
    Frame(3);
    // Height of the cell at an offset from the centre block; a larger dy means a smaller world y.
    const auto h = [](int dx, int dy) { return static_cast<float>(HeightAt(kCentreX + dx, kCentreY + dy)); };

    float height = 0.0f;
    tagQN_3DVECTOR normal;
    // Blocks are 1000 units wide and the centre block spans 0 to 1000 on both axes. The point x =
    // -1000, y = 500 is thus halfway along an edge whose ends are 23 and -14 high, which gives
    // 4.5.
    ASSERT_TRUE(GetTerrainHeightAndNormal(height, normal, -1000.0f, 500.0f));
    // The right edge of block (cx - 2, cy), which is the left edge of block (cx - 1, cy).
    EXPECT_NEAR(height, (h(-1, 0) + h(-1, 1)) / 2, 1e-3f);
    float fromBlock = 0.0f;
    TerrainBlock* left = nullptr;
    ASSERT_TRUE(GetTerrainTaskObject()->FindTerrainBlockAt(kCentreX - 1, kCentreY, left));
    // GetPlaneHeight takes a position within the block. The same point is x = 0 here, and both
    // blocks on the shared edge have to agree.
    ASSERT_TRUE(left->GetPlaneHeight(fromBlock, normal, 0.0f, 500.0f));
    EXPECT_NEAR(height, fromBlock, 1e-3f);

    // Just below the centre block's lower right corner: the top of block (cx, cy + 1), triangle A.
    ASSERT_TRUE(GetTerrainHeight(height, 999.5f, -0.5f));
    // The point is 999.5 / 1000 across the block and 0.5 / 1000 down it. The corners are -7, 0 and
    // 6, so the height is -7 + 7 * 0.9995 + 13 * 0.0005 = 0.003.
    const float tl = h(0, 1), tr = h(1, 1), bl = h(0, 2);
    EXPECT_NEAR(height, tl + (tr - tl) * 0.9995f + (bl - tl) * 0.0005f, 1e-2f);

    float ground = 0.0f;
    const tagQN_3DVECTOR eye{999.5f, -0.5f, 0.0f};
    // The result is the terrain height plus the clearance of 2. The same query fails once the
    // terrain has stopped.
    ASSERT_TRUE(FindClearanceHeight(ground, eye, eye, 2.0f));
    EXPECT_NEAR(ground, height + 2.0f, 1e-3f) << "the ground heights come from the terrain";
    TerrainStop();
    EXPECT_FALSE(FindClearanceHeight(ground, eye, eye, 2.0f));
    EXPECT_FALSE(GetTerrainHeight(height, 999.5f, -0.5f));
    EXPECT_EQ(height, 0.0f);
}

TEST_F(TerrainTaskTest, APositionNotFiniteOrBeyondTheBlockNumbersHasNoHeight) {
    WriteHeightFile();
    Started();
    ResumeTerrainTask();
    Frame(3);
    float height = 0.0f;
    // A valid position must work first, so that the failures below come from the coordinates and
    // not from blocks that are missing.
    ASSERT_TRUE(GetTerrainHeight(height, 496.0f, 496.0f));
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // 65536 km off lands on the centre block again once the block number is cut to 16 bits.
    const tagQN_2DVECTOR cases[] = {
        {65536496.0f, 496.0f},   {496.0f, -65535504.0f},  {-65535504.0f, 496.0f}, {3e9f, 496.0f},
        {std::nanf(""), 496.0f}, {496.0f, std::nanf("")}, {kInf, 496.0f},         {496.0f, -kInf},
    };
    // 65536 blocks of 1000 units added to 496 make 65536496, which a float holds exactly. 3e9
    // exceeds the signed 32-bit range, and NaN and the infinities have no integer value, so the
    // position must be checked before it is converted.
    for (const tagQN_2DVECTOR& c : cases) {
        tagQN_3DVECTOR normal;
        // A failed query must write 0 as well as return false, and the 7 makes a skipped write
        // visible.
        height = 7.0f;
        EXPECT_FALSE(GetTerrainHeightAndNormal(height, normal, c.x, c.y)) << c.x << ", " << c.y;
        EXPECT_EQ(height, 0.0f);
    }
    TerrainStop();
}

TEST_F(TerrainTaskTest, RightControlWithCReadsTheColourFileAndRebuildsTheLoadedBlocks) {
    const TerrainColourTable savedColours = TerrainColours();
    testsupport::TempFolder folder;
    std::vector<testsupport::TerrainColourLine> lines(18, {0, 0, 0});
    lines[0] = {255, 0, 0};
    lines[16] = {255, 0, 255};  // ambient
    lines[17] = {0, 255, 0};    // diffuse
    folder.Write("trcol.dat", testsupport::WriteTerrainColourFile(lines));
    const std::filesystem::path savedFolder = std::filesystem::current_path();
    // The reload looks for trcol.dat in the current folder, so the temporary folder stands in for
    // it until the frame has run.
    std::filesystem::current_path(folder.Path());

    TerrainManager& manager = Started();
    manager.InstallTerrainBlock(kCentreX, kCentreY, TerrainBlockData{});
    TerrainBlock* block = nullptr;
    ASSERT_TRUE(manager.FindTerrainBlockAt(kCentreX, kCentreY, block));
    // Fetches the vertex buffer anew on each call, so it also sees a buffer that the rebuild has
    // replaced.
    const auto vertex0 = [&] {
        const auto* v = reinterpret_cast<const TerrainVertex*>(block->VertexBuffer()->buffer->Bytes().data());
        return v[0].diffuse;
    };
    EXPECT_EQ(vertex0(), 0xFFFFFFFFu);
    ResumeTerrainTask();
    // 0x9D and 0x2E are the scan codes of right Control and C. Control counts as held, C as just
    // pressed.
    input.keyboard[CQnInput::kHeld][0x9D] = CQnInput::kActive;
    input.keyboard[CQnInput::kWentDown][0x2E] = input.keyboard[CQnInput::kFourth][0x2E] = CQnInput::kActive;
    Frame();
    std::filesystem::current_path(savedFolder);
    EXPECT_EQ(TerrainColours()[0], 0xFFFF0000u);
    EXPECT_EQ(vertex0(), 0xFFFF0000u) << "rebuilt with the new colours";
    const D3DMATERIAL9& material = manager.Material()->material;
    // The file's 0 to 255 become 0 to 1, with an alpha of 1.
    EXPECT_EQ(material.Ambient, (D3DCOLORVALUE{1.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(material.Diffuse, (D3DCOLORVALUE{0.0f, 1.0f, 0.0f, 1.0f}));
    TerrainColours() = savedColours;
}

TEST_F(TerrainTaskTest, RightControlWithWRebuildsTheLoadedBlocksAndWithoutControlNothingHappens) {
    const TerrainColourTable savedColours = TerrainColours();
    TerrainManager& manager = Started();
    manager.InstallTerrainBlock(kCentreX, kCentreY, TerrainBlockData{});
    TerrainBlock* block = nullptr;
    ASSERT_TRUE(manager.FindTerrainBlockAt(kCentreX, kCentreY, block));
    const auto vertex0 = [&] {
        return reinterpret_cast<const TerrainVertex*>(block->VertexBuffer()->buffer->Bytes().data())[0]
            .diffuse;
    };
    // Changing the table does not touch vertices already built, so the block stays white until
    // something rebuilds it.
    TerrainColours()[0] = 0xFF123456;
    ResumeTerrainTask();
    input.keyboard[CQnInput::kFourth][0x11] = CQnInput::kActive;
    Frame();
    EXPECT_EQ(vertex0(), 0xFFFFFFFFu) << "W alone";
    // The W entry set above is still active, so adding Control is the only difference between the
    // two frames.
    input.keyboard[CQnInput::kHeld][0x9D] = CQnInput::kActive;
    Frame();
    EXPECT_EQ(vertex0(), 0xFF123456u);
    TerrainColours() = savedColours;
}

}  // namespace
