#pragma once

#include "qn/math/QnMath.h"

// v := q v q* for the quaternion (x, y, z, w), taken as it is (not normalised); returns v.
tagQN_3DVECTOR& RotateByQuaternion(tagQN_3DVECTOR& v, float x, float y, float z, float w);
// out := in rotated by the transform's rotation (its scale and translation play no part); returns out.
tagQN_3DVECTOR& RotateByQstRotation(const tagQN_3DVECTOR& in, tagQN_3DVECTOR& out,
                                    const tagQN_3DQST& transform);
