/*
 * Converts the stored option values to what their owners expect and hands them over at once. No
 * state is kept, so a routine can be called again after its option has changed; the game scene
 * calls them all when play starts. The music, sound and model routines do nothing while their
 * owner is missing.
 */
#include "client/app/OptionApply.h"

#include <cstdint>

#include "client/app/DisplayModes.h"
#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/render/ViewState.h"
#include "client/render/sound/BgmPlayer.h"
#include "client/ui/UiManager.h"
#include "client/world/towns/TownState.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"

namespace {

constexpr float kTownQualityBase = 0.03f;
// The two silences differ because music and effects count volume on different scales; the
// constants are not interchangeable.
constexpr float kSilentMusic = -9600.0f;
constexpr float kSilentEffects = 0.0f;
// ChangeScreen's first value: 0 for full-screen, 1 for a window.
constexpr std::int32_t kFullScreenMode = 0;

// Step 0 of a volume range means silence, whatever the step's value.
bool AtStepZero(const OptionRange& range) { return range.StepForValue(range.value) == 0; }

}  // namespace

void ApplyTownQuality(const OptionSettings& options) {
    // A higher quality gives a smaller factor: 0.01 gives 0.02 and 0.029 gives 0.001. A value
    // above 0.03 would make it negative.
    SetTownLodFactor(kTownQualityBase - options.townQuality.value);
}

void ApplyBgmVolume(const OptionSettings& options) {
    GameState* state = FindGameState();
    if (!state) return;
    const OptionRange& volume = options.bgmVolume;
    GetViewState(*state).bgmPlayer->SetMasterVolume(AtStepZero(volume) ? kSilentMusic : volume.value);
}

void ApplySoundVolume(const OptionSettings& options) {
    CQnAudio* audio = QN::g_pGlobal->pAudio;
    if (!audio) return;
    const OptionRange& volume = options.soundEffectVolume;
    audio->ApplySoundMasterVolume(AtStepZero(volume) ? kSilentEffects : volume.value);
}

void ApplyMachineQuality(const OptionSettings& options) {
    // A quality of 0.75 gives a bias of 0.25, and full quality 1.0 gives none.
    if (CXmObjectManager* objects = CXmRootManager::GetInstance().GetObjectManager())
        objects->SetLODBias(1.0f - options.machineQuality.value);
}

void ApplyFullScreen(const OptionSettings& options) {
    if (options.fullScreen == 0) {
        // The device call only toggles, so the present mode is tested first; without the test, a
        // client already in a window would go to full-screen.
        if (!QN::g_pGlobal->windowed) GetShellDevices().ToggleFullscreen();
        return;
    }
    DisplayModeList modes;
    EnumerateDisplayModes(modes);
    ChangeScreenMode(modes, options.fullScreenResolution, kFullScreenMode, 0);
}

void ApplyInactiveFade(const OptionSettings& options) {
    CUiManager::GetInstance().SetInactiveFade(static_cast<std::uint16_t>(options.windowInactiveAlpha.value));
}

void ApplySeeThroughFade(const OptionSettings& options) {
    CUiManager::GetInstance().SetSeeThroughFade(static_cast<std::uint16_t>(options.windowFixAlpha.value));
}

void ApplyOptionVolumes(const OptionSettings& options) {
    ApplyBgmVolume(options);
    ApplySoundVolume(options);
}

void ApplyAllOptions(const OptionSettings& options) {
    ApplyTownQuality(options);
    ApplyBgmVolume(options);
    ApplySoundVolume(options);
    ApplyMachineQuality(options);
    ApplyFullScreen(options);
    ApplyInactiveFade(options);
    ApplySeeThroughFade(options);
}
