#include "client/app/ShellDevices.h"

#include "platform/window/AppWindow.h"
#include "qn/QnGlobal.h"
#include "qn/input/QnInput.h"
#include "qn/input/QnMsgProc.h"

namespace {

// The engine's block as the shell finds it. The headless engine has no graphics yet, so those questions
// answer "none" and nothing is done on their behalf; input and the message chain are the block's objects.
class EngineDevices final : public ShellDevices {
  public:
    bool HasGraphics() override { return false; }
    bool HasInput() override { return QN::g_pGlobal->pInput != nullptr; }
    bool HasMessageChain() override { return QN::g_pGlobal->pMsgProc != nullptr; }
    bool ToggleFullscreen() override { return false; }
    bool Resize3DEnvironment(int32_t, int32_t) override { return false; }
    void PresentLastFrame() override {}
    void ShowDeviceCursor(bool) override {}
    void SetDeviceCursorPosition(int32_t, int32_t) override {}
    void ListDisplayModes(std::vector<DisplayModeEntry>&) override {}
    int32_t ChangeScreen(const DisplayModeEntry&, int32_t, int32_t) override { return 0; }
    void AcquireInput() override {
        if (CQnInput* input = QN::g_pGlobal->pInput) input->AcquireDevice();
    }
    void UnacquireInput() override {
        if (CQnInput* input = QN::g_pGlobal->pInput) input->UnacquireDevice();
    }
    intptr_t ExecuteMessageChain(platform::AppWindow* window, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam) override {
        CQnMsgProc* chain = QN::g_pGlobal->pMsgProc;
        return chain ? chain->Execute(window, message, wParam, lParam)
                     : window->DefaultProcedure(message, wParam, lParam);
    }
};

EngineDevices g_engineDevices;
ShellDevices* g_devices = &g_engineDevices;

}  // namespace

ShellDevices& GetShellDevices() { return *g_devices; }

void SetShellDevices(ShellDevices* devices) { g_devices = devices ? devices : &g_engineDevices; }
