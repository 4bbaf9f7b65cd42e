#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

// One of the five camera profiles the control states choose: where the pivot sits above the player,
// the angles it adds (degrees: x pitch, y roll, z yaw) and how fast the camera trails the player.
struct CameraProfile {
    tagQN_3DVECTOR pivotOffset;
    tagQN_3DVECTOR angleOffset;
    float followRate = 0.0f;
};

// The player camera: it orbits a pivot above the own player at a distance the player zooms, trails the
// player's position and rotation with frame-rate-independent smoothing, turns by input, shakes on request.
// Angles are in degrees. The camera frame looks along +Y with +Z up.
class CameraControl {
  public:
    static constexpr uint32_t kProfileCount = 5;
    enum ShakeMode : int32_t { kShakeNone = 0, kShakeTimed = 1, kShakeContinuous = 2, kShakeStop = 3 };

    CameraControl();

    static const CameraProfile& Profile(uint32_t index);
    const CameraProfile& CurrentProfile() const { return Profile(profileIndex); }

    // The previous target becomes the current one and the target the given transform; null makes both
    // the identity.
    void SetTarget(const tagQN_3DQST* transform);
    // No shake, the default distance, the profile's offsets without easing, no user or free-look angles,
    // and the smoothed transform and previous target on the target.
    void Reset();
    // Starts a shake (mode, strength) from time 0.
    void SetParamPair(int32_t mode, int32_t strength);
    // One frame of dt seconds of the shake.
    void UpdateShake(float dt);
    // The pivot and view frames from the follow frame, the offsets, the orbit and the distance.
    void BuildFrames();
    // One frame of trailing the target: the profile's offsets eased in, the orbit and free-look turns,
    // the smoothed transform and the follow frame.
    void Follow(float dt);
    // The world origin moved: every point the camera trails moves by the shift.
    void ShiftPoints(const tagQN_3DVECTOR& shift);
    // The distance range; a default of exactly 0 takes the middle of the range.
    void SetDistanceRange(float minimum, float maximum, float defaultDistance);

    const tagQN_3DVECTOR& GetShakeOffset() const { return shakeOffset; }
    const tagQN_3DQST& GetViewFrame() const { return viewFrame; }
    float GetDistance() const { return distance; }

    uint32_t controlWords[2] = {0, 1};
    uint32_t profileIndex = 1;
    tagQN_3DQST target;
    tagQN_3DQST previousTarget;
    tagQN_3DQST smoothed;
    tagQN_3DVECTOR pivotOffset;
    tagQN_3DVECTOR profilePivotOffset;
    float distance = 0.0f;
    float defaultDistance = 0.0f;
    float minimumDistance = 0.0f;
    float maximumDistance = 0.0f;
    tagQN_3DVECTOR angleOffset;
    tagQN_3DVECTOR profileAngleOffset;
    tagQN_3DVECTOR orbitAngles;
    tagQN_3DVECTOR freeLookAngles;
    tagQN_3DQST followFrame;
    tagQN_QUATERNION orbit;
    tagQN_QUATERNION freeLook;
    uint32_t ready = 0;
    tagQN_3DQST pivotFrame;
    tagQN_3DQST viewFrame;
    tagQN_3DVECTOR shakeOffset;
    int32_t shakeMode = kShakeNone;
    int32_t shakeStrength = 0;
    float shakeTime = 0.0f;
};

// The distance range of the game state's camera; a default of exactly 0 takes the middle of the range.
// The current distance follows at the next Reset.
void CameraLerpParam(float minimum, float maximum, float defaultDistance);

// Trailing over the frame time dt, in whole 1/60-s ticks and one tick weighted by the rest, so the camera
// trails at the same speed at any frame rate. A rate of 1 or more gives the new target; a frame time of 0
// or less keeps the current value.
tagQN_QUATERNION FollowRotation(const tagQN_QUATERNION& current, const tagQN_QUATERNION& previous,
                                const tagQN_QUATERNION& next, float rate, float dt);
tagQN_3DVECTOR FollowPosition(const tagQN_3DVECTOR& current, const tagQN_3DVECTOR& previous,
                              const tagQN_3DVECTOR& next, float rate, float dt);
