#pragma once
// The update dialog 101: its procedure, its reset to the idle state and its step marks, and the messages
// that the runs and the install-folder check post to it.
#include <cstdint>

#include "platform/dialog/Dialog.h"
#include "platform/window/WindowMessages.h"

namespace updater {

inline constexpr std::uint32_t UM_NEW_UPDATER_READY = platform::WM_USER + 1;
inline constexpr std::uint32_t UM_START_PATCH_UPDATE = platform::WM_USER + 2;
inline constexpr std::uint32_t UM_START_SELF_UPDATE = platform::WM_USER + 3;
inline constexpr std::uint32_t UM_UPDATE_COMPLETE = platform::WM_USER + 4;
inline constexpr std::uint32_t UM_UPDATE_CANCELLED = platform::WM_USER + 5;
inline constexpr std::uint32_t UM_UPDATE_FAILED = platform::WM_USER + 6;
inline constexpr std::uint32_t UM_FOLDER_CHECK_DONE = platform::WM_USER + 7;
inline constexpr std::uint32_t UM_FOLDER_CHECK_CANCELLED = platform::WM_USER + 8;
inline constexpr std::uint32_t UM_FOLDER_CHECK_FAILED = platform::WM_USER + 9;

// Results the dialog ends with.
inline constexpr std::int32_t kLauncherStarted = platform::IDOK;
inline constexpr std::int32_t kUserCancelled = platform::IDCANCEL;
inline constexpr std::int32_t kNewUpdaterReady = 4;

bool UpdateDialogProc(platform::dialog::Dialog& dialog, std::uint32_t message, std::uintptr_t wParam,
                      std::intptr_t lParam);
void ResetUpdateDialog(platform::dialog::Dialog& dialog);
// Steps before n finished, step n current, the later ones hidden.
void ShowStepMarks(platform::dialog::Dialog& dialog, int n);

}  // namespace updater
