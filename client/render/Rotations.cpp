/*
 * Rotates vectors by quaternions, either given directly or taken from a transform.
 */
#include "client/render/Rotations.h"

tagQN_3DVECTOR& RotateByQuaternion(tagQN_3DVECTOR& v, float x, float y, float z, float w) {
    const tagQN_QUATERNION q{x, y, z, w};
    // The vector enters with w = 0; a quaternion of length 2 would also scale it by 4.
    const tagQN_QUATERNION p = q * tagQN_QUATERNION{v.x, v.y, v.z, 0.0f} * q.Conjugate();
    v = {p.x, p.y, p.z};
    return v;
}

tagQN_3DVECTOR& RotateByQstRotation(const tagQN_3DVECTOR& in, tagQN_3DVECTOR& out,
                                    const tagQN_3DQST& transform) {
    const tagQN_QUATERNION& q = transform.rotation;
    out = in;
    return RotateByQuaternion(out, q.x, q.y, q.z, q.w);
}
