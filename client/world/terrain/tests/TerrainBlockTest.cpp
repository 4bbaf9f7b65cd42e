/*
 * Builds terrain blocks from small hand-made records and reads their vertex buffers back to check
 * heights, colours, normals and seams. A block is 9 x 9 vertices, row by row, so vertex (row,
 * column) sits at 9 * row + column; its last row and column wait for data of the blocks to the
 * right and below. Stitch finds those neighbours through the manager's loaded cache, so they have
 * to be placed under their keys before it runs. The colour table and graphics pointer are shared
 * state, which the fixture sets before building blocks and resets at the end.
 */
#include "client/world/terrain/TerrainBlock.h"

#include <gtest/gtest.h>

#include <limits>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "client/world/terrain/TerrainColourTable.h"
#include "client/world/terrain/TerrainGridRectangles.h"
#include "client/world/terrain/TerrainManager.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnBuffer.h"
#include "qn/graphics/QnGraphics.h"

namespace {

using Grid = std::array<TerrainVertex, TerrainBlock::kVertexCount>;

// Distinct colours, so a vertex's colour tells which entry it took.
constexpr std::uint32_t Entry(std::size_t n) {
    // Entry(5) is 0xFF050505 and Entry(16) is 0xFF101010. The product stays within the low 24 bits
    // up to n = 255, so alpha is not disturbed.
    return 0xFF000000u | static_cast<std::uint32_t>(n) * 0x010101u;
}

// heightPairs and colourPairs go into every byte of their tables. A byte carries two 4-bit
// samples, so 0x88 sets each height sample to 8 and 0x21 alternates colour 1 and colour 2, low
// nibble first.
KQ_TerrainMesh Record(std::int16_t heightMin, std::int16_t heightMax, std::uint8_t heightPairs = 0,
                      std::uint8_t colourPairs = 0) {
    TerrainBlockData data{};
    data.heightMin = heightMin;
    data.heightMax = heightMax;
    data.heightSteps.fill(heightPairs);
    data.colorIndices.fill(colourPairs);
    KQ_TerrainMesh record;
    record.FromBlockData(data);
    return record;
}

// Blocks of a manager on the recording back end, with a colour table of distinct entries.
class TerrainBlockTest : public testing::Test {
  protected:
    TerrainBlockTest() : saved_(*QN::g_pGlobal) {
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        backEnd->keepCalls = false;
        recorder = backEnd.get();
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), 64, 64);
        QN::g_pGlobal->pGraphics = graphics.get();
        for (std::size_t n = 0; n < TerrainColours().size(); ++n) TerrainColours()[n] = Entry(n);
    }
    ~TerrainBlockTest() override {
        // The manager goes first: its cache holds the placed blocks, and their vertex buffers come
        // from the graphics object.
        manager.reset();
        TerrainColours().fill(0xFFFFFFFF);
        graphics.reset();
        *QN::g_pGlobal = saved_;
    }

    // A block at (x, y), loaded into the manager.
    TerrainBlock& Place(std::int16_t x, std::int16_t y, const KQ_TerrainMesh& record) {
        // The cache takes the block over; the reference returned is good for as long as the entry
        // stays. Nothing is stitched here.
        auto* block = new TerrainBlock(manager.get(), record, x, y);
        manager->LoadedCache().Insert(manager->MakeTerrainBlockKey(x, y), block);
        return *block;
    }

    static Grid Vertices(const TerrainBlock& block) {
        Grid grid;
        void* memory = block.VertexBuffer()->Lock(0);
        std::memcpy(grid.data(), memory, sizeof grid);
        block.VertexBuffer()->Unlock();
        return grid;
    }

    tagQN_GLOBAL saved_;
    std::unique_ptr<CQnGraphics> graphics;
    QnRecordingBackEnd* recorder = nullptr;
    std::unique_ptr<TerrainManager> manager = std::make_unique<TerrainManager>();
};

void ExpectVector(const tagQN_3DVECTOR& actual, const tagQN_3DVECTOR& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Exact, where ExpectVector allows 1e-3: two blocks that meet at a vertex must hold the very same
// normal there.
bool SameVector(const tagQN_3DVECTOR& a, const tagQN_3DVECTOR& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

TEST_F(TerrainBlockTest, TheGridIsBuiltIntoAVertexBufferOfItsOwn) {
    // Height sample (row 2, column 3) is 15 (byte 9, high nibble); colour sample 5, vertex (2, 2), is 7
    // (byte 2, high nibble). Everything else 0.
    TerrainBlockData data{};
    data.heightMin = -32;
    data.heightMax = 128;
    // Samples run 8 to a row, two to a byte, the odd one in the high nibble: 2 * 8 + 3 = 19 lies
    // in byte 9. It lifts the vertex by 15 * 160 / 16 = 150, from -32 to 118.
    data.heightSteps[9] = 0xF0;
    // Colour samples run 4 to a row and stand on every second vertex, so sample 5 is row 1, column
    // 1 of them, which is vertex (2, 2).
    data.colorIndices[2] = 0x70;
    KQ_TerrainMesh record;
    record.FromBlockData(data);
    TerrainBlock& block = Place(5, 5, record);

    ASSERT_TRUE(block.HasGeometry());
    EXPECT_EQ(block.VertexBuffer()->fvf, 0x252u);
    EXPECT_EQ(block.VertexBuffer()->count, 81u);
    // 44 bytes are 12 for the position, 12 for the normal, 4 for the colour and 8 for each of the
    // two texture coordinate pairs.
    EXPECT_EQ(block.VertexBuffer()->stride, 44u);
    const Grid grid = Vertices(block);
    for (int n = 0; n < 81; ++n) {
        SCOPED_TRACE(n);
        const int row = n / 9, column = n % 9;
        const TerrainVertex& v = grid[n];
        EXPECT_EQ(v.position.x, 125.0f * column);
        // Rows count against y: it falls from 1000 at row 0 to 0 at row 8, while x grows with the
        // column.
        EXPECT_EQ(v.position.y, 1000.0f - 125.0f * row);
        // Sample 15 reaches 15/16 of the range, never heightMax.
        EXPECT_EQ(v.position.z, n == 2 * 9 + 3 ? -32.0f + 150.0f : -32.0f);
        EXPECT_EQ(v.detailU, 12.5f * column);
        EXPECT_EQ(v.detailV, 12.5f * row);
        EXPECT_EQ(v.baseU, column / 8.0f);
        EXPECT_EQ(v.baseV, row / 8.0f);
        // Before stitching, a colour sample reaches just its own even vertex. The vertices
        // between, and the last row and column, take entry 16, which no 4-bit sample can name.
        const bool sampled = row % 2 == 0 && column % 2 == 0 && row < 8 && column < 8;
        EXPECT_EQ(v.diffuse, n == 2 * 9 + 2 ? Entry(7) : sampled ? Entry(0) : Entry(16));
    }
    // The bump at (2, 3) tilts its neighbours' normals; the borders keep (0, 0, 1).
    EXPECT_LT(grid[2 * 9 + 2].normal.x, -0.1f);
    EXPECT_GT(grid[2 * 9 + 4].normal.x, 0.1f);
    ExpectVector(grid[5 * 9 + 5].normal, {0.0f, 0.0f, 1.0f});
    ExpectVector(grid[8].normal, {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(block.CornerPoint(TerrainBlock::kTopLeft).z, -32.0f);
}

TEST_F(TerrainBlockTest, EqualHeightsGiveAFlatBlockWhateverTheSamples) {
    const Grid grid = Vertices(Place(0, 0, Record(40, 40, 0xFF, 0x21)));
    for (const TerrainVertex& v : grid) {
        EXPECT_EQ(v.position.z, 40.0f);
        ExpectVector(v.normal, {0.0f, 0.0f, 1.0f});
    }
}

TEST_F(TerrainBlockTest, WithoutNeighboursTheSeamsStayOpen) {
    TerrainBlock& block = Place(3, 3, Record(10, 90, 0x88, 0x33));
    block.Stitch();
    EXPECT_FALSE(block.RightEdgeStitched());
    EXPECT_FALSE(block.BottomEdgeStitched());
    EXPECT_FALSE(block.CornerStitched());
    const Grid grid = Vertices(block);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(grid[9 * i + 8].position.z, 10.0f) << "column 8, row " << i;
        EXPECT_EQ(grid[72 + i].position.z, 10.0f) << "row 8, column " << i;
        EXPECT_EQ(grid[9 * i + 8].diffuse, Entry(16));
        EXPECT_EQ(grid[72 + i].diffuse, Entry(16));
    }
    EXPECT_EQ(grid[0].position.z, 10.0f + 8 * 80 / 16.0f);
    EXPECT_EQ(block.CornerPoint(TerrainBlock::kTopLeft).z, grid[0].position.z);
    for (TerrainBlock::Corner corner :
         {TerrainBlock::kTopRight, TerrainBlock::kBottomLeft, TerrainBlock::kBottomRight})
        EXPECT_EQ(block.CornerPoint(corner).z, 0.0f);
    // The other three corner points come from the neighbours. Without them GetPlaneHeight returns
    // false and leaves both out parameters alone, as the -1 and the 7 show.
    float height = -1.0f;
    tagQN_3DVECTOR normal{7.0f, 7.0f, 7.0f};
    EXPECT_FALSE(block.GetPlaneHeight(height, normal, 500.0f, 500.0f));
    EXPECT_EQ(height, -1.0f);
    EXPECT_EQ(normal.x, 7.0f);
}

// The centre block among eight neighbours, each flat at its own height with its own colour. The centre is
// column 3296, row 2946 of the height file, a block the terrain does not draw.
class TerrainNeighbourhoodTest : public TerrainBlockTest {
  protected:
    static constexpr std::int16_t kX = 16596, kY = 14946;
    static constexpr float kCentre = 0.0f, kRight = 100.0f, kBelow = 200.0f, kBelowRight = 400.0f;

    TerrainNeighbourhoodTest() {
        // The heights repeat kCentre, kRight, kBelow and kBelowRight, and 0x11 makes every colour
        // sample 1. The five other neighbours are height 0 with colour 4, which must not show up
        // in the centre's seams.
        const std::map<std::pair<int, int>, std::pair<std::int16_t, std::uint8_t>> looks{
            {{0, 0}, {0, 0x00}}, {{1, 0}, {100, 0x11}}, {{0, 1}, {200, 0x22}}, {{1, 1}, {400, 0x33}}};
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const auto look = looks.find({dx, dy});
                const auto [height, colours] =
                    look != looks.end() ? look->second : std::pair<std::int16_t, std::uint8_t>{0, 0x44};
                TerrainBlock& block =
                    Place(static_cast<std::int16_t>(kX + dx), static_cast<std::int16_t>(kY + dy),
                          Record(height, height, 0, colours));
                blocks[{dx, dy}] = &block;
            }
        }
    }

    TerrainBlock& At(int dx, int dy) { return *blocks.at({dx, dy}); }

    // Not the owner: the cache is. After an entry is released from the cache, its pointer here
    // must not be followed.
    std::map<std::pair<int, int>, TerrainBlock*> blocks;
};

TEST_F(TerrainNeighbourhoodTest, TheSeamsTakeHeightsAndColoursFromTheNeighbours) {
    TerrainBlock& centre = At(0, 0);
    centre.Stitch();
    ASSERT_TRUE(centre.RightEdgeStitched());
    ASSERT_TRUE(centre.BottomEdgeStitched());
    ASSERT_TRUE(centre.CornerStitched());

    const Grid grid = Vertices(centre);
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(grid[9 * row + 8].position.z, kRight) << row;
        EXPECT_EQ(grid[9 * row + 8].diffuse, Entry(1)) << row;
    }
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(grid[72 + column].position.z, kBelow) << column;
        EXPECT_EQ(grid[72 + column].diffuse, Entry(2)) << column;
    }
    EXPECT_EQ(grid[80].position.z, kBelowRight);
    EXPECT_EQ(grid[80].diffuse, Entry(3));
    // Each sample now covers its 2 x 2 vertices.
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) EXPECT_EQ(grid[9 * row + column].diffuse, Entry(0));

    EXPECT_EQ(centre.CornerPoint(TerrainBlock::kTopRight).z, kRight);
    EXPECT_EQ(centre.CornerPoint(TerrainBlock::kBottomLeft).z, kBelow);
    EXPECT_EQ(centre.CornerPoint(TerrainBlock::kBottomRight).z, kBelowRight);
}

TEST_F(TerrainNeighbourhoodTest, SeamNormalsAreSharedWithTheNeighbours) {
    // Stitching the centre alone also writes the shared normals into the buffers of the three
    // neighbours, which are not stitched themselves.
    At(0, 0).Stitch();
    const Grid centre = Vertices(At(0, 0)), right = Vertices(At(1, 0)), below = Vertices(At(0, 1)),
               belowRight = Vertices(At(1, 1));

    // Row 3 of the right seam, worked by hand: the right block is 100 higher, so the normal leans to -x.
    const tagQN_3DVECTOR up{0, 125, 0}, left{-125, 0, -100}, rightward{125, 0, 0}, down{0, -125, 0};
    // up x left and left x down each give about (-0.62, 0, 0.78), and the two products on the flat
    // right side give (0, 0, 1). The sum normalizes to about (-0.33, 0, 0.94).
    const tagQN_3DVECTOR expected = (up.Cross(left).Normalized() + rightward.Cross(up).Normalized() +
                                     down.Cross(rightward).Normalized() + left.Cross(down).Normalized())
                                        .Normalized();
    ExpectVector(centre[3 * 9 + 8].normal, expected);
    EXPECT_LT(centre[3 * 9 + 8].normal.x, -0.1f);

    for (int row = 1; row < 7; ++row)
        EXPECT_TRUE(SameVector(right[9 * row].normal, centre[9 * row + 8].normal)) << row;
    for (int column = 1; column < 7; ++column)
        EXPECT_TRUE(SameVector(below[column].normal, centre[72 + column].normal)) << column;
    EXPECT_GT(centre[72 + 3].normal.y, 0.1f) << "the block below (-y) is higher";
    // Vertices 71 and 79 are the last on each seam before the corner. The corner itself is shared
    // by four blocks: it is row 8, column 0 on the right, row 0, column 8 below and row 0, column
    // 0 below right.
    EXPECT_TRUE(SameVector(right[63].normal, centre[71].normal));
    EXPECT_TRUE(SameVector(below[7].normal, centre[79].normal));
    for (const TerrainVertex* shared : {&right[72], &below[8], &belowRight[0]})
        EXPECT_TRUE(SameVector(shared->normal, centre[80].normal));
    // The normals next to the seams are recomputed against the new heights.
    EXPECT_LT(centre[3 * 9 + 7].normal.x, -0.1f);
    EXPECT_GT(centre[7 * 9 + 3].normal.y, 0.1f);
}

TEST_F(TerrainNeighbourhoodTest, HeightsComeFromTheTwoTrianglesOfTheCorners) {
    TerrainBlock& centre = At(0, 0);
    centre.Stitch();
    struct Case {
        float x, y, height;
    };
    // Triangle A (top-left, top-right, bottom-left) where y >= x, triangle B elsewhere.
    const Case cases[] = {
        {250, 750, kBelow + (kRight - kCentre) * 0.25f + (kCentre - kBelow) * 0.75f},
        {750, 250, kBelow + (kBelowRight - kBelow) * 0.75f + (kRight - kBelowRight) * 0.25f},
        {0, 1000, kCentre},
        {1000, 0, kBelowRight},
        {400, 400, kBelow + (kRight - kBelow) * 0.4f},
    };
    // With corners 0, 100, 200 and 400 the first case gives 200 + 25 - 150 = 75 and the second 200
    // + 150 - 75 = 275. The centre's own vertex at (250, 750) is at 0, so the answer comes from
    // the planes through the corner points and not from the grid. On the diagonal both triangles
    // agree, 160 at (400, 400), and the point counts as triangle A.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        float height = 0.0f;
        tagQN_3DVECTOR normal;
        ASSERT_TRUE(centre.GetPlaneHeight(height, normal, c.x, c.y));
        EXPECT_NEAR(height, c.height, 0.05f);
        EXPECT_TRUE(SameVector(normal, c.y >= c.x ? centre.PlaneA() : centre.PlaneB()));
    }
    // Without this the check of the normal above could not tell the two planes apart.
    EXPECT_FALSE(SameVector(centre.PlaneA(), centre.PlaneB()));
    EXPECT_GT(centre.PlaneA().z, 0.0f);
    EXPECT_GT(centre.PlaneB().z, 0.0f);
}

TEST_F(TerrainNeighbourhoodTest, ARebuildOpensTheSeamsAgain) {
    TerrainBlock& centre = At(0, 0);
    centre.Stitch();
    centre.Rebuild();
    EXPECT_FALSE(centre.RightEdgeStitched() || centre.BottomEdgeStitched() || centre.CornerStitched());
    float height = 0.0f;
    tagQN_3DVECTOR normal;
    EXPECT_FALSE(centre.GetPlaneHeight(height, normal, 500.0f, 500.0f));
    const Grid grid = Vertices(centre);
    EXPECT_EQ(grid[8].position.z, kCentre);
    EXPECT_EQ(grid[80].diffuse, Entry(16));

    // The next walk stitches it again.
    centre.Stitch();
    EXPECT_TRUE(centre.CornerStitched());
}

TEST_F(TerrainNeighbourhoodTest, EachEdgeWaitsForTheNeighboursItNeeds) {
    struct Case {
        int dx, dy;
        bool right, bottom;
    };
    // Right edge: right, above, above-right. Bottom edge: below, below-left, left. Corner: right, below,
    // below-right (and both edges).
    const Case cases[] = {{1, 0, false, true}, {0, -1, false, true}, {1, -1, false, true},
                          {0, 1, true, false}, {-1, 1, true, false}, {-1, 0, true, false},
                          {1, 1, true, true},  {-1, -1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const TerrainBlockKey key = manager->MakeTerrainBlockKey(static_cast<std::int16_t>(kX + c.dx),
                                                                 static_cast<std::int16_t>(kY + c.dy));
        TerrainBlock* missing = nullptr;
        ASSERT_TRUE(manager->LoadedCache().Find(key, missing));
        // Remove takes the entry out without the release callback, so the block lives on and can
        // go back in below.
        manager->LoadedCache().Remove(key);
        TerrainBlock& centre = At(0, 0);
        // The case before may have left seams stitched; a rebuild opens them, so the flags below
        // belong to this case.
        centre.Rebuild();
        centre.Stitch();
        EXPECT_EQ(centre.RightEdgeStitched(), c.right);
        EXPECT_EQ(centre.BottomEdgeStitched(), c.bottom);
        // With the block below right missing, both edges still close and just the corner stays
        // open; the one above left is needed by none of the three.
        EXPECT_EQ(centre.CornerStitched(), c.right && c.bottom && (c.dx != 1 || c.dy != 1));
        manager->LoadedCache().Insert(key, missing);
    }
}

// A block whose vertex buffer could not be made has no geometry: it leaves its own seams and those that
// need it open, and answers no heights.
TEST_F(TerrainNeighbourhoodTest, ABlockWithoutAVertexBufferStitchesNothing) {
    // One creation fails, and bare's vertex buffer is the one that uses it up; the nine blocks
    // were built earlier.
    recorder->failCreations = 1;
    TerrainBlock& bare = Place(20, 20, Record(5, 5));
    EXPECT_FALSE(bare.HasGeometry());
    bare.Stitch();
    EXPECT_FALSE(bare.RightEdgeStitched());
    float height = 0.0f;
    tagQN_3DVECTOR normal;
    EXPECT_FALSE(bare.GetPlaneHeight(height, normal, 1.0f, 1.0f));

    // Instead of the centre's right neighbour.
    const TerrainBlockKey rightKey = manager->MakeTerrainBlockKey(kX + 1, kY);
    manager->LoadedCache().Release(rightKey);
    manager->LoadedCache().Insert(rightKey, &bare);
    // bare is in the cache under two keys at this point; the first one has to go, so that the
    // cache holds the block once.
    manager->LoadedCache().Remove(manager->MakeTerrainBlockKey(20, 20));
    TerrainBlock& centre = At(0, 0);
    centre.Stitch();
    EXPECT_FALSE(centre.RightEdgeStitched());
    EXPECT_TRUE(centre.BottomEdgeStitched());
    EXPECT_FALSE(centre.CornerStitched());
    EXPECT_EQ(Vertices(centre)[8].position.z, kCentre);

    // A null block in the cache (its allocation failed) counts as missing too.
    manager->LoadedCache().Insert(rightKey, nullptr);
    centre.Stitch();
    EXPECT_FALSE(centre.RightEdgeStitched());
    // The null replaced bare in the cache without releasing it, so the test has to free it.
    delete &bare;
}

TEST_F(TerrainNeighbourhoodTest, AnExcludedBlockStitchesWithoutBeingDrawn) {
    TerrainBlock& centre = At(0, 0);
    EXPECT_EQ(HideIfExcludedTerrainBlock(kX - 1, kY + 1, 0, -1, centre), 0);
    EXPECT_FALSE(centre.RightEdgeStitched());
    // Place plus offset names the block: kX - 6 + 6 and kY + 4 - 4 meet the excluded place
    // exactly. The call above came to kX - 1, one column off, and did not stitch.
    ASSERT_EQ(HideIfExcludedTerrainBlock(kX - 6, kY + 4, 6, -4, centre), 1);
    EXPECT_TRUE(centre.CornerStitched());
    // Offsets past the 32-bit range of the centre are outside every place.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(HideIfExcludedTerrainBlock(kMax, kY, kMax, 0, centre), 0);
    EXPECT_EQ(HideIfExcludedTerrainBlock(kX, -kMax, 0, -kMax, centre), 0);
}

TEST_F(TerrainNeighbourhoodTest, ALockThatFailsLeavesTheSeamForTheNextWalk) {
    TerrainBlock& centre = At(0, 0);
    recorder->failLocks = 1;
    centre.StitchRightEdge();
    EXPECT_FALSE(centre.RightEdgeStitched());
    centre.StitchRightEdge();
    EXPECT_TRUE(centre.RightEdgeStitched());
}

TEST_F(TerrainBlockTest, ReleasingTheGeometryFreesTheBufferAndForgetsTheOwner) {
    TerrainBlock block(manager.get(), Record(1, 1), 0, 0);
    ASSERT_TRUE(block.HasGeometry());
    block.ReleaseGeometry();
    EXPECT_FALSE(block.HasGeometry());
    EXPECT_EQ(block.Owner(), nullptr);
    // A build for another place makes a new one.
    block.Build(manager.get(), Record(2, 2), 7, -7);
    ASSERT_TRUE(block.HasGeometry());
    EXPECT_EQ(block.X(), 7);
    EXPECT_EQ(block.Y(), -7);
    EXPECT_EQ(Vertices(block)[0].position.z, 2.0f);
}

}  // namespace
