#pragma once

#include <cstdint>
#include <vector>

namespace platform {
class AppWindow;
}

using QnMsgProcedure = intptr_t (*)(platform::AppWindow* window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam);

// The chain of message procedures that the application window hands every message it does not consume.
class CQnMsgProc {
  public:
    void AddMsgProc(QnMsgProcedure procedure);
    // The procedures run in the order added; the first non-zero answer is the result. When none consumes
    // the message, the window's default handling answers.
    intptr_t Execute(platform::AppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

  private:
    std::vector<QnMsgProcedure> procedures_;
};
