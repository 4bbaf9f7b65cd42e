/*
 * Sets option steps, calls ApplyOptionSettings() through the shell port and reads each result from
 * the object that uses it. The call takes effect at once, as no task frame is run. Display changes
 * go to fake devices that record them, so the test can tell a toggle from a mode change. The
 * settings and the services stay alive from one case to the next, so every case sets all its
 * inputs and clears the records first.
 */
#include "client/app/OptionApply.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "client/app/tests/FakeShellDevices.h"
#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/core/ShellPort.h"
#include "client/render/ViewState.h"
#include "client/render/sound/BgmPlayer.h"
#include "client/ui/UiManager.h"
#include "client/world/towns/TownState.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "qn/audio/QnAudio.h"
#include "qn/audio/QnRecordingAudioDevice.h"
#include "qn/task/QnTask.h"

namespace {

// The option window's OK as the windows ask the shell: the town task with its state, the game state's
// music, the recording sound output, the asset library and two display modes.
class OptionApplyTest : public testing::Test {
  protected:
    OptionApplyTest() {
        shell.block.pTask = &tasks;
        shell.block.pAudio = &audio;
        // The last number of each entry equals its index, so a recorded mode tells which entry was
        // chosen.
        devices.modes = {{0, 0, 0}, {0, 0, 1}};
        GetGameState()->tasks[GameState::SlotRendTown] =
            tasks.CreateTaskEx(u"RendTown", &town, 0x45000, 0, 0, nullptr, nullptr);
        CXmRootManager::Start();
    }
    ~OptionApplyTest() override {
        CXmRootManager::Destroy();
        // Tasks go while `town` still exists, because the town task was given a pointer to it.
        tasks.DeleteAllTask();
        DestroyGameState();
        DestroyOptionSettings();
        CUiManager::DestroyInstance();
    }

    // Options hold the value, not the step: background music step 8 is stored as -1800, halfway
    // between -3600 and 0.
    static void SetStep(OptionRange& range, int32_t step) { range.value = range.ValueForStep(step); }

    FakeShellDevices devices;
    ScopedShellBlock shell{&devices};
    CQnTask tasks;
    CQnAudio audio{std::make_unique<QnRecordingAudioDevice>()};
    TownState town;
};

TEST_F(OptionApplyTest, TheOkAppliesEveryOptionToTheServiceThatOwnsIt) {
    // The steps, the display choice and `windowed` are inputs; everything from `lodFactor` on is
    // the expected result.
    struct Case {
        int32_t townStep, bgmStep, soundStep, machineStep, inactiveStep, fixStep;
        int32_t fullScreen, resolution;
        bool windowed;
        float lodFactor, musicVolume, effectsGain, lodBias;
        uint16_t inactiveFade, seeThroughFade;
        int toggles;
        std::vector<int32_t> changedModes;
    };
    // Worked for the second row: town step 16 is worth 0.029, taken from 0.03; sound step 8 is
    // worth 81, which is 19 below 100 and so a gain of 10^(-19/20), about 0.112; machine step 0
    // gives a bias of 1 - 0 = 1; inactive step 0 fades by 100 and fixed step 16 by 0, each step
    // taking off 6.25.
    const Case cases[] = {
        // Full-screen on: the chosen mode, from a window or not.
        {8, 16, 16, 12, 12, 4, 1, 1, true, 0.03f - 0.0145f, 0.0f, 1.0f, 0.25f, 25, 75, 0, {1}},
        {16,
         8,
         8,
         0,
         0,
         16,
         1,
         0,
         false,
         0.03f - 0.029f,
         -1800.0f,
         float(std::pow(10.0, -19.0 / 20.0)),
         1.0f,
         100,
         0,
         0,
         {0}},
        // Step 0 of a volume is silence; full-screen off leaves a full screen, and a window stays.
        {0, 0, 0, 16, 16, 0, 0, 1, false, 0.03f, -9600.0f, 0.0f, 0.0f, 0, 100, 1, {}},
        {0, 0, 0, 16, 16, 0, 0, 1, true, 0.03f, -9600.0f, 0.0f, 0.0f, 0, 100, 0, {}},
        // A resolution the list does not hold changes nothing.
        {8, 16, 16, 12, 12, 4, 1, 2, true, 0.03f - 0.0145f, 0.0f, 1.0f, 0.25f, 25, 75, 0, {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        OptionSettings& options = *GetOptionSettings();
        SetStep(options.townQuality, c.townStep);
        SetStep(options.bgmVolume, c.bgmStep);
        SetStep(options.soundEffectVolume, c.soundStep);
        SetStep(options.machineQuality, c.machineStep);
        SetStep(options.windowInactiveAlpha, c.inactiveStep);
        SetStep(options.windowFixAlpha, c.fixStep);
        options.fullScreen = c.fullScreen;
        // Written straight to the member, since SetResolutionIndex() would turn the out-of-range 2
        // of the last case into 0 and hide that case.
        options.fullScreenResolution = c.resolution;
        shell.block.windowed = c.windowed;
        // Both records add up over calls, so they are emptied to count this case alone.
        devices.toggles = 0;
        devices.screenChanges.clear();

        ShellPort::Get().ApplyOptionSettings();
        EXPECT_FLOAT_EQ(town.lodFactor, c.lodFactor) << i;
        EXPECT_FLOAT_EQ(GetViewState().bgmPlayer->masterVolume, c.musicVolume) << i;
        EXPECT_NEAR(audio.MasterGain(), c.effectsGain, 1e-5f) << i;
        EXPECT_FLOAT_EQ(CXmRootManager::GetInstance().GetObjectManager()->GetLODBias(), c.lodBias) << i;
        EXPECT_EQ(CUiManager::GetInstance().GetInactiveFade(), c.inactiveFade) << i;
        EXPECT_EQ(CUiManager::GetInstance().GetSeeThroughFade(), c.seeThroughFade) << i;
        EXPECT_EQ(devices.toggles, c.toggles) << i;
        // Comparing the whole list also catches a repeated change, and an empty list proves that
        // none was asked for.
        std::vector<int32_t> changed;
        for (const DisplayModeEntry& mode : devices.screenChanges) changed.push_back(mode.mode);
        EXPECT_EQ(changed, c.changedModes) << i;
    }
}

}  // namespace
