/*
 * Creates the application window and answers its messages, keeping the engine's global block in
 * step with the window. MainWndProc acts on a message and then hands it to PassOn, unless its case
 * returns early. The active, ready and sizing flags in the block decide whether frames, cursor
 * changes and resizing may go ahead. While the window is minimised, in a menu or being sized, a
 * timer runs the frames through MainLoopTimerProc.
 */
#include "client/app/MainWindow.h"

#include "client/app/ShellDevices.h"
#include "client/app/StopRequest.h"
#include "platform/window/MessageBox.h"
#include "qn/QnGlobal.h"
#include "qn/QnObject.h"
#include "qn/time/QnClock.h"

using namespace platform;

namespace {

// The smallest client area the window can be sized to.
constexpr int32_t kMinimumClientWidth = 640;
constexpr int32_t kMinimumClientHeight = 480;
constexpr uint32_t kTimerPrecisionTolerance = 2000;
constexpr uint32_t kTimerPrecisionSampleMs = 200;

tagQN_GLOBAL& Block() { return *QN::g_pGlobal; }

// Every bit of the mask has to be set: active without ready does not pass ActiveAndReady.
bool FlagsSet(uint32_t mask) { return (Block().flags & mask) == mask; }
bool ActiveAndReady() { return FlagsSet(EngineFlagActive | EngineFlagReady); }
bool FullScreen() { return !Block().windowed; }

void StartLoopTimer(AppWindow* window, tagQN_LOOPTIMER& timer) {
    timer.id = window->SetTimer(kMainLoopTimerId, timer.intervalMs, MainLoopTimerProc);
    // An id of 0 means no timer was made. Frames would stand still while the message loop waits,
    // so a close is requested.
    if (timer.id == 0) window->Send(WM_CLOSE);
}

void StopLoopTimer(AppWindow* window, const tagQN_LOOPTIMER& timer) { window->KillTimer(timer.id); }

// The device layer's message chain comes first when there is one; it then decides the message's
// result in place of the default procedure.
intptr_t PassOn(AppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    ShellDevices& devices = GetShellDevices();
    if (devices.HasMessageChain()) return devices.ExecuteMessageChain(window, message, wParam, lParam);
    return window->DefaultProcedure(message, wParam, lParam);
}

void OnSize(AppWindow* window, uintptr_t kind) {
    tagQN_GLOBAL& g = Block();
    if (kind == SIZE_RESTORED || kind == SIZE_MAXIMIZED || kind == SIZE_MAXSHOW) {
        g.flags |= EngineFlagActive;
        StopLoopTimer(window, g.minimizedTimer);
        // Maximising or restoring has no sizing loop, so the message that ends one is posted to
        // reach OnExitSizeMove. During a drag the flag holds this back.
        if (!(g.flags & EngineFlagSizing)) window->Post(WM_EXITSIZEMOVE);
    } else if (kind == SIZE_MINIMIZED || kind == SIZE_MAXHIDE) {
        g.flags &= ~EngineFlagActive;
        StartLoopTimer(window, g.minimizedTimer);
    }
}

// False when the message is answered here (0) without going further.
bool OnActivate(AppWindow* window, uintptr_t wParam) {
    ShellDevices& devices = GetShellDevices();
    if (!devices.HasInput()) return false;
    bool windowed = FlagsSet(EngineFlagWindowed);
    // The low word carries the activation state; the high word tells whether the window is
    // minimised and must not affect the test.
    if ((wParam & 0xFFFF) != WA_INACTIVE) {
        devices.AcquireInput();
        if (!windowed) StopLoopTimer(window, Block().minimizedTimer);
    } else {
        devices.UnacquireInput();
        if (!windowed) StartLoopTimer(window, Block().inactiveTimer);
    }
    return true;
}

bool OnExitSizeMove(AppWindow* window) {
    tagQN_GLOBAL& g = Block();
    g.flags &= ~EngineFlagSizing;
    ShellDevices& devices = GetShellDevices();
    if (!devices.HasGraphics()) return false;
    StopLoopTimer(window, g.inactiveTimer);
    // A minimised or full-screen window keeps its recorded rectangles and its 3D environment.
    if (!(g.flags & EngineFlagActive) || FullScreen()) return true;
    Rect before = g.clientRect;
    g.windowRect = window->WindowRect();
    g.clientRect = window->ClientRect();
    // A move changes the position but not the size, so the new rectangles are recorded and the
    // costly rebuild is skipped.
    if (g.clientRect.Width() == before.Width() && g.clientRect.Height() == before.Height()) return true;
    // Ready stays off during the rebuild, so the timer runs no frame on it. After a failure it
    // remains off and the window is asked to close.
    g.flags &= ~EngineFlagReady;
    g.clientWidth = g.clientRect.Width();
    g.clientHeight = g.clientRect.Height();
    if (!devices.Resize3DEnvironment(g.clientWidth, g.clientHeight)) {
        window->Send(WM_CLOSE);
        return false;
    }
    g.flags |= EngineFlagReady;
    return true;
}

// False when the window was closed because the timer is not to be trusted.
bool OnPowerBroadcast(AppWindow* window, uintptr_t event) {
    tagQN_GLOBAL& g = Block();
    PowerStatus status;
    // A failed query also gives false and leaves the stored power values as they were.
    if (!window->QueryPowerStatus(status)) return false;
    // The timer is measured when the line status goes from 0 to 1, that is from battery to mains
    // power.
    if (event == PBT_APMPOWERSTATUSCHANGE && g.lastAcLineStatus == 0 && status.acLineStatus == 1 &&
        !QnCheckSystemTimerPrecision(kTimerPrecisionTolerance, kTimerPrecisionSampleMs)) {
        ShowMessageBox(window, u"PC環境のタイマ精度が異常です。PCを再起動してください。", u"QN", MB_OK);
        window->Destroy();
        return false;
    }
    // Stored after the comparison above, which needs the previous status to notice the change.
    g.lastAcLineStatus = status.acLineStatus;
    g.lastBatteryLifeTime = status.batteryLifeTime;
    g.lastBatteryFullLifeTime = status.batteryFullLifeTime;
    return true;
}

}  // namespace

AppWindow* CreateMainWindow(AppWindow& window) {
    tagQN_GLOBAL& g = Block();
    WindowClass windowClass{kMainWindowClass, CS_DBLCLKS, MainWndProc, g.iconId};
    Rect outer = AppWindow::AdjustWindowRect({0, 0, g.clientWidth, g.clientHeight}, g.windowStyle);
    // The buttons have to leave the style before Create uses it; the menu entries follow in
    // WM_CREATE, once there is a window.
    for (uint16_t command : g.removedMenuCommands) {
        if (command == SC_MINIMIZE) g.windowStyle &= ~WS_MINIMIZEBOX;
        if (command == SC_MAXIMIZE) g.windowStyle &= ~WS_MAXIMIZEBOX;
    }
    // The back end takes the client size; the outer size above is what the frame adds to it.
    Rect frame = AppWindow::AdjustWindowRect({0, 0, 0, 0}, g.windowStyle);
    // If the frame adds 16 by 39, an 800 by 600 client area gives 816 by 639 outside, and the
    // subtraction returns 800 by 600.
    if (!window.Create(windowClass, g.windowTitle, g.windowStyle, outer.Width() - frame.Width(),
                       outer.Height() - frame.Height()))
        return nullptr;
    g.windowRect = window.WindowRect();
    g.clientRect = window.ClientRect();
    window.Show();
    return &window;
}

intptr_t MainWndProc(AppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    tagQN_GLOBAL& g = Block();
    ShellDevices& devices = GetShellDevices();
    switch (message) {
        case WM_CREATE:
            for (uint16_t command : g.removedMenuCommands) window->RemoveMenuCommand(command);
            break;
        case WM_DESTROY:
            window->PostQuit(0);
            break;
        case WM_SIZE:
            OnSize(window, wParam);
            break;
        case WM_ACTIVATE:
            if (!OnActivate(window, wParam)) return 0;
            break;
        case WM_PAINT:
            if (!devices.HasGraphics()) return 0;
            // A window that is running frames repaints itself with the next one; otherwise the
            // last frame is shown again.
            if (!ActiveAndReady() && !FullScreen()) devices.PresentLastFrame();
            break;
        case WM_CLOSE:
            // A close that comes from a signal skips the close query, so no window can hold it up.
            if (wParam == AppWindow::kCloseFromSignal) {
                OnStopRequest(*window);
                return 0;
            }
            // With no hook installed, or a hook that returns non-zero, the window is destroyed,
            // and WM_DESTROY then posts the quit.
            if (g.pCloseQuery && g.pCloseQuery() == 0) return 0;
            window->Destroy();
            break;
        case WM_SETCURSOR:
            if (!devices.HasGraphics() || FlagsSet(EngineFlagNoCursorHide)) return 0;
            if (ActiveAndReady()) {
                // The stored rectangle is in client coordinates and the cursor's position in
                // screen coordinates, so the rectangle is moved first. Returning 1 keeps the
                // default procedure from setting the system cursor again.
                Rect client = g.clientRect;
                Point topLeft = window->ClientToScreen({client.left, client.top});
                Rect onScreen{topLeft.x, topLeft.y, topLeft.x + client.Width(), topLeft.y + client.Height()};
                if (onScreen.Contains(window->CursorScreenPosition())) {
                    window->SetSystemCursorVisible(false);
                    devices.ShowDeviceCursor(true);
                    return 1;
                }
            }
            break;
        case WM_GETMINMAXINFO: {
            // The tracking limit applies to the whole window, so the frame is added to the 640 by
            // 480 client area.
            Rect minimum = AppWindow::AdjustWindowRect({0, 0, kMinimumClientWidth, kMinimumClientHeight},
                                                       window->Style());
            auto* info = reinterpret_cast<MinMaxInfo*>(lParam);
            if (info) info->minTrackSize = {minimum.Width(), minimum.Height()};
            break;
        }
        case WM_NCHITTEST:
            // The whole surface counts as client area, which leaves no border or caption to drag.
            if (FullScreen()) return HTCLIENT;
            break;
        case WM_SYSKEYDOWN:
            // Passed on, F10 or Alt alone would put the window into its menu mode.
            if (wParam == VK_F10 || wParam == VK_MENU) return 0;
            break;
        case WM_SYSKEYUP:
            if (!devices.HasGraphics()) return 0;
            // Alt+Enter acts on the key's release. Ready is off during the switch, so no timer
            // frame runs in the middle of it.
            if (wParam == VK_RETURN && ActiveAndReady()) {
                g.flags &= ~EngineFlagReady;
                if (!devices.ToggleFullscreen()) window->Send(WM_CLOSE);
                g.flags |= EngineFlagReady;
            }
            break;
        case WM_SYSCOMMAND:
            // The system uses the low four bits itself: 0xF012 has to be masked to 0xF010 to match
            // SC_MOVE.
            switch (wParam & 0xFFF0) {
                case SC_SIZE:
                case SC_MOVE:
                case SC_MAXIMIZE:
                case SC_KEYMENU:
                    if (FullScreen()) return 0;
                    break;
                case SC_SCREENSAVE:
                case SC_MONITORPOWER:
                    return 0;
                default:
                    break;
            }
            break;
        case WM_MOUSEMOVE:
            if (FullScreen() && ActiveAndReady()) {
                // The device cursor takes client coordinates, so the client area's origin is
                // subtracted.
                Point cursor = window->CursorScreenPosition();
                Point origin = window->ClientToScreen({0, 0});
                devices.SetDeviceCursorPosition(cursor.x - origin.x, cursor.y - origin.y);
            }
            break;
        case WM_LBUTTONDBLCLK:
            // Each button has its own bit, so a left and a right double click together give 3.
            // Nothing in this procedure clears them.
            g.doubleClickWord |= 1;
            break;
        case WM_RBUTTONDBLCLK:
            g.doubleClickWord |= 2;
            break;
        case WM_MBUTTONDBLCLK:
            g.doubleClickWord |= 4;
            break;
        case WM_ENTERMENULOOP:
            StartLoopTimer(window, g.menuTimer);
            break;
        case WM_EXITMENULOOP:
            StopLoopTimer(window, g.menuTimer);
            break;
        case WM_ENTERSIZEMOVE:
            // Set before the size messages arrive, so that a drag rebuilds the 3D environment once
            // at its end and not at each step.
            g.flags |= EngineFlagSizing;
            StartLoopTimer(window, g.inactiveTimer);
            break;
        case WM_EXITSIZEMOVE:
            if (!OnExitSizeMove(window)) return 0;
            break;
        case WM_POWERBROADCAST:
            if (!OnPowerBroadcast(window, wParam)) return 0;
            break;
        default:
            break;
    }
    return PassOn(window, message, wParam, lParam);
}

void MainLoopTimerProc(AppWindow* window, uint32_t, uintptr_t, uint32_t) {
    tagQN_GLOBAL& g = Block();
    if (!(g.flags & EngineFlagReady) || !g.pObject) return;
    // A result of 0 from the main loop asks for a close, which the close query can still refuse.
    if (g.pObject->MainLoop() == 0) window->Send(WM_CLOSE);
}
