#pragma once

#include "qn/math/QnMath.h"

// The sphere tests that keep the own player apart from the others.

// Moves the moving sphere's centre away from the fixed one by 1.5 times the overlap (along +y when the
// centres coincide), so the push overshoots the touching position by half the overlap.
void PushSphereOut(const tagQN_3DSPHERE& fixed, tagQN_3DSPHERE& moving);
// The segment's end moves to the foot of the perpendicular from the sphere's centre onto the segment's
// line; a segment of no length keeps its start as its end.
void ClipSegmentAtClosestApproach(const tagQN_3DSPHERE& sphere, tagQN_3DLINE& segment);
// True when a sphere of the segment's radius travelling along the segment touches the sphere.
bool SegmentTouchesSphere(const tagQN_3DLINE& segment, const tagQN_3DSPHERE& sphere);
