#pragma once

#include <cstdint>

#include "client/gamewindow/GameWindow.h"

// The request codes of the logon scene's course and the windows of its panels.
namespace logon_code {
inline constexpr std::int32_t kQuit = 1;
inline constexpr std::int32_t kGuideline = 2;
inline constexpr std::int32_t kNews = 3;
inline constexpr std::int32_t kHistory = 4;
inline constexpr std::int32_t kAuthorisation = 5;
inline constexpr std::int32_t kError = 6;
inline constexpr std::int32_t kSelection = 7;
inline constexpr std::int32_t kCreation = 8;
inline constexpr std::int32_t kParameters = 9;
inline constexpr std::int32_t kStartPoint = 10;
inline constexpr std::int32_t kCreateConfirm = 11;
inline constexpr std::int32_t kDeletion = 12;
inline constexpr std::int32_t kDeletionCountdown = 13;
inline constexpr std::int32_t kStart = 14;
inline constexpr std::int32_t kQueueWait = 15;
inline constexpr std::int32_t kConnecting = 16;
inline constexpr std::int32_t kEnterGame = 17;
}  // namespace logon_code

namespace logon_window {
inline constexpr std::int32_t kAuthorisation = 101;
inline constexpr std::int32_t kQueueWait = 102;
inline constexpr std::int32_t kSelection = 105;
inline constexpr std::int32_t kCreation = 106;
inline constexpr std::int32_t kError = 111;
inline constexpr std::int32_t kConnecting = 112;
}  // namespace logon_window

// The logon panel of the window id, null while there is none of that class.
template <class Panel>
Panel* FindLogonPanel(std::int32_t id) {
    return GameWindowRegistry::GetInstance().Find<Panel>(id);
}
