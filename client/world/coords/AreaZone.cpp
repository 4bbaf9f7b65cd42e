/*
 * Finds which zone of a nested tree a position is in, moving at most one level per call. Locate
 * tests the zone's own stay volume first and then its children's entry volumes, both on the offset
 * from the scaled centre that Relative returns. Keeping the two volumes apart lets a zone hold a
 * position that it would not let in.
 */
#include "client/world/coords/AreaZone.h"

namespace {

// Strictly inside the scaled extents on every axis.
bool Between(const tagQN_3DVECTOR& minimum, const tagQN_3DVECTOR& value, const tagQN_3DVECTOR& maximum,
             float factor) {
    return factor * minimum.x < value.x && value.x < factor * maximum.x && factor * minimum.y < value.y &&
           value.y < factor * maximum.y && factor * minimum.z < value.z && value.z < factor * maximum.z;
}

float LengthSquared(const tagQN_3DVECTOR& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

AreaZone* AreaZone::Locate(const tagQN_3DVECTOR& position) {
    if (!Stays(position)) return parent;
    for (AreaZone* child : children) {
        if (child->Contains(position)) return child;
    }
    return this;
}

tagQN_3DVECTOR AreaZone::Relative(const tagQN_3DVECTOR& position) const {
    return {position.x - scale * centre.x, position.y - scale * centre.y, position.z - scale * centre.z};
}

bool BoxAreaZone::Contains(const tagQN_3DVECTOR& position) const {
    return Between(entryMinimum, Relative(position), entryMaximum, kHundredths);
}

bool BoxAreaZone::Stays(const tagQN_3DVECTOR& position) const {
    return Between(stayMinimum, Relative(position), stayMaximum, kHundredths);
}

bool SphereAreaZone::Contains(const tagQN_3DVECTOR& position) const {
    // Squares are compared, so no root is needed. An entryRadius of 0 gives 0 > distance, which is
    // false even at the centre.
    const float radius = kHundredths * static_cast<float>(entryRadius);
    return radius * radius > LengthSquared(Relative(position));
}

bool SphereAreaZone::Stays(const tagQN_3DVECTOR& position) const {
    // Without this test a far position would leave the zone, and Locate on a zone without a parent
    // would return null.
    if (stayRadius == kUnbounded) return true;
    const float radius = kHundredths * static_cast<float>(stayRadius);
    return radius * radius > LengthSquared(Relative(position));
}
