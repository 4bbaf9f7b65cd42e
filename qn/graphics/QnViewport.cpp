/*
 * Builds a camera's matrices and frustum planes and answers where points and boxes fall on the
 * target. The setters store their values and end in UpdateViewFrustum, which derives P, inverseV
 * and the six planes. Convert3DtoScreen and GetScreenConvex then multiply P and V, while
 * CullBoundVolume reads the planes. A field of view, scale or clip distance written directly has
 * no effect on them until UpdateViewFrustum runs.
 */
#include "qn/graphics/QnViewport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "qn/QnGlobal.h"

namespace {

tagQN_4DVECTOR Transform(const tagQN_4DMATRIX& m, const tagQN_3DVECTOR& p) {
    auto row = [&](int r) { return m.m[r][0] * p.x + m.m[r][1] * p.y + m.m[r][2] * p.z + m.m[r][3]; };
    return {row(0), row(1), row(2), row(3)};
}

std::array<tagQN_3DVECTOR, 8> Corners(const tagQN_3DBOUNDVOLUME& volume) {
    std::array<tagQN_3DVECTOR, 8> corners;
    // The bits of the index choose the side: 1 for x, 2 for y, 4 for z, so corner 5 is (max, min,
    // max). GetScreenConvex relies on this, as indices one bit apart share an edge.
    for (int i = 0; i < 8; ++i) {
        corners[i] = {(i & 1) ? volume.boxMax.x : volume.boxMin.x,
                      (i & 2) ? volume.boxMax.y : volume.boxMin.y,
                      (i & 4) ? volume.boxMax.z : volume.boxMin.z};
    }
    return corners;
}

float Cross(const tagQN_2DVECTOR& o, const tagQN_2DVECTOR& a, const tagQN_2DVECTOR& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise hull (in y-down pixels: clockwise on screen) by the monotone chain.
std::vector<tagQN_2DVECTOR> Hull(std::vector<tagQN_2DVECTOR> points) {
    std::sort(points.begin(), points.end(),
              [](const auto& a, const auto& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<tagQN_2DVECTOR> hull(2 * points.size());
    size_t k = 0;
    for (const auto& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The way back starts at the last point but one; lower keeps the pops from eating into the
    // chain already finished.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The way back ends by adding the first point again, so the last entry is dropped.
    hull.resize(k - 1);
    return hull;
}

// The polygon's part on the inner side of one edge of the rectangle (Sutherland-Hodgman).
std::vector<tagQN_2DVECTOR> ClipEdge(const std::vector<tagQN_2DVECTOR>& polygon, int axis, float limit,
                                     bool below) {
    std::vector<tagQN_2DVECTOR> out;
    auto value = [axis](const tagQN_2DVECTOR& p) { return axis == 0 ? p.x : p.y; };
    auto inside = [&](const tagQN_2DVECTOR& p) { return below ? value(p) <= limit : value(p) >= limit; };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const tagQN_2DVECTOR& a = polygon[i];
        const tagQN_2DVECTOR& b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            // The two ends lie on different sides of the limit, so the divisor is not 0. With a at
            // 4, b at 16 and the limit at 10, t is 6 / 12 = 0.5.
            const float t = (limit - value(a)) / (value(b) - value(a));
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

float Area(const std::vector<tagQN_2DVECTOR>& polygon) {
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const auto& a = polygon[i];
        const auto& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    // The sign depends on the winding, hence the absolute value: a 2 x 3 rectangle sums to 12 or
    // -12 and gives 6.
    return std::fabs(twice) * 0.5f;
}

// A point is inside when -w <= x <= w in clip space, so the last row plus or minus the axis row
// gives a plane that is 0 or more inside. Scaling the normal to length 1 makes the result a
// distance; a zero normal is left as it is.
tagQN_3DPLANE Plane(const tagQN_4DMATRIX& m, int row, float sign) {
    tagQN_3DPLANE plane{
        {m.m[3][0] + sign * m.m[row][0], m.m[3][1] + sign * m.m[row][1], m.m[3][2] + sign * m.m[row][2]},
        m.m[3][3] + sign * m.m[row][3]};
    const float length = std::sqrt(plane.normal.Dot(plane.normal));
    if (length > 0.0f) {
        plane.normal = plane.normal * (1.0f / length);
        plane.d /= length;
    }
    return plane;
}

}  // namespace

tagQN_FXRECT tagQN_VIEWPORT::Rect() const {
    if (!followsScreen) return rect;
    const tagQN_GLOBAL* block = QN::g_pGlobal;
    return {0, 0, static_cast<int32_t>(block ? block->backBufferWidth : 0),
            static_cast<int32_t>(block ? block->backBufferHeight : 0)};
}

float tagQN_VIEWPORT::Aspect() const {
    if (aspect > 0.0f) return aspect;
    const tagQN_FXRECT r = Rect();
    // A rectangle without a size counts as square, which keeps the division away from 0.
    return r.width > 0 && r.height > 0 ? float(r.width) / float(r.height) : 1.0f;
}

void tagQN_VIEWPORT::SetScale(float s) {
    scale = s;
    UpdateViewFrustum();
}

void tagQN_VIEWPORT::SetPerspectiveRH(float fieldOfView, float nearPlane, float farPlane) {
    fov = fieldOfView;
    nearClip = nearPlane;
    farClip = farPlane;
    UpdateViewFrustum();
}

void tagQN_VIEWPORT::SetViewRH(const tagQN_3DVECTOR& eyePosition, const tagQN_3DVECTOR& lookAt,
                               const tagQN_3DVECTOR& upward) {
    eye = eyePosition;
    target = lookAt;
    up = upward;
    // The camera looks along its negative z axis, so the third axis runs from the target to the
    // eye. The upward vector must not be parallel to it, or the cross product below is zero.
    const tagQN_3DVECTOR back = (eye - target).Normalized();
    const tagQN_3DVECTOR right = up.Cross(back).Normalized();
    const tagQN_3DVECTOR trueUp = back.Cross(right);
    const tagQN_3DVECTOR axes[3] = {right, trueUp, back};
    for (int r = 0; r < 3; ++r) {
        V.m[r][0] = axes[r].x;
        V.m[r][1] = axes[r].y;
        V.m[r][2] = axes[r].z;
        // Moves the eye to the origin of view space.
        V.m[r][3] = -axes[r].Dot(eye);
    }
    V.m[3][0] = V.m[3][1] = V.m[3][2] = 0.0f;
    V.m[3][3] = 1.0f;
    direction = -back;
    UpdateViewFrustum();
}

void tagQN_VIEWPORT::SetAspect(float width, float height) {
    aspect = height != 0.0f ? width / height : 0.0f;
    UpdateViewFrustum();
}

void tagQN_VIEWPORT::SetRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    rect = {x, y, width, height};
    followsScreen = false;
    UpdateViewFrustum();
}

void tagQN_VIEWPORT::UpdateViewFrustum(float farFraction) {
    // With a field of view of 90 degrees the tangent is 1, so yScale equals scale.
    const float yScale = scale / std::tan(fov * 0.5f);
    const float depth = nearClip - farClip;
    P = tagQN_4DMATRIX{};
    P.m[0][0] = yScale / Aspect();
    P.m[1][1] = yScale;
    // Depth becomes 0 at the near plane and 1 at the far one. With near 1 and far 101 both terms
    // are -1.01: z = -1 gives 0, and z = -101 gives 101, which divided by w = 101 is 1.
    P.m[2][2] = depth != 0.0f ? farClip / depth : 0.0f;
    P.m[2][3] = depth != 0.0f ? nearClip * farClip / depth : 0.0f;
    P.m[3][2] = -1.0f;
    P.m[3][3] = 0.0f;
    if (!Invert4x4Matrix(V, inverseV)) inverseV = tagQN_4DMATRIX{};

    const tagQN_4DMATRIX clip = P * V;
    frustum[0] = Plane(clip, 0, 1.0f);
    frustum[1] = Plane(clip, 0, -1.0f);
    frustum[2] = Plane(clip, 1, 1.0f);
    frustum[3] = Plane(clip, 1, -1.0f);
    // The near and far planes come from the eye and direction, not from P. A farFraction of 0.5
    // with farClip 1000 thus culls beyond 500 while the depth range still runs to 1000.
    frustum[4] = {direction, -direction.Dot(eye) - nearClip};
    frustum[5] = {-direction, direction.Dot(eye) + farClip * farFraction};
}

tagQN_VIEWPORT::ScreenPoint tagQN_VIEWPORT::Convert3DtoScreen(const tagQN_3DVECTOR& point) const {
    const tagQN_4DVECTOR clip = Transform(P * V, point);
    ScreenPoint out;
    out.w = clip.w;
    if (clip.w == 0.0f) return out;
    const tagQN_FXRECT r = Rect();
    // Clip -1..1 maps to the rectangle, with y turned over because pixel rows run downwards. In an
    // 800 x 600 rectangle at (0, 0), 0.5 in both gives (600, 150).
    out.x = float(r.x) + (clip.x / clip.w + 1.0f) * 0.5f * float(r.width);
    out.y = float(r.y) + (1.0f - clip.y / clip.w) * 0.5f * float(r.height);
    out.depth = clip.z / clip.w;
    out.onScreen = clip.w > 0.0f && out.x >= float(r.x) && out.x <= float(r.x + r.width) &&
                   out.y >= float(r.y) && out.y <= float(r.y + r.height) && out.depth >= 0.0f &&
                   out.depth <= 1.0f;
    return out;
}

int tagQN_VIEWPORT::CullBoundVolume(const tagQN_3DBOUNDVOLUME& volume, tagQN_3DVECTOR* centre, float* radius,
                                    tagQN_3DVECTOR* corners) const {
    const std::array<tagQN_3DVECTOR, 8> points = Corners(volume);
    if (centre) *centre = (volume.boxMin + volume.boxMax) * 0.5f;
    if (radius)
        *radius = std::sqrt((volume.boxMax - volume.boxMin).Dot(volume.boxMax - volume.boxMin)) * 0.5f;
    if (corners) std::copy(points.begin(), points.end(), corners);
    // A box is rejected only when all eight corners lie behind the same plane, so one near a
    // corner of the frustum can be kept though no part of it is inside.
    for (const tagQN_3DPLANE& plane : frustum) {
        const bool allOutside = std::all_of(points.begin(), points.end(), [&](const auto& p) {
            return plane.normal.Dot(p) + plane.d < 0.0f;
        });
        if (allOutside) return 0;
    }
    return 1;
}

float tagQN_VIEWPORT::GetScreenConvex(const tagQN_4DMATRIX& world, const tagQN_3DBOUNDVOLUME& volume,
                                      tagQN_2DVECTOR* points, uint32_t callMode, uint32_t* count) const {
    if (count) *count = 0;
    const tagQN_4DMATRIX clip = P * V * world;
    const std::array<tagQN_3DVECTOR, 8> corners = Corners(volume);
    std::array<tagQN_4DVECTOR, 8> projected;
    for (int i = 0; i < 8; ++i) projected[i] = Transform(clip, corners[i]);

    // Corners in front of the eye, and where the box's edges cross the near plane (clip z = 0).
    const tagQN_FXRECT r = Rect();
    std::vector<tagQN_2DVECTOR> screen;
    auto add = [&](const tagQN_4DVECTOR& c) {
        screen.push_back({float(r.x) + (c.x / c.w + 1.0f) * 0.5f * float(r.width),
                          float(r.y) + (1.0f - c.y / c.w) * 0.5f * float(r.height)});
    };
    for (const auto& c : projected) {
        if (c.z >= 0.0f && c.w > 0.0f) add(c);
    }
    for (int a = 0; a < 8; ++a) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Taking an edge only from its end with the bit clear visits each of the twelve edges
            // once.
            if (a & bit) continue;
            const tagQN_4DVECTOR& p = projected[a];
            const tagQN_4DVECTOR& q = projected[a | bit];
            if ((p.z >= 0.0f) == (q.z >= 0.0f)) continue;
            // The ends have different signs, so the divisor is not 0: z of 3 and -1 gives t =
            // 0.75.
            const float t = p.z / (p.z - q.z);
            const tagQN_4DVECTOR cut{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, 0.0f,
                                     p.w + (q.w - p.w) * t};
            if (cut.w > 0.0f) add(cut);
        }
    }
    std::vector<tagQN_2DVECTOR> outline = Hull(std::move(screen));
    if ((callMode | mode) & 2) {
        outline = ClipEdge(outline, 0, float(r.x), false);
        outline = ClipEdge(outline, 0, float(r.x + r.width), true);
        outline = ClipEdge(outline, 1, float(r.y), false);
        outline = ClipEdge(outline, 1, float(r.y + r.height), true);
    }
    if (outline.size() < 3) return 0.0f;
    // The caller's array needs room for up to 32 points; the area is that of the points kept.
    outline.resize(std::min<size_t>(outline.size(), 32));
    if (points) std::copy(outline.begin(), outline.end(), points);
    if (count) *count = static_cast<uint32_t>(outline.size());
    return Area(outline);
}
