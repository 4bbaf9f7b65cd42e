/*
 * Wraps the 4x4 product and inverts affine matrices through cofactors; a matrix that is not affine
 * or has a zero determinant comes back unchanged.
 */
#include "client/world/terrain/MatrixProduct.h"

tagQN_4DMATRIX& MultiplyMatrix4(const tagQN_4DMATRIX& a, tagQN_4DMATRIX& out, const tagQN_4DMATRIX& b) {
    out = a * b;
    return out;
}

tagQN_4DMATRIX ShadowAffineInverse(const tagQN_4DMATRIX& v) {
    const auto& m = v.m;
    // The shorter inverse holds only for a bottom row of 0, 0, 0, 1, which is tested exactly.
    if (m[3][0] != 0.0f || m[3][1] != 0.0f || m[3][2] != 0.0f || m[3][3] != 1.0f) return v;
    const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const float determinant = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    if (determinant == 0.0f) return v;
    const float f = 1.0f / determinant;
    tagQN_4DMATRIX r;
    r.m[0][0] = c00 * f;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * f;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * f;
    r.m[1][0] = c01 * f;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * f;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * f;
    r.m[2][0] = c02 * f;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * f;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * f;
    // The inverse translation is -(R * t), with R the inverted 3x3 part, so the nine entries above
    // must be filled first; a pure shift by 5 gives -5.
    for (int i = 0; i < 3; ++i)
        r.m[i][3] = -(r.m[i][0] * m[0][3] + r.m[i][1] * m[1][3] + r.m[i][2] * m[2][3]);
    return r;
}
