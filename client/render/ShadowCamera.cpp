/*
 * Derives the shadow pass's view and orthographic projection from a position, a scale and an
 * orientation quaternion. Aiming sets the orientation and rolling refines it; the matrices are
 * computed on request.
 */
#include "client/render/ShadowCamera.h"

#include <cmath>

namespace {
constexpr tagQN_3DVECTOR kForwardAxis{0, 1, 0};
constexpr tagQN_3DVECTOR kUpAxis{0, 0, 1};
}  // namespace

ShadowCamera::ShadowCamera(const tagQN_3DVECTOR& eye, const tagQN_3DVECTOR& target, float roll,
                           float viewScale)
    : position(eye), scale(viewScale) {
    // Aiming replaces the whole orientation, so the roll must come second or it would be lost.
    LookAt(target);
    Roll(roll);
}

void ShadowCamera::LookAt(const tagQN_3DVECTOR& target) { SetDirection((target - position).Normalized()); }

void ShadowCamera::SetDirection(const tagQN_3DVECTOR& direction) {
    orientation = tagQN_QUATERNION().Vector(kForwardAxis, direction).Normalized();
}

void ShadowCamera::Roll(float angle) {
    const float half = angle * 0.5f;
    const tagQN_QUATERNION aboutForward{kForwardAxis.x * std::sin(half), kForwardAxis.y * std::sin(half),
                                        kForwardAxis.z * std::sin(half), std::cos(half)};
    // Multiplying on the right rolls in the camera's own frame, so Forward stays unchanged.
    orientation = orientation * aboutForward;
}

tagQN_3DVECTOR ShadowCamera::Up() const { return orientation.Rotate(kUpAxis); }

tagQN_3DVECTOR ShadowCamera::Forward() const { return orientation.Rotate(kForwardAxis).Normalized(); }

void ShadowCamera::GetViewMatrix(tagQN_4DMATRIX& out) const {
    // View z points backwards, so what lies ahead has negative z.
    const tagQN_3DVECTOR z = Forward() * -1.0f;
    const tagQN_3DVECTOR x = Up().Cross(z).Normalized();
    const tagQN_3DVECTOR y = z.Cross(x);
    const tagQN_3DVECTOR rows[3] = {x, y, z};
    out = tagQN_4DMATRIX{};
    for (int i = 0; i < 3; ++i) {
        out.m[i][0] = rows[i].x * scale;
        out.m[i][1] = rows[i].y * scale;
        out.m[i][2] = rows[i].z * scale;
        out.m[i][3] = -rows[i].Dot(position) * scale;
    }
}

void ShadowCamera::GetOrthographicProjection(tagQN_4DMATRIX& out, float width, float height, float nearPlane,
                                             float farPlane) {
    out = tagQN_4DMATRIX{};
    out.m[0][0] = 2.0f / width;
    out.m[1][1] = 2.0f / height;
    // Maps depth to 0..1: with near 1 and far 11 both terms are -0.1, so z = -1 gives 0 and z =
    // -11 gives 1.
    out.m[2][2] = 1.0f / (nearPlane - farPlane);
    out.m[2][3] = nearPlane / (nearPlane - farPlane);
    out.m[3][3] = 1.0f;
}
