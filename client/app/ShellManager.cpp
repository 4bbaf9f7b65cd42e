#include "client/app/ShellManager.h"

#include "client/app/ChangeWeaponTime.h"
#include "client/app/DisplayModes.h"
#include "client/app/EngineHook.h"
#include "client/app/MapWindowTcbs.h"
#include "client/app/MovieScene.h"
#include "client/app/WindowBlocking.h"
#include "client/core/LongLived.h"
#include "client/scenes/MoviePlayWait.h"

ShellManager& ShellManager::GetInstance() {
    static LongLivedSlot<ShellManager> manager;
    return manager.Get();
}

std::int32_t ShellManager::CreateMovieSceneTcbEx(std::uint8_t skip) { return ::CreateMovieSceneTcbEx(skip); }
std::int32_t ShellManager::CreateMovieSceneTcb(std::uint8_t skip) { return ::CreateMovieSceneTcb(skip); }
bool ShellManager::IsMovieSceneRunning() const { return ::IsMovieSceneRunning(); }

std::uint32_t ShellManager::DisplayModeCount() const {
    DisplayModeList modes;
    EnumerateDisplayModes(modes);
    return modes.Count();
}

bool ShellManager::IsBlockingWindowOpen() const { return ::IsBlockingWindowOpen(); }
bool ShellManager::IsWindowInteractionBlocking() const { return ::IsWindowInteractionBlocking(); }

bool ShellManager::StartMoviePlayWait(float seconds) { return ::StartMoviePlayWait(seconds); }
void ShellManager::CreateInit3DMapWindowTcb() { ::CreateInit3DMapWindowTcb(); }
void ShellManager::CreateChangeWeaponTimeTcb() { ::CreateChangeWeaponTimeTcb(); }
void ShellManager::InstallEngineHook() { ::InstallEngineHook(); }
void ShellManager::RemoveEngineHook() { ::RemoveEngineHook(); }
