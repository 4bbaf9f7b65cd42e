#pragma once

#include <array>
#include <cstdint>

#include "client/protocol/TerrainClusterBattleRecords.h"
#include "qn/formats/DeviceValues.h"
#include "qn/math/QnMath.h"

class TerrainManager;
struct tagQN_VERTEXBUFFER;

// One vertex of a block's grid: position, normal, colour, the detail texture's coordinates (repeating 100
// times across the block) and the base texture's (0 to 1 across it).
struct TerrainVertex {
    tagQN_3DVECTOR position;
    tagQN_3DVECTOR normal;
    std::uint32_t diffuse;
    float detailU, detailV;
    float baseU, baseV;
};
static_assert(sizeof(TerrainVertex) == 44);
inline constexpr std::uint32_t kTerrainVertexFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX2;
static_assert(kTerrainVertexFvf == 0x252);

// A loaded terrain block: its record turned into a 9 x 9 grid of vertices in a vertex buffer of its own,
// 125 units apart. x runs from 0 at the left edge to 1000 at the right, y from 1000 on row 0 (the top) to 0
// on row 8; block (x + 1, y) lies to the right, block (x, y + 1) below. The record has no samples for
// column 8 and row 8: the stitch steps take them, with the seam normals and the colours, from the
// neighbours once those are resident, so that neighbouring blocks meet. When all three seams are done
// the block answers heights from the two triangles of its corner points.
//
// A block whose vertex buffer cannot be made has no geometry: it is not drawn, its stitch steps (and
// those of its neighbours that need it) leave their seams open, and it answers no heights.
class TerrainBlock {
  public:
    static constexpr int kSide = 9;
    static constexpr int kVertexCount = kSide * kSide;
    static constexpr float kSize = 1000.0f;
    static constexpr float kSpacing = 125.0f;

    // Copies the record and builds.
    TerrainBlock(TerrainManager* owner, const KQ_TerrainMesh& record, std::int16_t x, std::int16_t y);
    virtual ~TerrainBlock();
    TerrainBlock(const TerrainBlock&) = delete;
    TerrainBlock& operator=(const TerrainBlock&) = delete;

    // Takes owner, record and place, opens the seams and fills the grid again (making the vertex buffer
    // when there is none). A pooled block is built this way for another place.
    void Build(TerrainManager* owner, const KQ_TerrainMesh& record, std::int16_t x, std::int16_t y);
    // Build from the block's own record and place (after the colour table changed).
    void Rebuild();
    // Frees the vertex buffer, forgets the owner and opens the seams.
    void ReleaseGeometry();

    // The seam steps. Each does nothing when its seam is done, or when a neighbour it needs is not
    // resident or has no geometry; it is tried again on the next walk.
    void StitchRightEdge();
    void StitchBottomEdge();
    // Only after both edges.
    void StitchCorner();
    // The three steps in that order.
    void Stitch();
    // Opens the three seams, so they are stitched again (against a neighbour that arrived).
    void ClearSeams();

    // The height and surface normal at block-local (x, y) from the triangle under it; false (outputs
    // untouched) until all three seams are done.
    bool GetPlaneHeight(float& height, tagQN_3DVECTOR& normal, float x, float y) const;

    bool HasGeometry() const { return vertices_ != nullptr; }
    tagQN_VERTEXBUFFER* VertexBuffer() const { return vertices_; }
    TerrainManager* Owner() const { return owner_; }
    const KQ_TerrainMesh& Record() const { return record_; }
    std::int16_t X() const { return x_; }
    std::int16_t Y() const { return y_; }
    bool RightEdgeStitched() const { return rightStitched_; }
    bool BottomEdgeStitched() const { return bottomStitched_; }
    bool CornerStitched() const { return cornerStitched_; }

    enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };
    // (x, y, z, 1); the heights but the top-left one come from the stitch steps.
    const tagQN_4DVECTOR& CornerPoint(Corner corner) const { return corners_[corner]; }
    // Triangle top-left, top-right, bottom-left (y >= x); triangle bottom-right, top-right, bottom-left.
    const tagQN_3DVECTOR& PlaneA() const { return planeA_; }
    const tagQN_3DVECTOR& PlaneB() const { return planeB_; }

  private:
    class Locked;

    KQ_TerrainMesh record_;
    tagQN_VERTEXBUFFER* vertices_ = nullptr;
    TerrainManager* owner_ = nullptr;
    std::int16_t x_ = 0;
    std::int16_t y_ = 0;
    bool rightStitched_ = false;
    bool bottomStitched_ = false;
    bool cornerStitched_ = false;
    std::array<tagQN_4DVECTOR, 4> corners_{};
    tagQN_3DVECTOR planeA_;
    tagQN_3DVECTOR planeB_;

    // The neighbour at (x + dx, y + dy) when it is resident and has geometry, else null.
    TerrainBlock* Neighbour(int dx, int dy) const;
};
