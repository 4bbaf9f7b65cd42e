/*
 * Implements the shell's port, mostly by passing each call to the free function of the same name.
 * The display mode methods do work of their own: they build the mode list anew on each call and
 * describe its entries through the shell devices. A mode is known to callers by its position in
 * that list, so count, descriptions and current index agree only while the enumeration stays the
 * same.
 */
#include "client/app/ShellManager.h"

#include "client/app/ChangeWeaponTime.h"
#include "client/app/DisplayModes.h"
#include "client/app/EngineHook.h"
#include "client/app/MapWindowTcbs.h"
#include "client/app/MovieScene.h"
#include "client/app/OptionApply.h"
#include "client/app/RefreshDebugWindow.h"
#include "client/app/WindowBlocking.h"
#include "client/core/LongLived.h"
#include "client/core/OptionSettings.h"
#include "client/scenes/MoviePlayWait.h"
#include "qn/QnGlobal.h"

ShellManager& ShellManager::GetInstance() {
    static LongLivedSlot<ShellManager> manager;
    return manager.Get();
}

// The leading :: is needed here and in the forwards below: without it the name would find the
// member itself, which would call itself without end.
std::int32_t ShellManager::CreateMovieSceneTcbEx(std::uint8_t skip) { return ::CreateMovieSceneTcbEx(skip); }
std::int32_t ShellManager::CreateMovieSceneTcb(std::uint8_t skip) { return ::CreateMovieSceneTcb(skip); }
bool ShellManager::IsMovieSceneRunning() const { return ::IsMovieSceneRunning(); }

std::uint32_t ShellManager::DisplayModeCount() const {
    DisplayModeList modes;
    EnumerateDisplayModes(modes);
    return modes.Count();
}

std::vector<tagQN_DISPLAYMODE> ShellManager::DisplayModes() const {
    DisplayModeList modes;
    EnumerateDisplayModes(modes);
    std::vector<tagQN_DISPLAYMODE> described;
    // Entry i describes listed mode i. One the devices cannot describe stays in as zeros, so the
    // later positions do not shift.
    for (std::uint32_t i = 0; i < modes.Count(); ++i)
        described.push_back(GetShellDevices().DisplayModeOf(modes.At(i)));
    return described;
}

// The screen's mode is the one the engine last changed to; the first listed mode of its size and format.
std::int32_t ShellManager::CurrentDisplayMode() const {
    // The result is -1 without an engine block as well as when no listed mode matches.
    if (!QN::g_pGlobal) return -1;
    const tagQN_DISPLAYMODE& current = QN::g_pGlobal->displayMode;
    DisplayModeList modes;
    EnumerateDisplayModes(modes);
    for (std::uint32_t i = 0; i < modes.Count(); ++i) {
        const tagQN_DISPLAYMODE mode = GetShellDevices().DisplayModeOf(modes.At(i));
        // Only width, height and format are compared. If modes 3 and 4 agree in all three, the
        // answer is 3.
        if (mode.width == current.width && mode.height == current.height && mode.format == current.format)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// False means either windowed or no engine block yet.
bool ShellManager::IsFullScreen() const { return QN::g_pGlobal && !QN::g_pGlobal->windowed; }

void ShellManager::ApplyOptionSettings() { ApplyAllOptions(*GetOptionSettings()); }

bool ShellManager::IsBlockingWindowOpen() const { return ::IsBlockingWindowOpen(); }
bool ShellManager::IsWindowInteractionBlocking() const { return ::IsWindowInteractionBlocking(); }

bool ShellManager::StartMoviePlayWait(float seconds) { return ::StartMoviePlayWait(seconds); }
void ShellManager::CreateInit3DMapWindowTcb() { ::CreateInit3DMapWindowTcb(); }
void ShellManager::CreateChangeWeaponTimeTcb() { ::CreateChangeWeaponTimeTcb(); }
void ShellManager::CreateRefreshDebugWindowTcb() { ::CreateRefreshDebugWindowTcb(); }
void ShellManager::InstallEngineHook() { ::InstallEngineHook(); }
void ShellManager::RemoveEngineHook() { ::RemoveEngineHook(); }
