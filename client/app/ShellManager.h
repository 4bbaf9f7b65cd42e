/*
 * Declares the one shared object through which code that knows only ShellPort can call the shell's
 * movie, display, option and window functions.
 */
#pragma once

#include "client/core/ShellPort.h"

// The shell as the lower layers reach it through its port; InstallClientHub installs it.
class ShellManager final : public ShellPort {
  public:
    static ShellManager& GetInstance();

    // The class has no fields of its own, so these overrides keep nothing between calls.
    std::int32_t CreateMovieSceneTcbEx(std::uint8_t skip) override;
    std::int32_t CreateMovieSceneTcb(std::uint8_t skip) override;
    bool IsMovieSceneRunning() const override;
    std::uint32_t DisplayModeCount() const override;
    std::vector<tagQN_DISPLAYMODE> DisplayModes() const override;
    // The position in DisplayModes(), or -1 when the current mode is not listed; test for that
    // before using it as an index.
    std::int32_t CurrentDisplayMode() const override;
    bool IsFullScreen() const override;
    void ApplyOptionSettings() override;
    bool IsBlockingWindowOpen() const override;
    bool IsWindowInteractionBlocking() const override;
    bool StartMoviePlayWait(float seconds) override;
    void CreateInit3DMapWindowTcb() override;
    void CreateChangeWeaponTimeTcb() override;
    void CreateRefreshDebugWindowTcb() override;
    void InstallEngineHook() override;
    void RemoveEngineHook() override;
};
