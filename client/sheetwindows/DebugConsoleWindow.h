#pragma once

#include <string>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"

// The debug console (window 305): an output text and an input line.
class DebugConsoleWindow : public GameWindow {
  public:
    DebugConsoleWindow() : GameWindow(window_id::kDebugConsole) {}

    // Appends the text on a new line of the output.
    void AppendText(const std::u16string& text) {
        if (!output.empty()) output += u'\n';
        output += text;
    }
    void ResetInputLine() { input.clear(); }

    std::u16string output;
    std::u16string input;
};
