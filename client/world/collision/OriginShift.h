#pragma once

#include "qn/math/QnMath.h"

// The step of the world origin when the own player has left the local kilometre cell [0, 1000): the new
// origin and the shift every local position takes. The shift always moves by the whole cell left, also
// when the origin is held back (to the ground map, or within 2500 km of the world's centre), so the world
// positions then move back by the difference. An origin that would pass the 32-bit range stays at its end.
struct OriginStep {
    bool moved = false;
    tagQN_L3DVECTOR origin;
    tagQN_3DVECTOR shift;
};

// Ground areas test x and y only; an own player on a machine of kind 3 is not held to the ground map.
OriginStep GroundOriginStep(const tagQN_3DVECTOR& position, const tagQN_L3DVECTOR& origin, bool unclamped);
OriginStep SpaceOriginStep(const tagQN_3DVECTOR& position, const tagQN_L3DVECTOR& origin);
