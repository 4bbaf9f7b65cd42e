/*
 * Answers height and moving-sphere queries against a fixed set of triangles, with z as the upright
 * axis. The constructor sorts the triangles into a grid over x and y, which the const queries then
 * only read. A query goes into model space through Placement, gathers candidates with
 * ForTriangles, and has its result turned back into world space. CollideGridMap joins the two
 * sphere tests: Resolve pushes a sphere out of what it overlaps, using Deepest, and FirstOnPath
 * finds the first meeting along a move.
 */
#include "qn/collision/QnCollisionMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Vec = tagQN_3DVECTOR;

// This is the cosine of 45 degrees, so a slope up to about that steep still counts as a floor.
constexpr float kUpright = 0.7071f;  // normals with |z| at least this are floors or ceilings
// Deepest ignores overlaps up to this depth, and CollideGridMap stops a move this far short of its
// contact, so a sphere left touching a surface is not taken as overlapping it. It is in model
// units.
constexpr float kBackOff = 1e-4f;

// The point of triangle abc nearest to p.
Vec ClosestOnTriangle(const Vec& p, const Vec& a, const Vec& b, const Vec& c) {
    const Vec ab = b - a, ac = c - a, ap = p - a;
    const float d1 = ab.Dot(ap), d2 = ac.Dot(ap);
    // The dot products tell which region p lies in: a corner, an edge or the face. Corners and
    // edges are ruled out first, because the face formula at the end holds only for points above
    // the inside.
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec bp = p - b;
    const float d3 = ab.Dot(bp), d4 = ac.Dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // The divisor d1 - d3 equals the squared length of ab. With a at 0, b at (4, 0, 0), c at (0,
    // 4, 0) and p at (1, -2, 0), d1 is 4 and d3 is -12, so the point lies 4/16 of the way along,
    // at (1, 0, 0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec cp = p - c;
    const float d5 = ab.Dot(cp), d6 = ac.Dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // The sum is the squared length of ab cross ac; it is not zero because the constructor drops
    // triangles without area.
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// The smallest root of a t^2 + b t + c = 0 in [0, limit].
bool SmallestRoot(float a, float b, float c, float limit, float& root) {
    // For a corner this means a sphere that does not move; for an edge, a move parallel to it,
    // which the corner tests cover.
    if (std::fabs(a) < 1e-12f) return false;
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f) return false;
    const float s = std::sqrt(discriminant);
    float r1 = (-b - s) / (2.0f * a), r2 = (-b + s) / (2.0f * a);
    // The edge equation has a negative a, which reverses the roots: a = -1, b = 4, c = -3 gives r1
    // = 3 and r2 = 1 before the swap.
    if (r1 > r2) std::swap(r1, r2);
    if (r1 >= 0.0f && r1 <= limit) {
        root = r1;
        return true;
    }
    // Reached with a valid r2 when r1 is negative, so the start is already within the radius and
    // r2 is the time of leaving. FirstOnPath turns such a root away with its into test.
    if (r2 >= 0.0f && r2 <= limit) {
        root = r2;
        return true;
    }
    return false;
}

// The corners must run in the order that gave the normal. The small negative tolerance lets a
// point on an edge shared by two triangles count for both, so rounding opens no gap between them.
bool InsideTriangle(const Vec& p, const Vec& a, const Vec& b, const Vec& c, const Vec& normal) {
    return (b - a).Cross(p - a).Dot(normal) >= -1e-6f && (c - b).Cross(p - b).Dot(normal) >= -1e-6f &&
           (a - c).Cross(p - c).Dot(normal) >= -1e-6f;
}

// The world's matrix split into what turns model points into world points and back.
struct Placement {
    tagQN_4DMATRIX world;
    tagQN_4DMATRIX inverse;
    float scale = 1.0f;

    explicit Placement(const tagQN_4DMATRIX& m) : world(m) {
        if (!Invert4x4Matrix(m, inverse)) inverse = tagQN_4DMATRIX{};
        // The length of the first column is the world size of one model unit along x. It stands
        // for all three axes, so the matrix is expected to scale them evenly.
        scale = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0] + m.m[2][0] * m.m[2][0]);
        if (scale <= 0.0f) scale = 1.0f;
    }
    Vec ToModel(const Vec& p) const { return inverse.TransformPoint(p); }
    Vec ToWorld(const Vec& p) const { return world.TransformPoint(p); }
    // Leaves out the translation, which must not turn a direction, and normalizes to take the
    // scale out again.
    Vec NormalToWorld(const Vec& n) const {
        return Vec{world.m[0][0] * n.x + world.m[0][1] * n.y + world.m[0][2] * n.z,
                   world.m[1][0] * n.x + world.m[1][1] * n.y + world.m[1][2] * n.z,
                   world.m[2][0] * n.x + world.m[2][1] * n.y + world.m[2][2] * n.z}
            .Normalized();
    }
    // The distance term is worked out anew from a point on the plane, since the model's own would
    // lack the matrix's translation and scale.
    tagQN_3DPLANE PlaneToWorld(const Vec& normal, const Vec& point) const {
        const Vec n = NormalToWorld(normal);
        return {n, -n.Dot(ToWorld(point))};
    }
};

}  // namespace

// Fills the grid in two passes over the triangles: the first counts the entries of each cell, the
// second writes triangle indices into one shared array. A triangle is entered in each cell its
// bounding box touches. With cellsPerSide 0 the side is the square root of the triangle count, so
// 10000 triangles get 100 by 100 cells.
tagQNF_COLLISIONMAP::tagQNF_COLLISIONMAP(std::span<const QnCollisionTriangle> triangles,
                                         uint32_t cellsPerSide) {
    float maxX = -std::numeric_limits<float>::max(), maxY = maxX;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    for (const QnCollisionTriangle& t : triangles) {
        const auto& c = t.corners;
        Triangle tri{{c[0], c[1], c[2]}, {c[3], c[4], c[5]}, {c[6], c[7], c[8]}, {}, 0.0f, {}, {}};
        const Vec n = (tri.b - tri.a).Cross(tri.c - tri.a);
        if (n.Dot(n) <= 1e-20f) continue;  // no area: nothing to meet
        tri.normal = n.Normalized();
        tri.d = -tri.normal.Dot(tri.a);
        tri.low = {std::min({tri.a.x, tri.b.x, tri.c.x}), std::min({tri.a.y, tri.b.y, tri.c.y}),
                   std::min({tri.a.z, tri.b.z, tri.c.z})};
        tri.high = {std::max({tri.a.x, tri.b.x, tri.c.x}), std::max({tri.a.y, tri.b.y, tri.c.y}),
                    std::max({tri.a.z, tri.b.z, tri.c.z})};
        minX = std::min(minX, tri.low.x), minY = std::min(minY, tri.low.y);
        maxX = std::max(maxX, tri.high.x), maxY = std::max(maxY, tri.high.y);
        triangles_.push_back(tri);
    }
    if (triangles_.empty()) {
        cellStart_ = {0, 0};
        return;
    }
    minX_ = minX;
    minY_ = minY;
    const uint32_t side = cellsPerSide
                              ? cellsPerSide
                              : std::clamp<uint32_t>(uint32_t(std::sqrt(double(triangles_.size()))), 1, 1024);
    columns_ = rows_ = side;
    // The lower bound keeps the cell size above zero when all triangles share one x or y, as a
    // single straight wall does; Cell divides by it.
    cellWidth_ = std::max((double(maxX) - minX_) / columns_, 1e-3);
    cellHeight_ = std::max((double(maxY) - minY_) / rows_, 1e-3);
    // The far border falls one past the last cell: with 5 columns of width 2 from 0, x = 10 gives
    // 5, which is clamped to 4.
    auto column = [this](float x) {
        return uint32_t(std::clamp<int64_t>(Cell(x, minX_, cellWidth_), 0, columns_ - 1));
    };
    auto row = [this](float y) {
        return uint32_t(std::clamp<int64_t>(Cell(y, minY_, cellHeight_), 0, rows_ - 1));
    };
    std::vector<uint32_t> counts(size_t{columns_} * rows_ + 1, 0);
    for (const Triangle& t : triangles_) {
        for (uint32_t r = row(t.low.y); r <= row(t.high.y); ++r) {
            for (uint32_t c = column(t.low.x); c <= column(t.high.x); ++c) ++counts[size_t{r} * columns_ + c];
        }
    }
    cellStart_.assign(counts.size(), 0);
    // Running sums turn counts into start positions: counts 2, 0, 3 give starts 0, 2, 2, 5. Cell k
    // owns the entries from start k up to start k + 1, hence the one extra element.
    for (size_t k = 1; k < counts.size(); ++k) cellStart_[k] = cellStart_[k - 1] + counts[k - 1];
    cellTriangles_.resize(cellStart_.back());
    // A copy to advance while writing, since cellStart_ must keep the starts. The loops below must
    // cover the same cells as the counting loops, or entries would run into the next cell.
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t i = 0; i < triangles_.size(); ++i) {
        const Triangle& t = triangles_[i];
        for (uint32_t r = row(t.low.y); r <= row(t.high.y); ++r) {
            for (uint32_t c = column(t.low.x); c <= column(t.high.x); ++c)
                cellTriangles_[fill[size_t{r} * columns_ + c]++] = i;
        }
    }
}

// Null means the bytes were not accepted. If none of the triangles read has an area, the map is
// still made and its queries find nothing.
std::unique_ptr<tagQNF_COLLISIONMAP> tagQNF_COLLISIONMAP::FromFile(std::span<const uint8_t> bytes) {
    const auto triangles = ReadCollisionMapFile(bytes);
    if (!triangles) return nullptr;
    return std::make_unique<tagQNF_COLLISIONMAP>(*triangles);
}

int64_t tagQNF_COLLISIONMAP::Cell(float value, double origin, double size) {
    // In double, and kept to a range that converts, so no coordinate (huge or not a number) overflows.
    const double cell = std::floor((double(value) - origin) / size);
    // Not a number gives -1, like a value before the origin. ForTriangles then ends its range at
    // -1 and visits nothing.
    if (std::isnan(cell)) return -1;
    return int64_t(std::clamp(cell, -1.0, 1e9));
}

// Visits once each triangle that shares a cell with the box, which needs x0 <= x1 and y0 <= y1.
// Cells are coarser than the box, so the visitor must make its own exact test, and the order says
// nothing about distance.
template <typename Visit>
void tagQNF_COLLISIONMAP::ForTriangles(float x0, float y0, float x1, float y1, Visit visit) const {
    if (triangles_.empty()) return;
    auto column = [this](float x) { return Cell(x, minX_, cellWidth_); };
    auto row = [this](float y) { return Cell(y, minY_, cellHeight_); };
    const int64_t c0 = std::max<int64_t>(column(x0), 0), c1 = std::min<int64_t>(column(x1), columns_ - 1);
    const int64_t r0 = std::max<int64_t>(row(y0), 0), r1 = std::min<int64_t>(row(y1), rows_ - 1);
    for (int64_t r = r0; r <= r1; ++r) {
        for (int64_t c = c0; c <= c1; ++c) {
            const size_t cell = size_t(r) * columns_ + size_t(c);
            for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const Triangle& t = triangles_[cellTriangles_[k]];
                // A triangle in several cells is visited in the first of them the query covers.
                const int64_t first =
                    std::max<int64_t>(std::clamp<int64_t>(column(t.low.x), 0, columns_ - 1), c0);
                // A triangle over columns 2 to 5, with a query over 4 to 7, has its first column
                // at 4 and is skipped in column 5. The clamps match those of the constructor.
                const int64_t top = std::max<int64_t>(std::clamp<int64_t>(row(t.low.y), 0, rows_ - 1), r0);
                if (first == c && top == r) visit(t);
            }
        }
    }
}

// Finds the highest upward-facing surface at or below the point along the model's z. On 0, out and
// plane are left as they were.
int tagQNF_COLLISIONMAP::HeightUpward(const tagQN_3DVECTOR& point, tagQN_3DVECTOR& out,
                                      const tagQN_4DMATRIX& world, tagQN_3DPLANE& plane, int) const {
    const Placement placement(world);
    const Vec q = placement.ToModel(point);
    const Triangle* best = nullptr;
    float bestZ = -std::numeric_limits<float>::max();
    ForTriangles(q.x, q.y, q.x, q.y, [&](const Triangle& t) {
        // Leaves out walls and undersides, and keeps the division by normal.z below valid.
        if (t.normal.z <= 0.0f) return;
        const float z = (-t.d - t.normal.x * q.x - t.normal.y * q.y) / t.normal.z;
        // The small allowance keeps a surface the point rests on when rounding puts it slightly
        // above. This cheap test comes before the costlier inside test.
        if (z > q.z + 1e-4f || z <= bestZ) return;
        if (!InsideTriangle({q.x, q.y, z}, t.a, t.b, t.c, t.normal)) return;
        bestZ = z;
        best = &t;
    });
    if (!best) return 0;
    const Vec hit{q.x, q.y, bestZ};
    out = placement.ToWorld(hit);
    plane = placement.PlaneToWorld(best->normal, hit);
    return 1;
}

tagQNF_COLLISIONMAP::Contact tagQNF_COLLISIONMAP::Deepest(const tagQN_3DVECTOR& centre, float radius) const {
    Contact deepest;
    ForTriangles(
        centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, [&](const Triangle& t) {
            const Vec q = ClosestOnTriangle(centre, t.a, t.b, t.c);
            const Vec away = centre - q;
            const float distance = std::sqrt(away.Dot(away));
            const float depth = radius - distance;
            if (depth <= kBackOff || (deepest.found && depth <= deepest.depth)) return;
            // At the surface itself the face's side the centre is on gives the way out.
            const Vec normal = distance > 1e-6f ? away * (1.0f / distance)
                                                : (t.normal.Dot(centre) + t.d >= 0.0f ? t.normal : -t.normal);
            deepest = {depth, q, normal, true};
        });
    return deepest;
}

// Sweeps the sphere from start to end and returns the earliest contact. Its depth field holds the
// time of the meeting, from 0 at start to 1 at end, not a distance.
tagQNF_COLLISIONMAP::Contact tagQNF_COLLISIONMAP::FirstOnPath(const tagQN_3DVECTOR& start,
                                                              const tagQN_3DVECTOR& end, float radius) const {
    const Vec v = end - start;
    Contact first;
    float limit = 1.0f;
    const float x0 = std::min(start.x, end.x) - radius, x1 = std::max(start.x, end.x) + radius;
    const float y0 = std::min(start.y, end.y) - radius, y1 = std::max(start.y, end.y) + radius;
    ForTriangles(x0, y0, x1, y1, [&](const Triangle& t) {
        float hitTime = limit;
        Vec hitPoint;
        bool hit = false;
        // The face, from the side the sphere starts on.
        const float ds = t.normal.Dot(start) + t.d, de = t.normal.Dot(end) + t.d;
        const float side = ds >= 0.0f ? 1.0f : -1.0f;
        // Only a sphere that starts at least a radius away from the plane and ends nearer can meet
        // the face here; overlaps at the start are for Resolve.
        if (side * ds >= radius && side * de < radius && ds != de) {
            // With radius 1, a start 5 above the plane and an end 1 below, the time is (5 - 1) /
            // (5 + 1), about 0.667, when the centre is 1 above it.
            const float time = (side * ds - radius) / (side * ds - side * de);
            const Vec touch = start + v * time - t.normal * (side * radius);
            if (time <= hitTime && InsideTriangle(touch, t.a, t.b, t.c, t.normal)) {
                hitTime = time, hitPoint = touch, hit = true;
            }
        }
        // The sphere cannot reach an edge or corner before it reaches the plane, so a face hit
        // already is this triangle's earliest.
        if (!hit) {
            // The corners, then the edges.
            const float a = v.Dot(v);
            // Only a meeting the sphere moves into counts (not one it grazes, rolling past at a radius).
            auto into = [&](float time, const Vec& p) { return v.Dot(start + v * time - p) < -1e-6f * a; };
            for (const Vec* corner : {&t.a, &t.b, &t.c}) {
                const Vec toStart = start - *corner;
                float time = 0.0f;
                if (SmallestRoot(a, 2.0f * v.Dot(toStart), toStart.Dot(toStart) - radius * radius, hitTime,
                                 time) &&
                    into(time, *corner)) {
                    hitTime = time, hitPoint = *corner, hit = true;
                }
            }
            const Vec* ends[3][2] = {{&t.a, &t.b}, {&t.b, &t.c}, {&t.c, &t.a}};
            for (const auto& edge : ends) {
                const Vec e = *edge[1] - *edge[0], base = *edge[0] - start;
                const float ee = e.Dot(e), ev = e.Dot(v), eb = e.Dot(base);
                float time = 0.0f;
                // Solves for the time when the centre is a radius away from the endless line
                // through the edge. The equation is multiplied by ee to avoid a division, and its
                // sign is turned round.
                if (SmallestRoot(ee * -a + ev * ev, ee * (2.0f * v.Dot(base)) - 2.0f * ev * eb,
                                 ee * (radius * radius - base.Dot(base)) + eb * eb, hitTime, time)) {
                    // The place of the meeting along the edge, 0 at its first end and 1 at its
                    // second. Beyond these the line is met outside the edge, and the corner test
                    // decides.
                    const float f = (ev * time - eb) / ee;
                    if (f >= 0.0f && f <= 1.0f && into(time, *edge[0] + e * f)) {
                        hitTime = time, hitPoint = *edge[0] + e * f, hit = true;
                    }
                }
            }
        }
        if (!hit) return;
        // Later triangles must be met no later than this, which leaves the earliest contact in
        // first.
        limit = hitTime;
        const Vec centre = start + v * hitTime;
        first = {hitTime, hitPoint, (centre - hitPoint).Normalized(), true};
    });
    return first;
}

// Moves the centre out of the triangles it overlaps and returns 0, with normal and point
// untouched, when there are none. The first and deepest contact sets the flags, normal and point;
// later passes only move the centre, in the direction those flags chose.
uint32_t tagQNF_COLLISIONMAP::Resolve(tagQN_3DVECTOR& centre, float radius, tagQN_3DVECTOR& normal,
                                      tagQN_3DVECTOR& point) const {
    uint32_t bits = 0;
    // Leaving one triangle can push the sphere into another, so the search is repeated, with four
    // passes as the limit.
    for (int pass = 0; pass < 4; ++pass) {
        const Contact contact = Deepest(centre, radius);
        if (!contact.found) break;
        if (bits == 0) {
            normal = contact.normal;
            point = contact.point;
            bits = 1 | (std::fabs(contact.normal.z) >= kUpright ? kQnCollideVertical : kQnCollideHorizontal);
        }
        if (bits & kQnCollideVertical) {
            // Up or down until the contact point lies a radius away, x and y kept.
            const float dx = centre.x - contact.point.x, dy = centre.y - contact.point.y;
            // With radius 5 and a contact point 3 to the side, the centre goes 4 above it. The max
            // guards the root against rounding below zero.
            const float rise = std::sqrt(std::max(0.0f, radius * radius - dx * dx - dy * dy));
            centre.z = contact.point.z + (contact.normal.z >= 0.0f ? rise : -rise);
        } else {
            const Vec across = Vec{contact.normal.x, contact.normal.y, 0.0f}.Normalized();
            const float along = contact.normal.Dot(across);
            // A sideways step clears only its share along the normal: depth 0.3 with along 0.6
            // needs a step of 0.5. A contact with no sideways part moves nothing.
            if (along > 1e-6f) centre += across * (contact.depth / along);
        }
    }
    return bits;
}

// Returns 0 with out and plane untouched when nothing is met, otherwise 1 combined with flags for
// the kind of contact. Mode 0 tests the end position alone; other modes test the whole move.
uint32_t tagQNF_COLLISIONMAP::CollideGridMap(const tagQN_3DVECTOR& start, const tagQN_3DVECTOR& end, float,
                                             float radius, float, tagQN_3DVECTOR& out,
                                             const tagQN_4DMATRIX& world, tagQN_3DPLANE& plane,
                                             int mode) const {
    const Placement placement(world);
    // The search runs in model units: a radius of 1 under a scale of 2 becomes 0.5.
    const float r = radius / placement.scale;
    const Vec s = placement.ToModel(start), e = placement.ToModel(end);
    Vec normal, point;
    if (mode == 0) {
        Vec centre = e;
        const uint32_t bits = Resolve(centre, r, normal, point);
        if (!bits) return 0;
        out = placement.ToWorld(centre);
        plane = placement.PlaneToWorld(normal, point);
        return bits;
    }
    // Touching already at the start: the start is pushed out and the path begins again there.
    Vec centre = s;
    // This must come before the sweep, whose face test passes over planes the sphere is already
    // within a radius of.
    if (const uint32_t bits = Resolve(centre, r, normal, point)) {
        out = placement.ToWorld(centre);
        plane = placement.PlaneToWorld(normal, point);
        return bits | kQnCollideAtStart;
    }
    const Contact contact = FirstOnPath(s, e, r);
    if (!contact.found) return 0;
    const Vec v = e - s;
    const float length = std::sqrt(v.Dot(v));
    // The depth is a time here, so the back-off distance is divided by the path's length: 1e-4 on
    // a path of 10 is 1e-5. The max keeps the sphere from being put behind its start.
    const Vec touch = s + v * std::max(0.0f, contact.depth - (length > 0.0f ? kBackOff / length : 0.0f));
    Vec corrected;
    uint32_t bits = 1;
    if (std::fabs(contact.normal.z) >= kUpright) {
        // A floor or ceiling: the end's x and y at the height the sphere meets the surface.
        corrected = {e.x, e.y, touch.z};
        Vec rest = corrected;
        Vec restNormal, restPoint;
        // At the end's x and y the ground may be higher than at the touch, as on a rising slope,
        // so the sphere is lifted out. A sideways result is not used, which keeps the end's x and
        // y.
        if (Resolve(rest, r, restNormal, restPoint) & kQnCollideVertical) corrected = rest;
        bits |= kQnCollideVertical;
    } else {
        // A wall: the motion into it is taken away, the end height kept.
        const Vec across = Vec{contact.normal.x, contact.normal.y, 0.0f}.Normalized();
        // Negative when the end lies beyond the touch, into the wall. With a normal along +x,
        // touch x at 2 and end x at -1, it is -3 and the corrected x is 2, while the end's y
        // stays, so the sphere slides along.
        const float into = (e - touch).Dot(across);
        corrected = into < 0.0f ? e - across * into : e;
        bits |= kQnCollideHorizontal;
    }
    out = placement.ToWorld(corrected);
    plane = placement.PlaneToWorld(contact.normal, contact.point);
    return bits;
}
