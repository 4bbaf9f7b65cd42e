#include "platform/window/desktop/SdlWindow.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dialog/desktop/DesktopBackEnd.h"
#include "platform/text/Utf8.h"
#include "platform/window/MessageBox.h"
#include "platform/window/desktop/KeyboardCodes.h"

namespace platform {

namespace {

constexpr uint32_t kPowerCheckIntervalMs = 2000;

// The X library ends the process when its display goes away; the process's exit would then close SDL's
// windows on the dead connection, which waits for ever. Nothing can be shown any more, so the process ends
// here without the exit's clean-up.
int OnDisplayLost(Display*) {
    std::fputs("The connection to the display was lost.\n", stderr);
    std::_Exit(1);
}

// SDL's video subsystem, started once for the process and stopped at exit.
bool StartVideo() {
    static const bool started = [] {
        // Without a display to talk to there is nothing to start (and nothing for SDL to complain about).
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            return false;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        if (std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(OnDisplayLost);
        std::atexit(SDL_Quit);
        return true;
    }();
    return started;
}

// Keys with a virtual-key code of their own; letters, digits and function keys are ranges.
struct KeyRow {
    SDL_Keycode key;
    uintptr_t virtualKey;
};
constexpr KeyRow kKeyTable[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB},       {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},   {SDLK_RSHIFT, VK_SHIFT},  {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},      {SDLK_RALT, VK_MENU},     {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},   {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_END, VK_END},       {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},      {SDLK_UP, VK_UP},         {SDLK_RIGHT, VK_RIGHT},   {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},  {SDLK_DELETE, VK_DELETE},
};

uintptr_t VirtualKeyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    for (const KeyRow& row : kKeyTable) {
        if (row.key == key) return row.virtualKey;
    }
    return 0;
}

// Window events that become one WM_SIZE, WM_ACTIVATE, WM_PAINT or WM_CLOSE; sizeParam: the client size
// goes into lParam.
struct WindowEventRow {
    Uint8 event;
    uint32_t message;
    uintptr_t wParam;
    bool sizeParam;
};
constexpr WindowEventRow kWindowEvents[] = {
    {SDL_WINDOWEVENT_SHOWN, WM_SIZE, SIZE_RESTORED, true},
    {SDL_WINDOWEVENT_RESTORED, WM_SIZE, SIZE_RESTORED, true},
    {SDL_WINDOWEVENT_MAXIMIZED, WM_SIZE, SIZE_MAXIMIZED, true},
    {SDL_WINDOWEVENT_MINIMIZED, WM_SIZE, SIZE_MINIMIZED, false},
    {SDL_WINDOWEVENT_HIDDEN, WM_SIZE, SIZE_MAXHIDE, false},
    {SDL_WINDOWEVENT_FOCUS_GAINED, WM_ACTIVATE, WA_ACTIVE, false},
    {SDL_WINDOWEVENT_FOCUS_LOST, WM_ACTIVATE, WA_INACTIVE, false},
    {SDL_WINDOWEVENT_EXPOSED, WM_PAINT, 0, false},
    {SDL_WINDOWEVENT_CLOSE, WM_CLOSE, 0, false},
};

uintptr_t MouseKeys(uint32_t buttons) {
    uintptr_t keys = 0;
    if (buttons & SDL_BUTTON_LMASK) keys |= 0x0001;
    if (buttons & SDL_BUTTON_RMASK) keys |= 0x0002;
    if (buttons & SDL_BUTTON_MMASK) keys |= 0x0010;
    return keys;
}

}  // namespace

bool SdlWindow::DisplayAvailable() { return StartVideo(); }

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() { NativeDestroy(); }

bool SdlWindow::NativeCreate() {
    if (!StartVideo()) return false;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (Style() & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    if ((Style() & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
    // The window's visual is chosen here, so the depth buffer and double buffering are asked for before.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Rect client = ClientRect();
    window_ = SDL_CreateWindow(Utf16ToUtf8(Title()).c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               client.Width(), client.Height(), flags);
    if (!window_) return false;
    if (wakeEvent_ == 0) wakeEvent_ = SDL_RegisterEvents(1);
    // Pads are optional: without the subsystem there are simply no pad events.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SetPosition(x, y);
    SDL_ShowWindow(window_);
    return true;
}

void SdlWindow::NativeDestroy() {
    if (!window_) return;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void SdlWindow::WakeFromPost() {
    if (wakeEvent_ == 0 || wakeEvent_ == static_cast<uint32_t>(-1)) return;
    SDL_Event wake{};
    wake.type = wakeEvent_;
    SDL_PushEvent(&wake);
}

void SdlWindow::PumpEvents(uint32_t waitMs) {
    if (!window_) return;
    SDL_Event event;
    bool got =
        waitMs > 0 ? SDL_WaitEventTimeout(&event, static_cast<int>(waitMs)) != 0 : SDL_PollEvent(&event) != 0;
    while (got) {
        Translate(event);
        got = SDL_PollEvent(&event) != 0;
    }
    WatchPower();
}

void SdlWindow::WatchPower() {
    uint32_t now = Now();
    if (now - lastPowerCheck_ < kPowerCheckIntervalMs) return;
    lastPowerCheck_ = now;
    PowerStatus status;
    if (!QueryPowerStatus(status)) return;
    if (lastAcLine_ != 255 && status.acLineStatus != lastAcLine_)
        Post(WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE);
    lastAcLine_ = status.acLineStatus;
}

void SdlWindow::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Post(WM_CLOSE);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
        case SDL_MOUSEMOTION:
            ReportRawInput(
                {RawInputEvent::Kind::MouseMotion, false, 0, event.motion.xrel, event.motion.yrel});
            Post(WM_SETCURSOR, 0, MakeLParam(HTCLIENT, WM_MOUSEMOVE));
            Post(WM_MOUSEMOVE, MouseKeys(event.motion.state), MakeLParam(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslateMouseButton(event.button, event.type == SDL_MOUSEBUTTONUP);
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            Point screen = ClientToScreen({x, y});
            ReportRawInput({RawInputEvent::Kind::MouseWheel, false, 0, 0, event.wheel.y});
            Post(WM_MOUSEWHEEL, static_cast<uintptr_t>(MakeLParam(0, event.wheel.y * 120)),
                 MakeLParam(screen.x, screen.y));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key, event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTEDITING:
            ReportComposition(Utf8ToUtf16(event.edit.text), event.edit.start, event.edit.start,
                              event.edit.length);
            break;
        case SDL_TEXTINPUT:
            ReportCommit(Utf8ToUtf16(event.text.text));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            TranslatePadButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            ReportRawInput({RawInputEvent::Kind::PadAxis, false, event.caxis.axis, event.caxis.value});
            break;
        default:
            break;
    }
}

void SdlWindow::TranslateWindowEvent(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        SetClientSize(w.data1, w.data2);
        Post(WM_SIZE, SIZE_RESTORED, MakeLParam(w.data1, w.data2));
        return;
    }
    if (w.event == SDL_WINDOWEVENT_MOVED) {
        SetPosition(w.data1, w.data2);
        return;
    }
    for (const WindowEventRow& row : kWindowEvents) {
        if (row.event != w.event) continue;
        Post(row.message, row.wParam,
             row.sizeParam ? MakeLParam(ClientRect().Width(), ClientRect().Height()) : 0);
        return;
    }
}

void SdlWindow::TranslateMouseButton(const SDL_MouseButtonEvent& b, bool up) {
    const int index = b.button == SDL_BUTTON_LEFT     ? 0
                      : b.button == SDL_BUTTON_RIGHT  ? 1
                      : b.button == SDL_BUTTON_MIDDLE ? 2
                                                      : -1;
    if (index < 0) return;
    ReportMouseButton(index, up, {b.x, b.y}, MouseKeys(SDL_GetMouseState(nullptr, nullptr)));
}

void SdlWindow::TranslatePadButton(uint8_t button, bool down) {
    uint32_t mask = 0;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            mask = 0x10000;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            mask = 0x20000;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            mask = 0x40000;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            mask = 0x80000;
            break;
        default:
            // Buttons 1 to 16 in the controller's order: A, B, X, Y, back, guide, start, the sticks, the
            // shoulders, then the extra buttons.
            if (button < 16) mask = 1u << button;
            break;
    }
    if (mask != 0) ReportRawInput({RawInputEvent::Kind::PadButton, down, mask});
}

void SdlWindow::TranslateKey(const SDL_KeyboardEvent& key, bool down) {
    if (!key.repeat) {
        const uint32_t code = KeyboardCodeFor(key.keysym.scancode, key.keysym.sym);
        if (code != 0) ReportRawInput({RawInputEvent::Kind::Key, down, code});
    }
    const uintptr_t vk = VirtualKeyFor(key.keysym.sym);
    if (vk == 0) return;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool system = alt || vk == VK_F10 || vk == VK_MENU;
    const uint32_t message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    const intptr_t flags = 1 | (alt ? (1 << 29) : 0) | (key.repeat ? (1 << 30) : 0) |
                           (down ? 0 : static_cast<intptr_t>(3u << 30));
    Post(message, vk, flags);
}

// Closing ends the system's composition but keeps the window taking text: plain typing still comes as
// characters, as it does with a closed input method.
void SdlWindow::OpenTextInput(bool open) {
    if (!open) SDL_StopTextInput();
    SDL_StartTextInput();
}

Point SdlWindow::CursorPosition() const {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
}

void SdlWindow::SetSystemCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

int32_t SdlWindow::ShowMessageBox(std::u16string_view text, std::u16string_view caption, uint32_t type) {
    // The box belongs to the window while it is open.
    const int32_t answer = ShowDesktopBox(window_, text, caption, type);
    if (answer >= 0) return answer;
    LogMessageBox(text, caption);
    return IDOK;
}

// The boxes of a program with a window are the dialogs' boxes, drawn by their painter with FreeType text
// (the desktop's own message box draws with fonts that lack the texts' characters).
int32_t SdlWindow::ShowDesktopBox(SDL_Window* owner, std::u16string_view text, std::u16string_view caption,
                                  uint32_t type) {
    return dialog::ShowDesktopBoxOver(owner, text, caption, type);
}

}  // namespace platform
