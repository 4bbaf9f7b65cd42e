#pragma once

#include <memory>

#include "client/render/Backgrounds.h"
#include "client/render/CameraControl.h"
#include "client/render/Cameras.h"
#include "client/render/EffectManager.h"
#include "client/render/sound/BgmAreaMap.h"
#include "client/render/sound/BgmPlayer.h"
#include "client/render/sound/SoundEffectTable.h"

class GameState;

// What the world view keeps in the game state: the six cameras and their control, the backgrounds, the
// effect manager and the sound objects.
struct ViewState {
    CameraRecord cameras[kCameraCount];
    CameraControl cameraControl;
    BackgroundSlots backgrounds;
    EffectManager effectManager;
    // Replaceable, so a test can listen to what is played.
    std::unique_ptr<SoundEffectTable> soundEffects = std::make_unique<SoundEffectTable>();
    std::unique_ptr<BgmPlayer> bgmPlayer = std::make_unique<BgmPlayer>();
    std::unique_ptr<BgmAreaMap> bgmAreas = std::make_unique<BgmAreaMap>();
};

ViewState& GetViewState(GameState& state);
// The view state when it is made; null otherwise (nothing is made).
ViewState* FindViewState(GameState& state);
// The view state of GetGameState().
ViewState& GetViewState();
