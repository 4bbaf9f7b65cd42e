#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "qn/math/QnMath.h"

// A camera: where it looks from, how it projects, and the part of the target it draws into. Matrices are
// the engine's column-vector form and right-handed; projected depth runs from 0 at the near plane to 1 at
// the far one. The rectangle is (x, y, width, height) in pixels of the target; a viewport that follows the
// screen takes the back buffer's whole size whenever it is asked.
struct tagQN_VIEWPORT {
    std::u16string name;
    bool followsScreen = false;
    tagQN_FXRECT rect;

    tagQN_4DMATRIX P;
    tagQN_4DMATRIX V;
    tagQN_4DMATRIX inverseV;
    tagQN_3DVECTOR eye;
    tagQN_3DVECTOR direction{0.0f, 0.0f, 1.0f};
    tagQN_3DVECTOR target{0.0f, 0.0f, 1.0f};
    tagQN_3DVECTOR up{0.0f, 0.0f, 1.0f};
    float fov = 0.785398f;
    float nearClip = 1.0f;
    float farClip = 1000.0f;
    // The zoom SetScale gives: 2 doubles the size of what is drawn.
    float scale = 1.0f;
    // Width over height; 0 takes the rectangle's.
    float aspect = 0.0f;
    // Bit 1 (the callers' 2): GetScreenConvex keeps its outline inside the rectangle.
    uint32_t mode = 0;
    // Planes facing inwards: left, right, bottom, top, near, far.
    std::array<tagQN_3DPLANE, 6> frustum{};

    struct ScreenPoint {
        float x = 0.0f;
        float y = 0.0f;
        float depth = 0.0f;
        // The clip-space w; 0 when the point lies in the eye's plane (x, y and depth are then 0).
        float w = 0.0f;
        bool onScreen = false;
    };

    // The rectangle drawn into now: a viewport following the screen has the back buffer's size.
    tagQN_FXRECT Rect() const;
    void SetScale(float s);
    void SetPerspectiveRH(float fieldOfView, float nearPlane, float farPlane);
    void SetViewRH(const tagQN_3DVECTOR& eyePosition, const tagQN_3DVECTOR& lookAt,
                   const tagQN_3DVECTOR& upward);
    void SetAspect(float width, float height);
    void SetRect(int32_t x, int32_t y, int32_t width, int32_t height);
    // Rebuilds P with the current values, the inverse view, and the frustum, whose far plane lies at
    // farFraction of the far clip.
    void UpdateViewFrustum(float farFraction = 1.0f);

    ScreenPoint Convert3DtoScreen(const tagQN_3DVECTOR& point) const;
    // 0 when the box lies wholly outside the frustum, 1 otherwise. Fills the box's centre, the radius of
    // its bounding sphere and its eight corners when asked.
    int CullBoundVolume(const tagQN_3DBOUNDVOLUME& volume, tagQN_3DVECTOR* centre = nullptr,
                        float* radius = nullptr, tagQN_3DVECTOR* corners = nullptr) const;
    // The screen outline of the box placed by world: up to 32 points in order, clipped to the rectangle
    // when mode (or the viewport's own mode) has bit 1. Answers the outline's area in pixels, 0 when
    // nothing of it is visible.
    float GetScreenConvex(const tagQN_4DMATRIX& world, const tagQN_3DBOUNDVOLUME& volume,
                          tagQN_2DVECTOR* points, uint32_t mode, uint32_t* count = nullptr) const;

  private:
    float Aspect() const;
};
