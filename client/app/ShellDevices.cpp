#include "client/app/ShellDevices.h"

#include "qn/QnGlobal.h"

namespace {

// The engine's block as the shell finds it: the headless engine has no graphics, input or message-chain
// objects, so every question answers "none" and nothing is done on their behalf.
class EngineDevices final : public ShellDevices {
  public:
    bool HasGraphics() override { return false; }
    bool HasInput() override { return false; }
    bool HasMessageChain() override { return false; }
    bool ToggleFullscreen() override { return false; }
    bool Resize3DEnvironment(int32_t, int32_t) override { return false; }
    void PresentLastFrame() override {}
    void ShowDeviceCursor(bool) override {}
    void SetDeviceCursorPosition(int32_t, int32_t) override {}
    void ListDisplayModes(std::vector<DisplayModeEntry>&) override {}
    int32_t ChangeScreen(const DisplayModeEntry&, int32_t, int32_t) override { return 0; }
    void AcquireInput() override {}
    void UnacquireInput() override {}
    intptr_t ExecuteMessageChain(platform::AppWindow*, uint32_t, uintptr_t, intptr_t) override { return 0; }
};

EngineDevices g_engineDevices;
ShellDevices* g_devices = &g_engineDevices;

}  // namespace

ShellDevices& GetShellDevices() { return *g_devices; }

void SetShellDevices(ShellDevices* devices) { g_devices = devices ? devices : &g_engineDevices; }
