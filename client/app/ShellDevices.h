#pragma once

#include <cstdint>
#include <vector>

#include "qn/QnGlobal.h"

namespace platform {
class AppWindow;
}

// One display mode of the graphics enumeration: adapter, device and mode index.
struct DisplayModeEntry {
    int32_t adapter = 0;
    int32_t device = 0;
    int32_t mode = 0;
};

// What the shell asks of the engine's graphics, input and message-chain objects: a view of the objects the
// engine's block carries (GetShellDevices), so tests can stand in their own. Where the block lacks one,
// the shell sees "none" and skips what needs it, as it does on a machine without a device.
class ShellDevices {
  public:
    virtual ~ShellDevices() = default;

    virtual bool HasGraphics() = 0;
    virtual bool HasInput() = 0;
    virtual bool HasMessageChain() = 0;

    // The graphics object: full-screen toggle and device reset for a new client size (false on failure).
    virtual bool ToggleFullscreen() = 0;
    virtual bool Resize3DEnvironment(int32_t clientWidth, int32_t clientHeight) = 0;
    // The device: present the last frame again, show its own cursor, move it.
    virtual void PresentLastFrame() = 0;
    virtual void ShowDeviceCursor(bool show) = 0;
    virtual void SetDeviceCursorPosition(int32_t x, int32_t y) = 0;
    // The graphics enumeration of usable devices' modes, and the change to one of them.
    virtual void ListDisplayModes(std::vector<DisplayModeEntry>& out) = 0;
    virtual int32_t ChangeScreen(const DisplayModeEntry& mode, int32_t value1, int32_t value2) = 0;
    // The size and format of a listed mode; zeros for one the enumeration does not hold.
    virtual tagQN_DISPLAYMODE DisplayModeOf(const DisplayModeEntry& /*mode*/) { return {}; }
    // The refresh rate of the display the device shows on, 0 when unknown or without graphics.
    virtual uint32_t DisplayRefreshRate() = 0;

    virtual void AcquireInput() = 0;
    virtual void UnacquireInput() = 0;

    virtual intptr_t ExecuteMessageChain(platform::AppWindow* window, uint32_t message, uintptr_t wParam,
                                         intptr_t lParam) = 0;
};

// The devices of the engine's block; tests put their own in place (null restores the engine's).
ShellDevices& GetShellDevices();
void SetShellDevices(ShellDevices* devices);
