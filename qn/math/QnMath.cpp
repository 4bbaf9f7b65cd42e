/*
 * Computes the rotations, interpolations and matrix transforms behind the engine's value types.
 * Euler angles become matrices by way of a quaternion, and both transform structs build theirs as
 * translation * rotation * scaling, so a point is scaled first and moved last. QnDecomposeMatrix
 * undoes that product. It and Invert4x4Matrix write their output only on success, while a vector
 * division by zero is reported through the global engine flags.
 */
#include "qn/math/QnMath.h"

#include <cmath>

#include "qn/QnGlobal.h"

tagQN_3DVECTOR tagQN_3DVECTOR::operator/(float s) const {
    // Only an exact zero (of either sign) is caught; a tiny divisor still divides and may overflow
    // to infinity.
    if (s == 0.0f) {
        QN::g_pGlobal->flags |= EngineFlagMathError;
        return *this;
    }
    return {x / s, y / s, z / s};
}

tagQN_4DVECTOR tagQN_4DVECTOR::AxisAngle(const tagQN_QUATERNION& q) {
    const tagQN_QUATERNION n = q.Normalized();
    // Rounding can leave w just outside [-1, 1], where the square root and acos would give NaN.
    const float w = n.w > 1.0f ? 1.0f : (n.w < -1.0f ? -1.0f : n.w);
    const float s = std::sqrt(1.0f - w * w);
    const float angle = 2.0f * std::acos(w);
    // With almost no sine part the axis is undefined, so x stands in. Otherwise (0, 0, 0.7071,
    // 0.7071) gives s = 0.7071, axis z and angle 1.5708.
    if (s < 1e-6f) return {1.0f, 0.0f, 0.0f, angle};
    return {n.x / s, n.y / s, n.z / s, angle};
}

// The product qz * qy * qx multiplied out. Angles (0, 0, pi/2) leave only cx * cy * sz and cx * cy
// * cz, giving (0, 0, 0.7071, 0.7071).
tagQN_QUATERNION tagQN_QUATERNION::FromEuler(const tagQN_3DVECTOR& angles) {
    const float sx = std::sin(angles.x * 0.5f), cx = std::cos(angles.x * 0.5f);
    const float sy = std::sin(angles.y * 0.5f), cy = std::cos(angles.y * 0.5f);
    const float sz = std::sin(angles.z * 0.5f), cz = std::cos(angles.z * 0.5f);
    return {sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

// Expects a unit quaternion, as nothing here normalises it. The clamp keeps asin from returning
// NaN when rounding takes sinY past 1.
tagQN_3DVECTOR tagQN_QUATERNION::ToEuler() const {
    const float sinY = 2.0f * (w * y - z * x);
    return {std::atan2(2.0f * (w * x + y * z), 1.0f - 2.0f * (x * x + y * y)),
            std::asin(sinY > 1.0f ? 1.0f : (sinY < -1.0f ? -1.0f : sinY)),
            std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z))};
}

tagQN_QUATERNION& tagQN_QUATERNION::Vector(const tagQN_3DVECTOR& from, const tagQN_3DVECTOR& to) {
    const tagQN_3DVECTOR a = from.Normalized();
    const tagQN_3DVECTOR b = to.Normalized();
    const float d = a.Dot(b);
    // Near opposition both the cross product and 1 + d vanish, leaving the half-way form nothing
    // to normalise.
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis perpendicular to from.
        tagQN_3DVECTOR axis = a.Cross({1.0f, 0.0f, 0.0f});
        // When from lies along x the first cross product is zero, so y is tried: (1, 0, 0) onto
        // (-1, 0, 0) gives a half turn about z.
        if (axis.Dot(axis) < 1e-6f) axis = a.Cross({0.0f, 1.0f, 0.0f});
        axis = axis.Normalized();
        *this = {axis.x, axis.y, axis.z, 0.0f};
        return *this;
    }
    // For x onto y, c = (0, 0, 1) and d = 0, so (0, 0, 1, 1) normalises to a quarter turn about z.
    // A zero input vector gives the identity.
    const tagQN_3DVECTOR c = a.Cross(b);
    // The half-way form: (a x b, 1 + a . b), normalised.
    *this = tagQN_QUATERNION{c.x, c.y, c.z, 1.0f + d}.Normalized();
    return *this;
}

tagQN_QUATERNION& tagQN_QUATERNION::Slerp(const tagQN_QUATERNION& target, float t, float) {
    tagQN_QUATERNION to = target;
    float cosAngle = Dot(target);
    // q and -q are the same rotation; negating the target picks the shorter arc.
    if (cosAngle < 0.0f) {
        cosAngle = -cosAngle;
        to = {-to.x, -to.y, -to.z, -to.w};
    }
    // Below about 0.03 radians sin(angle) nears zero and the weights lose precision, while Lerp is
    // practically the same curve.
    if (cosAngle > 0.9995f) return Lerp(*this, to, t);
    const float angle = std::acos(cosAngle);
    const float s = std::sin(angle);
    const float a = std::sin((1.0f - t) * angle) / s;
    const float b = std::sin(t * angle) / s;
    *this =
        tagQN_QUATERNION{x * a + to.x * b, y * a + to.y * b, z * a + to.z * b, w * a + to.w * b}.Normalized();
    return *this;
}

tagQN_4DMATRIX tagQN_4DMATRIX::operator*(const tagQN_4DMATRIX& b) const {
    tagQN_4DMATRIX r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j] + m[i][3] * b.m[3][j];
        }
    }
    return r;
}

// Treats p as having a fourth component of 1 and ignores the matrix's fourth row, so there is no
// perspective divide.
tagQN_3DVECTOR tagQN_4DMATRIX::TransformPoint(const tagQN_3DVECTOR& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

tagQN_4DMATRIX tagQN_4DMATRIX::Transposed() const {
    tagQN_4DMATRIX r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    }
    return r;
}

tagQN_4DMATRIX tagQN_4DMATRIX::Translation(const tagQN_3DVECTOR& t) {
    // Default construction gives the identity, so only the cells that differ are set, here and in
    // the builders below.
    tagQN_4DMATRIX r;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

tagQN_4DMATRIX tagQN_4DMATRIX::Scaling(const tagQN_3DVECTOR& s) {
    tagQN_4DMATRIX r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

// The quaternion must be unit length, or the result is no pure rotation. (0, 0, 0.7071, 0.7071)
// gives m[0][1] = -1 and m[1][0] = 1, turning x onto y.
tagQN_4DMATRIX tagQN_4DMATRIX::Rotation(const tagQN_QUATERNION& q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    tagQN_4DMATRIX r;
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y - w * z);
    r.m[0][2] = 2 * (x * z + w * y);
    r.m[1][0] = 2 * (x * y + w * z);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z - w * x);
    r.m[2][0] = 2 * (x * z - w * y);
    r.m[2][1] = 2 * (y * z + w * x);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
}

tagQN_4DMATRIX tagQN_4DMATRIX::Rotation(const tagQN_3DVECTOR& angles) {
    return Rotation(tagQN_QUATERNION::FromEuler(angles));
}

// Each member is computed from its own counterparts alone, so a or b may be this object.
tagQN_3DQST& tagQN_3DQST::Lerp(const tagQN_3DQST& a, const tagQN_3DQST& b, float w) {
    rotation.Lerp(a.rotation, b.rotation, w);
    scale = a.scale + (b.scale - a.scale) * w;
    translation = a.translation + (b.translation - a.translation) * w;
    return *this;
}

tagQN_4DMATRIX tagQN_3DQST::Matrix() const {
    return tagQN_4DMATRIX::Translation(translation) * tagQN_4DMATRIX::Rotation(rotation) *
           tagQN_4DMATRIX::Scaling(scale);
}

tagQN_4DMATRIX tagQN_3DRST::Matrix() const {
    return tagQN_4DMATRIX::Translation(translation) * tagQN_4DMATRIX::Rotation(angles) *
           tagQN_4DMATRIX::Scaling(scale);
}

// The left half of a is reduced to the identity while the same row steps turn the right half into
// the inverse. Working on a copy lets in and out be the same matrix.
bool Invert4x4Matrix(const tagQN_4DMATRIX& in, tagQN_4DMATRIX& out) {
    // Gauss-Jordan elimination with partial pivoting, in double for stability.
    double a[4][8];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            a[i][j] = in.m[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row) {
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        }
        if (std::fabs(a[pivot][col]) < 1e-12) return false;
        for (int j = 0; j < 8; ++j) std::swap(a[col][j], a[pivot][j]);
        const double scale = 1.0 / a[col][col];
        for (int j = 0; j < 8; ++j) a[col][j] *= scale;
        // Clears the column above the pivot as well as below, so no back substitution is needed.
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            // Copied first, because the loop overwrites a[row][col] with zero on the way.
            const double factor = a[row][col];
            for (int j = 0; j < 8; ++j) a[row][j] -= factor * a[col][j];
        }
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) out.m[i][j] = static_cast<float>(a[i][j + 4]);
    }
    return true;
}

int QnDecomposeMatrix(const tagQN_4DMATRIX& matrix, tagQN_3DRST& out) {
    const auto& m = matrix.m;
    for (const auto& row : m) {
        for (float v : row) {
            if (!std::isfinite(v)) return 0;
        }
    }
    tagQN_3DVECTOR axis[3];
    float scale[3];
    // Scaling is applied on the right, so each column is a rotated axis times its scale, and the
    // column's length recovers it. Shear cannot be expressed and is lost.
    for (int c = 0; c < 3; ++c) {
        axis[c] = {m[0][c], m[1][c], m[2][c]};
        scale[c] = axis[c].Length();
        if (scale[c] < 1e-8f) return 0;
        axis[c] = axis[c] * (1.0f / scale[c]);
    }
    // A left-handed set of axes is no rotation; flipping x makes it one. A matrix mirrored in y,
    // diag(1, -1, 1), comes back as scale (-1, 1, 1) with z = pi, which rebuilds the same matrix.
    if (axis[0].Cross(axis[1]).Dot(axis[2]) < 0.0f) {
        scale[0] = -scale[0];
        axis[0] = -axis[0];
    }
    // R = Rz * Ry * Rx: r20 = -sin y, r21 = cos y sin x, r22 = cos y cos x, r00 = cos z cos y, r10 = sin z
    // cos y. z is taken relative to the x found (cos x r11 - sin x r12 = cos z, sin x r02 - cos x r01 =
    // sin z), so close to +-90 degrees of y, where x alone is poorly defined, the rotation stays exact.
    const float cosY = std::hypot(axis[0].x, axis[0].y);
    tagQN_3DVECTOR angles;
    // cosY is never negative, which keeps y within +-90 degrees.
    angles.y = std::atan2(-axis[0].z, cosY);
    // At +-90 degrees of y only x + z (or x - z) is defined; then x is 0 and z takes all of it.
    angles.x = std::hypot(axis[1].z, axis[2].z) > 1e-6f ? std::atan2(axis[1].z, axis[2].z) : 0.0f;
    const float sinX = std::sin(angles.x), cosX = std::cos(angles.x);
    angles.z = std::atan2(sinX * axis[2].x - cosX * axis[1].x, cosX * axis[1].y - sinX * axis[2].y);
    out.angles = angles;
    out.scale = {scale[0], scale[1], scale[2]};
    out.translation = {m[0][3], m[1][3], m[2][3]};
    return 1;
}
