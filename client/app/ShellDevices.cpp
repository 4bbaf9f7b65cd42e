/*
 * Gives the shell one interface to the engine's graphics, input and message-chain objects. Calls
 * fetch the object from the engine's global block at that moment, and a missing one yields a
 * neutral answer: false, zero, an empty mode or no action. Callers go through GetShellDevices,
 * which returns the engine's implementation unless SetShellDevices has put another in its place.
 */
#include "client/app/ShellDevices.h"

#include "platform/window/AppWindow.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/input/QnInput.h"
#include "qn/input/QnMsgProc.h"

namespace {

// Looked up on each call and not cached, so a graphics object that appears or goes later is
// noticed. The global block itself must exist, as it is not tested.
CQnGraphics* Graphics() { return QN::g_pGlobal->pGraphics; }

// The engine's block as the shell finds it: its graphics, input and message-chain objects, any of which
// may be absent.
class EngineDevices final : public ShellDevices {
  public:
    bool HasGraphics() override { return Graphics() != nullptr; }
    bool HasInput() override { return QN::g_pGlobal->pInput != nullptr; }
    bool HasMessageChain() override { return QN::g_pGlobal->pMsgProc != nullptr; }
    bool ToggleFullscreen() override { return Graphics() && Graphics()->ToggleFullscreen() != 0; }
    bool Resize3DEnvironment(int32_t clientWidth, int32_t clientHeight) override {
        CQnGraphics* graphics = Graphics();
        if (!graphics) return false;
        // Resize3DEnvironment takes no size, so the new one is stored in the graphics object
        // first. It stays there even when the reset reports failure.
        graphics->clientWidth = clientWidth;
        graphics->clientHeight = clientHeight;
        return graphics->Resize3DEnvironment() != 0;
    }
    void PresentLastFrame() override {
        if (CQnGraphics* graphics = Graphics()) graphics->Present();
    }
    void ShowDeviceCursor(bool show) override {
        if (CQnGraphics* graphics = Graphics()) graphics->GetDevice()->ShowCursor(show);
    }
    void SetDeviceCursorPosition(int32_t x, int32_t y) override {
        if (CQnGraphics* graphics = Graphics()) graphics->GetDevice()->SetCursorPosition(x, y, 0);
    }
    // Appends to the list without clearing it, in the order adapter, device, mode. The indices
    // count unusable devices too, so they fit the engine's own enumeration: if device 0 is
    // unusable and device 1 has two modes, adapter 0 gives {0,1,0} and {0,1,1}.
    void ListDisplayModes(std::vector<DisplayModeEntry>& out) override {
        CQnGraphics* graphics = Graphics();
        if (!graphics) return;
        const auto& adapters = graphics->DisplayAdapters();
        for (size_t adapter = 0; adapter < adapters.size(); ++adapter) {
            const auto& devices = adapters[adapter].devices;
            for (size_t device = 0; device < devices.size(); ++device) {
                if (devices[device].usable != 1) continue;
                for (size_t mode = 0; mode < devices[device].modes.size(); ++mode) {
                    out.push_back({int32_t(adapter), int32_t(device), int32_t(mode)});
                }
            }
        }
    }
    int32_t ChangeScreen(const DisplayModeEntry& mode, int32_t value1, int32_t value2) override {
        CQnGraphics* graphics = Graphics();
        return graphics ? graphics->ChangeScreen(mode.adapter, mode.device, mode.mode, value1, value2) : 0;
    }
    // Each index is checked before the next level is opened, because the number of devices depends
    // on the adapter and the number of modes on the device. For a device with five modes, mode 4
    // is the last one found and mode 5 gives zeros.
    tagQN_DISPLAYMODE DisplayModeOf(const DisplayModeEntry& mode) override {
        CQnGraphics* graphics = Graphics();
        if (!graphics || mode.adapter < 0 || mode.device < 0 || mode.mode < 0) return {};
        const auto& adapters = graphics->DisplayAdapters();
        if (size_t(mode.adapter) >= adapters.size()) return {};
        const auto& devices = adapters[size_t(mode.adapter)].devices;
        if (size_t(mode.device) >= devices.size()) return {};
        const auto& modes = devices[size_t(mode.device)].modes;
        return size_t(mode.mode) < modes.size() ? modes[size_t(mode.mode)] : tagQN_DISPLAYMODE{};
    }
    uint32_t DisplayRefreshRate() override { return Graphics() ? Graphics()->RefreshRate() : 0; }
    void AcquireInput() override {
        if (CQnInput* input = QN::g_pGlobal->pInput) input->AcquireDevice();
    }
    void UnacquireInput() override {
        if (CQnInput* input = QN::g_pGlobal->pInput) input->UnacquireDevice();
    }
    intptr_t ExecuteMessageChain(platform::AppWindow* window, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam) override {
        // Without a chain the message goes to the window's default procedure, so it still gets
        // handled and has a return value.
        CQnMsgProc* chain = QN::g_pGlobal->pMsgProc;
        return chain ? chain->Execute(window, message, wParam, lParam)
                     : window->DefaultProcedure(message, wParam, lParam);
    }
};

EngineDevices g_engineDevices;
// Never null: it starts at the engine's devices and SetShellDevices replaces null with them, which
// lets GetShellDevices dereference it untested.
ShellDevices* g_devices = &g_engineDevices;

}  // namespace

ShellDevices& GetShellDevices() { return *g_devices; }

// Only the pointer is stored and nothing is deleted, so the caller keeps ownership and must keep
// the object alive until another is set.
void SetShellDevices(ShellDevices* devices) { g_devices = devices ? devices : &g_engineDevices; }
