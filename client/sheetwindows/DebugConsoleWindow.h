#pragma once

#include <string>
#include <string_view>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"

// The debug console's output: every line goes on a new line, and every output ends with a fresh "> "
// prompt line.
class DebugConsole {
  public:
    virtual ~DebugConsole() = default;

    void AppendLine(std::u16string_view text) {
        output += u'\n';
        output += text;
    }
    void AppendPrompt() { AppendLine(u"> "); }

    std::u16string output;
};

// The debug console (window 305): its output and an input line. Nothing creates it.
class DebugConsoleWindow : public GameWindow, public DebugConsole {
  public:
    DebugConsoleWindow() : GameWindow(window_id::kDebugConsole) {}

    void ResetInputLine() { input.clear(); }

    std::u16string input;
};
