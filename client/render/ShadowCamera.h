#pragma once

#include "qn/math/QnMath.h"

// The light camera of the shadow pass: it looks along its local +Y with its local +Z up. Matrices are
// for column vectors (the view's translation in the last column).
class ShadowCamera {
  public:
    ShadowCamera(const tagQN_3DVECTOR& position, const tagQN_3DVECTOR& target, float roll, float scale);
    virtual ~ShadowCamera() = default;

    void LookAt(const tagQN_3DVECTOR& target);
    void SetDirection(const tagQN_3DVECTOR& direction);
    // Turns the camera about its forward axis.
    void Roll(float angle);
    tagQN_3DVECTOR Up() const;
    tagQN_3DVECTOR Forward() const;
    void GetViewMatrix(tagQN_4DMATRIX& out) const;
    static void GetOrthographicProjection(tagQN_4DMATRIX& out, float width, float height, float nearPlane,
                                          float farPlane);

    tagQN_3DVECTOR position;
    float scale = 1.0f;
    tagQN_QUATERNION orientation;
};
