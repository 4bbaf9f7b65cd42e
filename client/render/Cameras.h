#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

struct tagQN_VIEWPORT;

// One of the game state's six cameras: its engine viewport and the values loaded into it.
struct CameraRecord {
    tagQN_VIEWPORT* viewport = nullptr;
    tagQN_3DVECTOR eye;
    tagQN_3DVECTOR target;
    tagQN_3DVECTOR up;
    float scale = 0.0f;
    // The back buffer's size when the camera was made.
    float width = 0.0f;
    float height = 0.0f;
    // Radians.
    float fieldOfView = 0.0f;
    float nearClip = 0.0f;
    float farClip = 0.0f;
};

enum CameraIndex : uint32_t {
    kCameraGameScene = 0,
    kCameraGameBackScene = 1,
    kCameraBackScene = 2,
    kCameraRadar = 3,
    kCameraWindow = 4,
    kCameraTexture = 5,
    kCameraCount = 6,
};

// Makes the six cameras' viewports and values, in the order 0, 2, 1, 5, 3, 4.
void CreateCameraRecords(CameraRecord (&cameras)[kCameraCount]);
// Loads the camera's values into its viewport, and the viewport into the device and the shared camera
// constants. An index of 6 or more does nothing.
void ApplyCameraRecord(uint32_t index);
