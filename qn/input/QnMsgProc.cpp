#include "qn/input/QnMsgProc.h"

#include "platform/window/AppWindow.h"

void CQnMsgProc::AddMsgProc(QnMsgProcedure procedure) {
    if (procedure) procedures_.push_back(procedure);
}

intptr_t CQnMsgProc::Execute(platform::AppWindow* window, uint32_t message, uintptr_t wParam,
                             intptr_t lParam) {
    // A procedure may add another while the chain runs: walk by index.
    for (std::size_t i = 0; i < procedures_.size(); ++i) {
        if (const intptr_t result = procedures_[i](window, message, wParam, lParam)) return result;
    }
    return window ? window->DefaultProcedure(message, wParam, lParam) : 0;
}
