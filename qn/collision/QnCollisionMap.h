#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "qn/formats/CollisionMapFile.h"
#include "qn/math/QnMath.h"

// Collision-map result bits.
constexpr uint32_t kQnCollideContact = 0xF;
constexpr uint32_t kQnCollideHorizontal = 0x10;  // the correction keeps the end height (a wall)
constexpr uint32_t kQnCollideAtStart = 0x20;     // the sphere touched already at the start
constexpr uint32_t kQnCollideVertical = 0x100;   // the correction keeps the end x and y (floor or ceiling)

// A collision map: triangles in model space (z up) on a uniform grid of the map's x-y extent, placed in
// the world by the matrix each query is given (rotation, translation and a uniform scale). Triangles
// collide from both sides; a contact whose normal leans more than 45 degrees from upright is a wall.
class tagQNF_COLLISIONMAP {
  public:
    // cellsPerSide 0 chooses about one triangle a cell; 1 makes one cell of every triangle.
    explicit tagQNF_COLLISIONMAP(std::span<const QnCollisionTriangle> triangles, uint32_t cellsPerSide = 0);
    // Null when the file cannot be read.
    static std::unique_ptr<tagQNF_COLLISIONMAP> FromFile(std::span<const uint8_t> bytes);

    size_t TriangleCount() const { return triangles_.size(); }

    // The highest upward-facing surface at or below the point: non-zero on a hit, with the point on it and
    // its plane (normal first) in the world.
    int HeightUpward(const tagQN_3DVECTOR& point, tagQN_3DVECTOR& out, const tagQN_4DMATRIX& world,
                     tagQN_3DPLANE& plane, int reserved) const;
    // A sphere of the radius along start to end (mode 1 slides it along the first surface it meets; mode 0
    // resolves a sphere at rest at the end). Result bits as above; on a contact out is the corrected end
    // and plane the contact's. The path radii are kept for the callers and do not widen the sphere.
    uint32_t CollideGridMap(const tagQN_3DVECTOR& start, const tagQN_3DVECTOR& end, float pathRadius,
                            float radius, float pathRadius2, tagQN_3DVECTOR& out, const tagQN_4DMATRIX& world,
                            tagQN_3DPLANE& plane, int mode) const;

  private:
    struct Triangle {
        tagQN_3DVECTOR a, b, c;
        tagQN_3DVECTOR normal;  // unit, counter-clockwise front
        float d;                // normal . p + d = 0 on the plane
        tagQN_3DVECTOR low, high;
    };
    struct Contact {
        float depth = 0.0f;  // penetration (resting) or time (sweeping)
        tagQN_3DVECTOR point;
        tagQN_3DVECTOR normal;
        bool found = false;
    };
    template <typename Visit>
    void ForTriangles(float x0, float y0, float x1, float y1, Visit visit) const;
    Contact Deepest(const tagQN_3DVECTOR& centre, float radius) const;
    Contact FirstOnPath(const tagQN_3DVECTOR& start, const tagQN_3DVECTOR& end, float radius) const;
    // Pushes a sphere at rest out of the surfaces it enters: vertically for a floor or ceiling, horizontally
    // for a wall. Answers the bits, 0 when it touched nothing.
    uint32_t Resolve(tagQN_3DVECTOR& centre, float radius, tagQN_3DVECTOR& normal,
                     tagQN_3DVECTOR& point) const;

    // The cell a coordinate falls in along one axis; -1 before the first, and for a value that is not a
    // number.
    static int64_t Cell(float value, double origin, double size);

    std::vector<Triangle> triangles_;
    double minX_ = 0.0, minY_ = 0.0, cellWidth_ = 1.0, cellHeight_ = 1.0;
    uint32_t columns_ = 1, rows_ = 1;
    // Triangles by cell: cell k holds cellTriangles_[cellStart_[k] .. cellStart_[k + 1]).
    std::vector<uint32_t> cellStart_;
    std::vector<uint32_t> cellTriangles_;
};
