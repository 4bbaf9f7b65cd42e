/*
 * Turns the player's transform and the camera input into a smoothed view frame. In a frame
 * SetTarget comes first, then Follow, which trails the target and eases the profile's offsets,
 * then BuildFrames, which places the eye from the result. The shake runs beside this: UpdateShake
 * only changes an offset that the caller adds to the eye. FollowRotation and FollowPosition hold
 * the smoothing and keep no state of their own.
 */
#include "client/render/CameraControl.h"

#include <algorithm>

#include "client/core/GameState.h"
#include "client/render/ViewState.h"
#include "qn/random/QnRandom.h"

namespace {

constexpr float kRadiansPerDegree = 0.0174533f;
// The share of the remaining gap closed per frame: a pitch offset going from 0 to -10 reaches -1,
// then -1.9.
constexpr float kOffsetEasing = 0.1f;
constexpr float kRotationFollowRate = 0.05f;
constexpr float kTicksPerSecond = 60.0f;
constexpr float kTick = 0.016f;

// Indexed by profileIndex, so the row order matters. The columns are pivot offset, angle offset in
// degrees and follow rate; a higher rate trails more tightly.
constexpr CameraProfile kProfiles[CameraControl::kProfileCount] = {
    {{0, 0, 0.7f}, {-10, 0, 0}, 0.4f},  // human form, and machines without a body model
    {{0, 0, 5}, {-10, 0, 0}, 0.2f},     // Battle Frame
    {{0, 0, 2}, {-10, 0, 0}, 0.2f},     // ground vehicle
    {{0, 0, 5}, {-10, 0, 0}, 0.7f},     // flying machine
    {{0, 0, 5}, {0, 0, 0}, 0.7f},
};

// The turn of angles in degrees: about x and z first, then about y.
tagQN_QUATERNION TurnOf(const tagQN_3DVECTOR& degrees) {
    const tagQN_3DVECTOR a = degrees * kRadiansPerDegree;
    return tagQN_QUATERNION::FromEuler({a.x, 0.0f, a.z}) * tagQN_QUATERNION::FromEuler({0.0f, a.y, 0.0f});
}

// One axis of a shake: ((rand() mod span) - span / 2) x 0.1.
float ShakeAxis(int span) { return static_cast<float>(QnRand() % span - span / 2) * 0.1f; }

}  // namespace

CameraControl::CameraControl() {
    // Must come before Reset, which copies the default distance. The 0 picks the middle: 50 + 150
    // x 0.5 = 125.
    SetDistanceRange(50.0f, 200.0f, 0.0f);
    Reset();
}

const CameraProfile& CameraControl::Profile(uint32_t index) {
    // An index past the end gets the last profile instead of reading outside the table.
    return kProfiles[std::min(index, kProfileCount - 1)];
}

void CameraControl::SetTarget(const tagQN_3DQST* transform) {
    if (!transform) {
        target = previousTarget = tagQN_3DQST{};
        return;
    }
    // Follow smooths over the motion between these two, so call this once a frame; a second call
    // with the same transform would make the target seem to stand still.
    previousTarget = target;
    target = *transform;
}

void CameraControl::Reset() {
    shakeMode = kShakeNone;
    distance = defaultDistance;
    shakeOffset = {};
    const CameraProfile& profile = CurrentProfile();
    profilePivotOffset = pivotOffset = profile.pivotOffset;
    profileAngleOffset = angleOffset = profile.angleOffset;
    orbitAngles = {};
    freeLookAngles = {};
    previousTarget = target;
    // With the smoothed transform on the target the camera starts without lag. Reset reads the
    // target but does not set it, so SetTarget has to come first.
    smoothed = target;
}

void CameraControl::SetParamPair(int32_t mode, int32_t strength) {
    shakeMode = mode;
    shakeStrength = strength;
    shakeTime = 0.0f;
}

void CameraControl::UpdateShake(float dt) {
    switch (shakeMode) {
        case kShakeTimed: {
            shakeTime += dt;
            // 20 x 0.016 = 0.32 seconds at strength 0, and 0.64 seconds at any other strength.
            const float limit = (shakeStrength ? 40 : 20) * kTick;
            if (shakeTime > limit) {
                shakeOffset = {};
                shakeMode = kShakeNone;
                return;
            }
            // For a non-negative random number, a span of 20 gives -1.0 to 0.9 per axis and 40
            // gives -2.0 to 1.9.
            const int span = shakeStrength ? 40 : 20;
            shakeOffset = {ShakeAxis(span), ShakeAxis(span), ShakeAxis(span)};
            return;
        }
        // Has no time limit; it goes on until SetParamPair or Reset changes the mode.
        case kShakeContinuous:
            shakeOffset = {ShakeAxis(80), ShakeAxis(80), ShakeAxis(80)};
            return;
        // Ends a shake cleanly: setting kShakeNone through SetParamPair would leave the last
        // offset in place, because that mode never touches it.
        case kShakeStop:
            shakeOffset = {};
            shakeMode = kShakeNone;
            return;
        default:
            return;
    }
}

void CameraControl::BuildFrames() {
    pivotFrame = followFrame;
    // The offset is turned by the follow rotation before the orbit is applied, so orbiting does
    // not move the pivot.
    pivotFrame.translation += pivotFrame.rotation.Rotate(pivotOffset);
    pivotFrame.rotation = pivotFrame.rotation * orbit;
    // Steps back along the orbited view axis. With no rotation, a pivot at (0, 0, 5) and distance
    // 125 put the eye at (0, -125, 5).
    pivotFrame.translation += pivotFrame.rotation.Rotate({0.0f, -distance, 0.0f});
    viewFrame = pivotFrame;
    // Free look turns the view only; the eye stays where the orbit put it.
    viewFrame.rotation = pivotFrame.rotation * freeLook;
}

void CameraControl::Follow(float dt) {
    const CameraProfile& profile = CurrentProfile();
    profilePivotOffset = profile.pivotOffset;
    profileAngleOffset = profile.angleOffset;
    // Eased once a frame, not by time.
    pivotOffset += (profilePivotOffset - pivotOffset) * kOffsetEasing;
    angleOffset += (profileAngleOffset - angleOffset) * kOffsetEasing;
    orbit = TurnOf(angleOffset + orbitAngles);
    freeLook = TurnOf(freeLookAngles);
    // Rotation trails at one fixed rate, while position uses the profile's own.
    smoothed.rotation =
        FollowRotation(smoothed.rotation, previousTarget.rotation, target.rotation, kRotationFollowRate, dt);
    smoothed.translation = FollowPosition(smoothed.translation, previousTarget.translation,
                                          target.translation, profile.followRate, dt);
    followFrame = smoothed;
}

void CameraControl::SetDistanceRange(float minimum, float maximum, float defaultValue) {
    minimumDistance = minimum;
    maximumDistance = maximum;
    // Only the default changes here; the current distance is neither moved nor clamped to the new
    // range.
    defaultDistance = defaultValue == 0.0f ? minimum + (maximum - minimum) * 0.5f : defaultValue;
}

void CameraLerpParam(float minimum, float maximum, float defaultDistance) {
    GetViewState().cameraControl.SetDistanceRange(minimum, maximum, defaultDistance);
}

tagQN_QUATERNION FollowRotation(const tagQN_QUATERNION& current, const tagQN_QUATERNION& previous,
                                const tagQN_QUATERNION& next, float rate, float dt) {
    if (rate >= 1.0f) return next;
    // Also protects the divisions by dt here and by ticks in FollowPosition.
    if (dt <= 0.0f) return current;
    const float ticks = dt * kTicksPerSecond;
    // A frame of 0.025 seconds is 1.5 ticks: one whole tick and a last one weighted by 0.5.
    const int whole = static_cast<int>(ticks);
    const float fraction = ticks - static_cast<float>(whole);
    tagQN_QUATERNION step;
    // The turn from previous to next, cut down to one tick's share, so the loop can move the
    // target along gradually.
    step.Lerp(tagQN_QUATERNION{}, previous.Conjugate() * next, kTick / dt);
    tagQN_QUATERNION interpolated = previous;
    tagQN_QUATERNION result = current;
    for (int i = 0; i < whole; ++i) {
        interpolated = interpolated * step;
        result.Lerp(result, interpolated, rate);
    }
    interpolated = interpolated * step;
    result.Lerp(result, interpolated, rate * fraction);
    return result;
}

tagQN_3DVECTOR FollowPosition(const tagQN_3DVECTOR& current, const tagQN_3DVECTOR& previous,
                              const tagQN_3DVECTOR& next, float rate, float dt) {
    if (rate >= 1.0f) return next;
    if (dt <= 0.0f) return current;
    const float ticks = dt * kTicksPerSecond;
    const int whole = static_cast<int>(ticks);
    const float fraction = ticks - static_cast<float>(whole);
    const tagQN_3DVECTOR delta = next - previous;
    tagQN_3DVECTOR result = current;
    // The target is sampled along its path instead of jumping to next. In a two-tick frame k = 1
    // samples halfway, k = 2 samples next, and k = 3 has weight 0. If the target stands still, a
    // rate of 0.2 leaves 0.8 x 0.8 = 0.64 of the gap.
    for (int k = 1; k <= whole + 1; ++k) {
        const tagQN_3DVECTOR interpolated = previous + delta * (static_cast<float>(k) / ticks);
        result += (interpolated - result) * (k <= whole ? rate : rate * fraction);
    }
    return result;
}

void CameraControl::ShiftPoints(const tagQN_3DVECTOR& shift) {
    // The stored transforms must move together: shifting the target but not the smoothed one would
    // make the camera sweep across the whole shift. Offsets, angles and distance are relative and
    // stay.
    for (tagQN_3DQST* frame : {&target, &previousTarget, &smoothed, &followFrame, &pivotFrame, &viewFrame})
        frame->translation = frame->translation + shift;
}
