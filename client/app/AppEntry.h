#pragma once

#include <cstdint>
#include <string>

#include "qn/QnGlobal.h"

namespace platform {
class AppWindow;
}

// How the program was asked to run, from its command line.
struct AppStartOptions {
    // "--headless": no desktop window even when a display is there.
    bool headless = false;
    // "--frames N": close the window after N frames, N a positive count (0: run until closed).
    uint64_t frameLimit = 0;
    // The line that says why the command line cannot be used; empty when it can.
    std::string refusal;
};

// Reads the switches above; every other word is left for the Main routine's own scan, and the word that
// scan takes as the settings file's name (after "-c") is no switch, whatever it spells. A "--frames"
// without a positive count is refused.
AppStartOptions ParseStartOptions(int argc, const char* const* argv);

// The program: start-up settings, single-instance check, window, engine, message loop, clean exit.
// Answers the quit code after a normal run and 0 on every failure (a second instance included).
int WinMain(const AppStartOptions& options);
void LoadStartupSettings();
// True when the connection-settings file switches the library's log on: "devUZILOG" is TRUE or ON,
// in capitals.
bool LibraryLogSwitch(const char* settingsFile);
// The name a running client holds: the settings' mutex name, or the window title when it is empty.
const std::u16string& SingleInstanceName(const tagQN_GLOBAL& settings);
// A second client of the user says that one already runs, on the standard error and in a box over its
// window, before it ends.
void ReportAlreadyRunning(platform::AppWindow& window);
void AppExit();

// The engine's first-frame callback: creates the task "Main" and answers the per-frame routine.
QnFrameRoutine AppInitCallback();
QnFrameRoutine AppFrame();
