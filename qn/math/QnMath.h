#pragma once

#include <emmintrin.h>

#include <bit>
#include <cmath>
#include <cstdint>

// The engine's value types. z is up; matrices are row-major and act on column vectors, translation in
// the fourth column (x' = m[0][0] x + m[0][1] y + m[0][2] z + m[0][3]).
//
// Rotation from Euler angles (x, y, z) in radians is q = qz * qy * qx (Hamilton products, half angles):
// x is applied first. The server uses the same convention, so the formulas must not change.

// The per-frame routines call these and the quaternion operations below for every object, so they are
// defined here where the compiler can inline them (the product and the interpolation are forced inline:
// left to itself the compiler calls them out of line from the player routines).
inline float fsqrt(float value) { return std::sqrt(value); }
// 1 / sqrt(value); 0 answers 0 so callers normalising a zero vector get a zero vector.
inline float frsqrt(float value) { return value > 0.0f ? 1.0f / std::sqrt(value) : 0.0f; }

struct tagQN_2DVECTOR {
    float x = 0.0f;
    float y = 0.0f;
};

struct tagQN_FX2DVECTOR {
    int16_t x = 0;
    int16_t y = 0;
};

// (x, y, width, height), for sprite source rectangles and viewports.
struct tagQN_RECT {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct tagQN_FXRECT {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct tagQN_3DVECTOR {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    tagQN_3DVECTOR operator+(const tagQN_3DVECTOR& o) const { return {x + o.x, y + o.y, z + o.z}; }
    tagQN_3DVECTOR operator-(const tagQN_3DVECTOR& o) const { return {x - o.x, y - o.y, z - o.z}; }
    tagQN_3DVECTOR operator-() const { return {-x, -y, -z}; }
    tagQN_3DVECTOR operator*(float s) const { return {x * s, y * s, z * s}; }
    // Division by 0 raises the engine's maths error flag and leaves the vector unscaled.
    tagQN_3DVECTOR operator/(float s) const;
    tagQN_3DVECTOR& operator+=(const tagQN_3DVECTOR& o) { return *this = *this + o; }
    tagQN_3DVECTOR& operator-=(const tagQN_3DVECTOR& o) { return *this = *this - o; }
    tagQN_3DVECTOR& operator*=(float s) { return *this = *this * s; }
    tagQN_3DVECTOR& operator/=(float s) { return *this = *this / s; }
    bool operator==(const tagQN_3DVECTOR&) const = default;

    float Dot(const tagQN_3DVECTOR& o) const { return x * o.x + y * o.y + z * o.z; }
    tagQN_3DVECTOR Cross(const tagQN_3DVECTOR& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    float Length() const { return fsqrt(Dot(*this)); }
    // The unit vector; a zero vector stays zero.
    tagQN_3DVECTOR Normalized() const { return *this * frsqrt(Dot(*this)); }
};

// Kilometre coordinates; conversions to and from the float vector truncate.
struct tagQN_L3DVECTOR {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    static tagQN_L3DVECTOR From(const tagQN_3DVECTOR& v) {
        return {static_cast<int32_t>(v.x), static_cast<int32_t>(v.y), static_cast<int32_t>(v.z)};
    }
    tagQN_3DVECTOR ToFloat() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    bool operator==(const tagQN_L3DVECTOR&) const = default;
};

struct tagQN_QUATERNION;

// Four floats (x, y, z, w) in one of the processor's vector registers.
namespace qn_lanes {
// The sign bits of the lanes to negate.
inline __m128 Minus(bool x, bool y, bool z, bool w) {
    const auto bit = [](bool on) { return on ? INT32_MIN : 0; };
    return _mm_castsi128_ps(_mm_set_epi32(bit(w), bit(z), bit(y), bit(x)));
}
// Lane `lane` of a times the lanes of b in the order `order` (an _MM_SHUFFLE), negated where minus says.
template <int lane, int order>
inline __m128 Column(__m128 a, __m128 b, __m128 minus) {
    const __m128 scalar = _mm_shuffle_ps(a, a, _MM_SHUFFLE(lane, lane, lane, lane));
    return _mm_xor_ps(_mm_mul_ps(scalar, _mm_shuffle_ps(b, b, order)), minus);
}
}  // namespace qn_lanes

// Built from a quaternion it is axis (x, y, z) and angle in radians (w).
struct tagQN_4DVECTOR {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static tagQN_4DVECTOR AxisAngle(const tagQN_QUATERNION& q);
};

struct tagQN_QUATERNION {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static tagQN_QUATERNION FromEuler(const tagQN_3DVECTOR& angles);
    // The inverse of FromEuler within the principal ranges (x, z in (-pi, pi], y in [-pi/2, pi/2]).
    tagQN_3DVECTOR ToEuler() const;

    // Hamilton product: (a * b) applies b first, then a:
    //   x = w bx + x bw + y bz - z by    y = w by - x bz + y bw + z bx
    //   z = w bz + x by - y bx + z bw    w = w bw - x bx - y by - z bz
    // The four components are worked out side by side, a column of terms at a time with each term's sign
    // set on its product, and the columns added in the order written: the result is the formula's to the
    // last bit, but for a NaN, which may come out with the other sign.
    [[gnu::always_inline]] tagQN_QUATERNION operator*(const tagQN_QUATERNION& b) const {
        using namespace qn_lanes;
        const __m128 a = std::bit_cast<__m128>(*this), v = std::bit_cast<__m128>(b);
        __m128 r = Column<3, _MM_SHUFFLE(3, 2, 1, 0)>(a, v, Minus(false, false, false, false));
        r = _mm_add_ps(r, Column<0, _MM_SHUFFLE(0, 1, 2, 3)>(a, v, Minus(false, true, false, true)));
        r = _mm_add_ps(r, Column<1, _MM_SHUFFLE(1, 0, 3, 2)>(a, v, Minus(false, false, true, true)));
        r = _mm_add_ps(r, Column<2, _MM_SHUFFLE(2, 3, 0, 1)>(a, v, Minus(true, false, false, true)));
        return std::bit_cast<tagQN_QUATERNION>(r);
    }
    tagQN_QUATERNION Conjugate() const { return {-x, -y, -z, w}; }
    tagQN_QUATERNION Normalized() const {
        const float r = frsqrt(Dot(*this));
        if (r == 0.0f) return {};
        return {x * r, y * r, z * r, w * r};
    }
    float Dot(const tagQN_QUATERNION& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    // q v q*.
    tagQN_3DVECTOR Rotate(const tagQN_3DVECTOR& v) const {
        const tagQN_QUATERNION p = *this * tagQN_QUATERNION{v.x, v.y, v.z, 0.0f} * Conjugate();
        return {p.x, p.y, p.z};
    }
    bool operator==(const tagQN_QUATERNION&) const = default;

    // This := the shortest rotation turning direction from onto direction to (they need not be unit);
    // opposite directions give a half turn about an axis perpendicular to from.
    tagQN_QUATERNION& Vector(const tagQN_3DVECTOR& from, const tagQN_3DVECTOR& to);
    // This := from at t = 0, to at t = 1: component-wise interpolation, then normalisation. No sign flip
    // (callers negate themselves) and t is not clamped.
    [[gnu::always_inline]] tagQN_QUATERNION& Lerp(const tagQN_QUATERNION& from, const tagQN_QUATERNION& to,
                                                  float t) {
        *this = tagQN_QUATERNION{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                                 from.z + (to.z - from.z) * t, from.w + (to.w - from.w) * t}
                    .Normalized();
        return *this;
    }
    tagQN_QUATERNION& Lerp(const tagQN_QUATERNION& target, float t) { return Lerp(*this, target, t); }
    // This := spherical interpolation from this toward target along the shorter arc. The third argument is
    // accepted for the callers' sake and has no effect.
    tagQN_QUATERNION& Slerp(const tagQN_QUATERNION& target, float t, float unused = 1.0f);
};

struct tagQN_4DMATRIX {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    tagQN_4DMATRIX operator*(const tagQN_4DMATRIX& b) const;
    tagQN_3DVECTOR TransformPoint(const tagQN_3DVECTOR& p) const;
    tagQN_4DMATRIX Transposed() const;

    static tagQN_4DMATRIX Translation(const tagQN_3DVECTOR& t);
    static tagQN_4DMATRIX Scaling(const tagQN_3DVECTOR& s);
    static tagQN_4DMATRIX Rotation(const tagQN_QUATERNION& q);
    // Rz * Ry * Rx of an angle vector: the same rotation as tagQN_QUATERNION::FromEuler.
    static tagQN_4DMATRIX Rotation(const tagQN_3DVECTOR& angles);
};

// Rotation, scale and translation, in that order; the default is the identity transform.
struct tagQN_3DQST {
    tagQN_QUATERNION rotation;
    tagQN_3DVECTOR scale{1.0f, 1.0f, 1.0f};
    tagQN_3DVECTOR translation;

    // This := rotation by quaternion Lerp, scale and translation linearly, a at w = 0 and b at w = 1.
    tagQN_3DQST& Lerp(const tagQN_3DQST& a, const tagQN_3DQST& b, float w);
    // T * R * S.
    tagQN_4DMATRIX Matrix() const;
};

// Euler angles (radians), scale and translation: what a matrix decomposes into.
struct tagQN_3DRST {
    tagQN_3DVECTOR angles;
    tagQN_3DVECTOR scale{1.0f, 1.0f, 1.0f};
    tagQN_3DVECTOR translation;

    tagQN_4DMATRIX Matrix() const;
};

struct tagQN_3DSPHERE {
    tagQN_3DVECTOR centre;
    float radius = 0.0f;
};

struct tagQN_3DLINE {
    tagQN_3DVECTOR start;
    tagQN_3DVECTOR end;
    float radius = 0.0f;
};

// Points p on the plane satisfy normal . p + d = 0.
struct tagQN_3DPLANE {
    tagQN_3DVECTOR normal;
    float d = 0.0f;
};

struct tagQN_3DBOUNDVOLUME {
    tagQN_3DVECTOR centre;
    tagQN_3DVECTOR boxMin;
    tagQN_3DVECTOR boxMax;
};

// General inverse; false (out untouched) for a singular matrix.
bool Invert4x4Matrix(const tagQN_4DMATRIX& in, tagQN_4DMATRIX& out);

// Splits M = T * Rz * Ry * Rx * S into angles, scale and translation (a mirrored matrix gets a negative x
// scale). Answers 0 (out untouched) when an axis has a zero scale or a value is not finite.
int QnDecomposeMatrix(const tagQN_4DMATRIX& matrix, tagQN_3DRST& out);
