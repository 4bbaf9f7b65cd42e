/*
 * Lets a test run shell code and see which device calls it made. The test sets the plain fields to
 * choose the answers, hands the object to ScopedShellBlock, runs the code and then reads the
 * counters and lists. ScopedShellBlock also puts a block of its own behind the engine's global
 * pointer, so a test must fill in the members of that block its code relies on.
 */
#pragma once

#include <utility>
#include <vector>

#include "client/app/ShellDevices.h"
#include "qn/QnGlobal.h"

// Graphics, input and message chain that record what the shell asked of them.
struct FakeShellDevices : ShellDevices {
    bool graphics = true;
    bool input = true;
    bool messageChain = false;
    bool toggleSucceeds = true;
    bool resizeSucceeds = true;
    int toggles = 0;
    int presents = 0;
    int acquires = 0;
    int unacquires = 0;
    bool deviceCursorShown = false;
    uint32_t refreshRate = 0;
    std::vector<std::pair<int32_t, int32_t>> resizes;
    std::vector<std::pair<int32_t, int32_t>> cursorMoves;
    std::vector<DisplayModeEntry> modes;
    // The size and format of each of modes, in the same order.
    std::vector<tagQN_DISPLAYMODE> described;
    std::vector<DisplayModeEntry> screenChanges;
    // The messages that reached the engine's message chain.
    std::vector<uint32_t> passedOn;

    bool HasGraphics() override { return graphics; }
    bool HasInput() override { return input; }
    bool HasMessageChain() override { return messageChain; }
    bool ToggleFullscreen() override {
        // The attempt is counted whatever the answer, so a test of a failed toggle can still see
        // that it was made.
        ++toggles;
        return toggleSucceeds;
    }
    bool Resize3DEnvironment(int32_t w, int32_t h) override {
        resizes.emplace_back(w, h);
        return resizeSucceeds;
    }
    void PresentLastFrame() override { ++presents; }
    void ShowDeviceCursor(bool show) override { deviceCursorShown = show; }
    void SetDeviceCursorPosition(int32_t x, int32_t y) override { cursorMoves.emplace_back(x, y); }
    void ListDisplayModes(std::vector<DisplayModeEntry>& out) override { out = modes; }
    int32_t ChangeScreen(const DisplayModeEntry& mode, int32_t, int32_t) override {
        screenChanges.push_back(mode);
        return 1;
    }
    tagQN_DISPLAYMODE DisplayModeOf(const DisplayModeEntry& mode) override {
        // The two lists are paired by position, and the shorter one sets the limit: with three
        // modes and two descriptions the third mode gets the empty value, as does a mode that is
        // not listed.
        for (std::size_t i = 0; i < modes.size() && i < described.size(); ++i)
            if (modes[i].adapter == mode.adapter && modes[i].device == mode.device &&
                modes[i].mode == mode.mode)
                return described[i];
        return {};
    }
    uint32_t DisplayRefreshRate() override { return refreshRate; }
    void AcquireInput() override { ++acquires; }
    void UnacquireInput() override { ++unacquires; }
    // Keeps the message number alone and answers 0. The messageChain flag is not looked at, so a
    // message sent while HasMessageChain is false is recorded too.
    intptr_t ExecuteMessageChain(platform::AppWindow*, uint32_t message, uintptr_t, intptr_t) override {
        passedOn.push_back(message);
        return 0;
    }
};

// Points the engine's block and the shell's devices at the test's own for the life of the object.
class ScopedShellBlock {
  public:
    // saved_ takes the old pointer in the initialiser, before the body overwrites it.
    explicit ScopedShellBlock(ShellDevices* devices = nullptr) : saved_(QN::g_pGlobal) {
        QN::g_pGlobal = &block;
        SetShellDevices(devices);
    }
    ~ScopedShellBlock() {
        // The devices go back to null, not to an earlier setting, while the block pointer gets its
        // former value.
        SetShellDevices(nullptr);
        QN::g_pGlobal = saved_;
    }
    ScopedShellBlock(const ScopedShellBlock&) = delete;
    ScopedShellBlock& operator=(const ScopedShellBlock&) = delete;

    tagQN_GLOBAL block;

  private:
    tagQN_GLOBAL* saved_;
};
