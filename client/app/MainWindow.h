#pragma once

#include <cstdint>

#include "platform/window/AppWindow.h"

// The application window's class name.
inline constexpr char16_t kMainWindowClass[] = u"Qn Application";
// The one timer of the loop timers (minimised, inactive or sizing, menu): starting one replaces another.
inline constexpr uintptr_t kMainLoopTimerId = 0xFFFFFFFF;

// Creates the window in the settings block's style and size, shows it and records its rectangles;
// null when the back end cannot make it.
platform::AppWindow* CreateMainWindow(platform::AppWindow& window);
intptr_t MainWndProc(platform::AppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Keeps the frames running while the message loop waits (minimised, menus, size and move loops).
void MainLoopTimerProc(platform::AppWindow* window, uint32_t message, uintptr_t id, uint32_t time);
