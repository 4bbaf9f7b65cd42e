#pragma once
// The library's dialog templates and icons: the update dialog 101, the version dialog 102 and the step
// marks 103 (the current step) and 104 (a finished step).
#include <cstdint>

#include "platform/dialog/DialogTemplate.h"

namespace updater {

inline constexpr std::uint16_t IDD_UPDATE = 101;
inline constexpr std::uint16_t IDD_VERSION = 102;
inline constexpr std::uint16_t IDI_CURRENT_STEP = 103;
inline constexpr std::uint16_t IDI_FINISHED_STEP = 104;

// Controls of dialog 101.
inline constexpr std::uint16_t IDC_START = 1000;
inline constexpr std::uint16_t IDC_CANCEL = 2;
inline constexpr std::uint16_t IDC_REPAIR = 1001;
inline constexpr std::uint16_t IDC_SUPPORT = 1015;
inline constexpr std::uint16_t IDC_PROGRESS = 1002;
inline constexpr std::uint16_t IDC_REMAINING_TIME = 1004;
inline constexpr std::uint16_t IDC_PERCENT = 1005;
inline constexpr std::uint16_t IDC_CURRENT_FILE = 1006;
inline constexpr std::uint16_t IDC_FIRST_STEP_LABEL = 1007;
inline constexpr std::uint16_t IDC_STATUS = 1014;
// The step marks of steps 0 to 6 are 1016 to 1022.
inline constexpr std::uint16_t IDC_FIRST_STEP_MARK = 1016;
inline constexpr int kStepCount = 7;

// Controls of dialog 102.
inline constexpr std::uint16_t IDC_VERSION_OK = 1;
inline constexpr std::uint16_t IDC_VERSION_TEXT = 1023;

const platform::dialog::DialogTemplate& UpdateDialogTemplate();
const platform::dialog::DialogTemplate& VersionDialogTemplate();
// Icon 103 or 104 at 16 x 16.
const platform::dialog::Icon& StepIcon(std::uint16_t id);

}  // namespace updater
