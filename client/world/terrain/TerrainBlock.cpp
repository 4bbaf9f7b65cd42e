/*
 * Turns a block's record into a 9 x 9 vertex grid and later closes the gaps to its neighbours.
 * Build fills what the record alone can give and leaves column 8, row 8 and the normals that
 * depend on them provisional. The right and bottom steps then read heights and colours from the
 * neighbours and write shared normals into both buffers; the corner step needs both done and
 * finishes the last vertices, the colours and the two planes that GetPlaneHeight uses. Vertices
 * are numbered row by row, so n - 9 is the one above n and n + 9 the one below.
 */
#include "client/world/terrain/TerrainBlock.h"

#include <cstring>

#include "client/world/terrain/TerrainColourTable.h"
#include "client/world/terrain/TerrainManager.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnBuffer.h"
#include "qn/graphics/QnGraphics.h"

namespace {

constexpr int kSide = TerrainBlock::kSide;
constexpr float kHeightStepFactor = 0.0625f;
// The smallest normal positive float, in place of a zero denominator.
constexpr float kTinyPositive = 1.1754944e-38f;

CQnGraphics* Graphics() { return QN::g_pGlobal ? QN::g_pGlobal->pGraphics : nullptr; }

int Column(int n) { return n % kSide; }
int Row(int n) { return n / kSide; }

// Sample (row, column) of the 8 x 8 heights: two to a byte, the even column in the low nibble.
int HeightSample(const TerrainBlockData& data, int row, int column) {
    const std::uint8_t pair = data.heightSteps[4 * row + column / 2];
    return column % 2 == 0 ? pair & 0x0F : pair >> 4;
}

// The colour index of vertex (row, column): one of the 16 samples on even rows and columns below 8,
// the default entry elsewhere.
std::size_t ColourIndex(const TerrainBlockData& data, int row, int column) {
    // Row 8 and column 8 are even too, so they need their own test. Row 2, column 6 gives k = 4 +
    // 3 = 7, the high nibble of byte 3.
    if (row % 2 != 0 || column % 2 != 0 || row == 8 || column == 8) return kTerrainDefaultColour;
    const int k = 4 * (row / 2) + column / 2;
    const std::uint8_t pair = data.colorIndices[k / 2];
    return k % 2 == 0 ? pair & 0x0F : pair >> 4;
}

// The normal at p from its four grid neighbours: the mean direction of the four triangles' normals.
tagQN_3DVECTOR FourNeighbourNormal(const tagQN_3DVECTOR& p, const tagQN_3DVECTOR& left,
                                   const tagQN_3DVECTOR& up, const tagQN_3DVECTOR& right,
                                   const tagQN_3DVECTOR& down) {
    // The operand order makes each cross product point up: on flat ground up x left is (0, 125, 0)
    // x (-125, 0, 0), with positive z. Each product is normalized before the sum, so a large
    // triangle weighs no more than a small one.
    const tagQN_3DVECTOR l = left - p, u = up - p, r = right - p, d = down - p;
    return (u.Cross(l).Normalized() + r.Cross(u).Normalized() + d.Cross(r).Normalized() +
            l.Cross(d).Normalized())
        .Normalized();
}

// A neighbour's vertex position in this block's frame.
tagQN_3DVECTOR Moved(const TerrainVertex& vertex, float dx, float dy) {
    // y falls from row to row, so the block below is moved by -1000: its row 1, at y = 875, lands
    // at -125.
    return vertex.position + tagQN_3DVECTOR{dx, dy, 0.0f};
}

tagQN_4DVECTOR Point(const tagQN_3DVECTOR& p) { return {p.x, p.y, p.z, 1.0f}; }
tagQN_3DVECTOR Xyz(const tagQN_4DVECTOR& p) { return {p.x, p.y, p.z}; }

}  // namespace

// A block's vertices, locked while it lives; empty when the lock failed.
class TerrainBlock::Locked {
  public:
    explicit Locked(const TerrainBlock& block)
        : buffer_(block.vertices_),
          vertices_(buffer_ ? static_cast<TerrainVertex*>(buffer_->Lock(0)) : nullptr) {}
    ~Locked() {
        if (vertices_) buffer_->Unlock();
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

    explicit operator bool() const { return vertices_ != nullptr; }
    TerrainVertex& operator[](int n) { return vertices_[n]; }

  private:
    // Must stay declared before vertices_, whose initializer reads it.
    tagQN_VERTEXBUFFER* buffer_;
    TerrainVertex* vertices_;
};

TerrainBlock::TerrainBlock(TerrainManager* owner, const KQ_TerrainMesh& record, std::int16_t x,
                           std::int16_t y)
    : record_(record) {
    Build(owner, record_, x, y);
}

TerrainBlock::~TerrainBlock() { ReleaseGeometry(); }

void TerrainBlock::Build(TerrainManager* owner, const KQ_TerrainMesh& record, std::int16_t x,
                         std::int16_t y) {
    owner_ = owner;
    // The constructor and Rebuild pass record_ itself, which needs no copy.
    if (&record != &record_) record_ = record;
    x_ = x;
    y_ = y;
    ClearSeams();
    if (!vertices_) {
        if (CQnGraphics* graphics = Graphics())
            vertices_ = graphics->CreateVertexBuffer(kTerrainVertexFvf, kVertexCount, nullptr,
                                                     D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED, 1);
    }
    if (!vertices_) return;  // no geometry: the block is not drawn and its seams stay open

    TerrainBlockData data;
    record_.ToBlockData(data);
    // A sample counts sixteenths of the range, 0 to 15, so the top sample stays below heightMax:
    // with 100 and 260 the step is 10 and sample 15 gives 250.
    const float step = static_cast<float>(data.heightMax - data.heightMin) * kHeightStepFactor;
    const TerrainColourTable& colours = TerrainColours();
    std::array<TerrainVertex, kVertexCount> grid;
    for (int n = 0; n < kVertexCount; ++n) {
        const int row = Row(n), column = Column(n);
        const bool sampled = row < 8 && column < 8;
        const float z = static_cast<float>(data.heightMin) +
                        (sampled ? static_cast<float>(HeightSample(data, row, column)) * step : 0.0f);
        grid[n] = {{kSpacing * static_cast<float>(column), kSize - kSpacing * static_cast<float>(row), z},
                   {0.0f, 0.0f, 1.0f},
                   colours[ColourIndex(data, row, column)],
                   12.5f * static_cast<float>(column),
                   12.5f * static_cast<float>(row),
                   static_cast<float>(column) / 8.0f,
                   static_cast<float>(row) / 8.0f};
    }
    // Only inner vertices have four neighbours in the grid. Those in column 7 and row 7 lean on
    // the provisional heights of column 8 and row 8, so the stitch steps compute them again.
    for (int row = 1; row < 8; ++row) {
        for (int column = 1; column < 8; ++column) {
            const int n = row * kSide + column;
            grid[n].normal = FourNeighbourNormal(grid[n].position, grid[n - 1].position, grid[n - 9].position,
                                                 grid[n + 1].position, grid[n + 9].position);
        }
    }
    // Only the top-left height is final; each stitch step replaces one of the three zeros, and the
    // planes wait for all of them.
    corners_ = {tagQN_4DVECTOR{0.0f, kSize, grid[0].position.z, 1.0f},
                tagQN_4DVECTOR{kSize, kSize, 0.0f, 1.0f}, tagQN_4DVECTOR{0.0f, 0.0f, 0.0f, 1.0f},
                tagQN_4DVECTOR{kSize, 0.0f, 0.0f, 1.0f}};
    if (Locked own{*this}) std::memcpy(&own[0], grid.data(), sizeof grid);
}

// Needs an owner: after ReleaseGeometry it is null, and the rebuilt block would find no neighbours
// to stitch to.
void TerrainBlock::Rebuild() {
    ClearSeams();
    Build(owner_, record_, x_, y_);
}

void TerrainBlock::ReleaseGeometry() {
    if (vertices_) {
        if (CQnGraphics* graphics = Graphics()) graphics->DeleteVertexBuffer(vertices_);
    }
    vertices_ = nullptr;
    owner_ = nullptr;
    ClearSeams();
}

void TerrainBlock::ClearSeams() { rightStitched_ = bottomStitched_ = cornerStitched_ = false; }

TerrainBlock* TerrainBlock::Neighbour(int dx, int dy) const {
    TerrainBlock* block = nullptr;
    if (!owner_ || !owner_->FindTerrainBlockAt(static_cast<std::int16_t>(x_ + dx),
                                               static_cast<std::int16_t>(y_ + dy), block))
        return nullptr;
    return block && block->HasGeometry() ? block : nullptr;
}

void TerrainBlock::StitchRightEdge() {
    if (rightStitched_ || !HasGeometry()) return;
    TerrainBlock* const right = Neighbour(1, 0);
    TerrainBlock* const aboveRight = Neighbour(1, -1);
    // Of the block above only the presence is tested; the vertex over the top corner comes from
    // the one above right.
    if (!right || !Neighbour(0, -1) || !aboveRight) return;
    Locked own{*this}, r{*right}, ar{*aboveRight};
    if (!own || !r || !ar) return;

    // All heights come first because the normals read the vertex below. Row 8 is left out: the
    // height of vertex 80 comes from the block diagonally below.
    for (int i = 0; i < 8; ++i) own[8 + kSide * i].position.z = r[kSide * i].position.z;
    for (int i = 0; i < 7; ++i) {
        const int v = 8 + kSide * i;
        const tagQN_3DVECTOR up = i == 0 ? Moved(ar[63], kSize, kSize) : own[v - 9].position;
        const tagQN_3DVECTOR normal =
            FourNeighbourNormal(own[v].position, own[v - 1].position, up,
                                Moved(r[kSide * i + 1], kSize, 0.0f), own[v + 9].position);
        own[v].normal = normal;
        // r[0] is a corner shared by four blocks; its normal is written by the corner step of the
        // block above this one.
        if (i > 0) r[kSide * i].normal = normal;
        own[v].diffuse = r[kSide * i].diffuse;
    }
    // Column 7 was built against the provisional column 8. Vertex 70 also borders row 8 and waits
    // for the corner step.
    for (int i = 1; i < 7; ++i) {
        const int v = 8 + kSide * i - 1;
        own[v].normal = FourNeighbourNormal(own[v].position, own[v - 1].position, own[v - 9].position,
                                            own[v + 1].position, own[v + 9].position);
    }
    corners_[kTopRight] = Point(own[8].position);
    rightStitched_ = true;
}

void TerrainBlock::StitchBottomEdge() {
    if (bottomStitched_ || !HasGeometry()) return;
    TerrainBlock* const below = Neighbour(0, 1);
    if (!below || !Neighbour(-1, 1) || !Neighbour(-1, 0)) return;
    Locked own{*this}, lo{*below};
    if (!own || !lo) return;

    for (int i = 0; i < 8; ++i) own[72 + i].position.z = lo[i].position.z;
    for (int i = 0; i < 7; ++i) {
        const int v = 72 + i;
        own[v].diffuse = lo[i].diffuse;
        if (i == 0) continue;  // the left neighbour's corner step writes this normal
        const tagQN_3DVECTOR normal =
            FourNeighbourNormal(own[v].position, own[v - 1].position, own[v - 9].position,
                                own[v + 1].position, Moved(lo[kSide + i], 0.0f, -kSize));
        own[v].normal = normal;
        lo[i].normal = normal;
    }
    for (int i = 1; i < 7; ++i) {
        const int v = 72 + i - kSide;
        own[v].normal = FourNeighbourNormal(own[v].position, own[v - 1].position, own[v - 9].position,
                                            own[v + 1].position, own[v + 9].position);
    }
    corners_[kBottomLeft] = Point(own[72].position);
    bottomStitched_ = true;
}

void TerrainBlock::StitchCorner() {
    if (!rightStitched_ || !bottomStitched_ || cornerStitched_ || !HasGeometry()) return;
    TerrainBlock* const right = Neighbour(1, 0);
    TerrainBlock* const below = Neighbour(0, 1);
    TerrainBlock* const belowRight = Neighbour(1, 1);
    if (!right || !below || !belowRight) return;
    Locked own{*this}, r{*right}, lo{*below}, lr{*belowRight};
    if (!own || !r || !lo || !lr) return;

    own[71].position.z = r[63].position.z;
    own[79].position.z = lo[7].position.z;
    own[80].position.z = lr[0].position.z;

    // Each colour sample covers the 2 x 2 vertices right of and below it.
    for (int h = 0; h < kVertexCount; ++h) {
        if (Row(h) % 2 != 0 || Column(h) % 2 != 0 || h == 8) continue;
        // Vertex 20 (row 2, column 2) hands its colour to 21, 30 and 29. The tests keep the writes
        // inside the grid: column 8 has nothing to its right, row 8 nothing below. The colours in
        // column 8 and row 8 are those the edge steps fetched.
        const std::uint32_t colour = own[h].diffuse;
        if (Column(h) != 8) own[h + 1].diffuse = colour;
        if (Column(h) != 8 && h < 71) own[h + 10].diffuse = colour;
        if (h < 72) own[h + 9].diffuse = colour;
    }
    own[8].diffuse = own[17].diffuse = r[0].diffuse;

    const tagQN_3DVECTOR n70 = FourNeighbourNormal(own[70].position, own[69].position, own[61].position,
                                                   own[71].position, own[79].position);
    const tagQN_3DVECTOR n71 = FourNeighbourNormal(own[71].position, own[70].position, own[62].position,
                                                   Moved(r[64], kSize, 0.0f), own[80].position);
    const tagQN_3DVECTOR n79 = FourNeighbourNormal(own[79].position, own[78].position, own[70].position,
                                                   own[80].position, Moved(lo[16], 0.0f, -kSize));
    const tagQN_3DVECTOR n80 = FourNeighbourNormal(own[80].position, own[79].position, own[71].position,
                                                   Moved(lr[1], kSize, -kSize), Moved(lr[9], kSize, -kSize));
    own[70].normal = n70;
    // Vertices 71 and 79 each have a twin in one neighbour, while 80 is the meeting point of four
    // blocks. Writing one normal to every copy keeps the shading continuous across the seams.
    own[71].normal = r[63].normal = n71;
    own[79].normal = lo[7].normal = n79;
    own[80].normal = r[72].normal = lo[8].normal = lr[0].normal = n80;
    own[80].diffuse = lr[0].diffuse;

    corners_[kBottomRight] = Point(own[80].position);
    cornerStitched_ = true;

    const tagQN_3DVECTOR topLeft = Xyz(corners_[kTopLeft]), topRight = Xyz(corners_[kTopRight]);
    const tagQN_3DVECTOR bottomLeft = Xyz(corners_[kBottomLeft]), bottomRight = Xyz(corners_[kBottomRight]);
    // Both products are ordered to point up. They use the corner heights only, so they must follow
    // the three corner updates.
    planeA_ = (bottomLeft - topLeft).Cross(topRight - topLeft).Normalized();
    planeB_ = (topRight - bottomRight).Cross(bottomLeft - bottomRight).Normalized();
}

void TerrainBlock::Stitch() {
    StitchRightEdge();
    StitchBottomEdge();
    StitchCorner();
}

bool TerrainBlock::GetPlaneHeight(float& height, tagQN_3DVECTOR& normal, float x, float y) const {
    if (!rightStitched_ || !bottomStitched_ || !cornerStitched_) return false;
    // The dividing diagonal runs from bottom left (0, 0) to top right (1000, 1000), where x equals
    // y. There is no range check; outside the block the chosen plane simply goes on.
    const tagQN_3DVECTOR& n = y >= x ? planeA_ : planeB_;
    const float nz = n.z == 0.0f ? kTinyPositive : n.z;
    const tagQN_4DVECTOR& bottomLeft = corners_[kBottomLeft];
    // Both triangles contain the bottom-left corner, so it serves as the base point for either
    // plane. With heights 10 at both left corners and 110 at the top right, plane A has n.x / n.z
    // = -0.1, and (500, 600) gives 10 + 0.1 * 500 = 60.
    height = bottomLeft.z - (n.x * (x - bottomLeft.x) + n.y * (y - bottomLeft.y)) / nz;
    normal = n;
    return true;
}
