/*
 * Sphere and segment geometry that works on squared lengths and takes a root only for a direction
 * or a depth. No state is kept: the push and the clip change their second argument, the touch test
 * only answers.
 */
#include "client/world/collision/PlayerSpheres.h"

namespace {

float LengthSq(const tagQN_3DVECTOR& v) { return v.Dot(v); }

}  // namespace

void PushSphereOut(const tagQN_3DSPHERE& fixed, tagQN_3DSPHERE& moving) {
    const tagQN_3DVECTOR apart = moving.centre - fixed.centre;
    const float distanceSq = LengthSq(apart);
    const tagQN_3DVECTOR direction =
        distanceSq == 0.0f ? tagQN_3DVECTOR{0.0f, 1.0f, 0.0f} : apart * frsqrt(distanceSq);
    // Callers need an overlap first: with centres 5 apart and radii summing to 3 the depth is -2,
    // which draws the moving sphere 3 closer.
    const float depth = fixed.radius + moving.radius - fsqrt(distanceSq);
    moving.centre = moving.centre + direction * (depth * 1.5f);
}

void ClipSegmentAtClosestApproach(const tagQN_3DSPHERE& sphere, tagQN_3DLINE& segment) {
    const tagQN_3DVECTOR path = segment.end - segment.start;
    const float lengthSq = LengthSq(path);
    // Without a direction there is no line to clip along.
    if (lengthSq == 0.0f) {
        segment.end = segment.start;
        return;
    }
    const tagQN_3DVECTOR unit = path * frsqrt(lengthSq);
    // The projection is not limited to the segment, so a centre behind the start puts the end
    // behind it too.
    segment.end = segment.start + unit * unit.Dot(sphere.centre - segment.start);
}

bool SegmentTouchesSphere(const tagQN_3DLINE& segment, const tagQN_3DSPHERE& sphere) {
    const float reach = sphere.radius + segment.radius;
    const float reachSq = reach * reach;
    if (LengthSq(segment.start - sphere.centre) <= reachSq ||
        LengthSq(segment.end - sphere.centre) <= reachSq)
        return true;
    const tagQN_3DVECTOR path = segment.end - segment.start;
    const float lengthSq = LengthSq(path);
    if (lengthSq == 0.0f) return false;
    const float t = (sphere.centre - segment.start).Dot(path) / lengthSq;
    // Outside 0 to 1 the nearest point is an end, and both ends were tested above.
    if (t < 0.0f || t > 1.0f) return false;
    return LengthSq(segment.start + path * t - sphere.centre) <= reachSq;
}
