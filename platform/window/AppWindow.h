#pragma once

#include <bitset>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/GlSurface.h"
#include "platform/window/InputContext.h"
#include "platform/window/PowerStatus.h"
#include "platform/window/RawInput.h"
#include "platform/window/WindowMessages.h"

namespace platform {

class AppWindow;

// The window procedure: every message of the window passes through it.
using WindowProcedure = intptr_t (*)(AppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// A timer procedure, called when a WM_TIMER of its timer is dispatched.
using TimerProcedure = void (*)(AppWindow* window, uint32_t message, uintptr_t id, uint32_t time);

struct WindowClass {
    std::u16string name;
    uint32_t style = 0;
    WindowProcedure procedure = nullptr;
    uint16_t icon = 0;
};

// The application window: one top-level window with its own message queue and timers, delivering what
// happens to it as window messages to its procedure. Back ends (a desktop window, a headless one for
// tests and display-less runs) only translate their events into posted messages.
//
// The queue works as the client expects of a desktop message loop: Peek and Get hand out posted
// messages first and WM_TIMER of a due timer only when nothing else waits; Send calls the procedure
// at once; Destroy sends WM_DESTROY, after which the window takes no more messages.
class AppWindow {
  public:
    virtual ~AppWindow();

    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    // Creates the window with the given client size; the procedure receives WM_CREATE before this
    // returns. False when the back end cannot make a window.
    bool Create(const WindowClass& windowClass, std::u16string_view title, uint32_t style,
                int32_t clientWidth, int32_t clientHeight);
    // Shows the window: it becomes restored (WM_SIZE) and active (WM_ACTIVATE).
    void Show();
    void Destroy();
    bool IsAlive() const { return alive_; }

    intptr_t Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
    // Any thread may post.
    void Post(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
    void PostQuit(int32_t exitCode);
    // Asks every window to close, as a WM_CLOSE that the next Peek or Get hands out with the wParam
    // kCloseFromSignal, so that the procedure can tell a stop request from a user's close. Safe to call
    // from a signal handler.
    static void RequestCloseFromSignal();
    static constexpr uintptr_t kCloseFromSignal = 1;

    // Takes (remove) or looks at the next message; false when none waits.
    bool Peek(WindowMessage& out, bool remove);
    // Waits for the next message; false when it is WM_QUIT.
    bool Get(WindowMessage& out);
    intptr_t Dispatch(const WindowMessage& message);
    // The handling of messages that the procedure leaves alone: WM_CLOSE destroys the window.
    intptr_t DefaultProcedure(uint32_t message, uintptr_t wParam, intptr_t lParam);

    // One timer per id; setting a running id replaces it. Returns the id, or 0 on failure.
    uintptr_t SetTimer(uintptr_t id, uint32_t intervalMs, TimerProcedure procedure);
    bool KillTimer(uintptr_t id);
    std::optional<uint32_t> TimerInterval(uintptr_t id) const;

    // What the input devices did since the last call, oldest first (the engine's input object reads it once
    // a frame).
    std::vector<RawInputEvent> TakeRawInput();
    // The input method's state; the IME messages bring it up to date as they are handled.
    InputContext& Ime() { return ime_; }
    const InputContext& Ime() const { return ime_; }
    // Opens or closes the input method; a change is announced with WM_IME_NOTIFY (IMN_SETOPENSTATUS).
    void SetImeOpenStatus(bool open);
    // Two downs of one button at most this far apart in time and space make a double click, in a window
    // whose class asks for them.
    static constexpr uint32_t kDoubleClickMs = 500;
    static constexpr int32_t kDoubleClickDistance = 2;

    // The millisecond tick that timers run on; the engine hands in its clock so tests control it.
    void SetTickSource(std::function<uint32_t()> tick) { tick_ = std::move(tick); }

    const std::u16string& Title() const { return title_; }
    uint32_t Style() const { return style_; }
    uint16_t Icon() const { return icon_; }
    Rect WindowRect() const;
    Rect ClientRect() const { return {0, 0, clientWidth_, clientHeight_}; }
    Point ClientToScreen(Point p) const;
    Point ScreenToClient(Point p) const;
    Point CursorScreenPosition() const { return CursorPosition(); }
    Point CursorClientPosition() const { return ScreenToClient(CursorPosition()); }
    // A virtual key's state as of the message being handled (not as the device stands now): the high bit
    // (0x8000) while it is down. The key messages bring it up to date as they reach the procedure.
    int16_t GetKeyState(uintptr_t virtualKey) const;
    // The system-menu commands removed from the window.
    const std::vector<uintptr_t>& RemovedMenuCommands() const { return removedMenuCommands_; }
    void RemoveMenuCommand(uintptr_t command) { removedMenuCommands_.push_back(command); }

    // The outer window rectangle that gives a client rectangle with the style's frame.
    static Rect AdjustWindowRect(Rect client, uint32_t style);

    virtual void SetSystemCursorVisible(bool visible) = 0;
    virtual bool QueryPowerStatus(PowerStatus& status) { return GetSystemPowerStatus(status); }
    virtual int32_t ShowMessageBox(std::u16string_view text, std::u16string_view caption, uint32_t type) = 0;
    // True when the window is shown on a display (false for the headless window).
    virtual bool HasDisplay() const = 0;
    // An OpenGL context drawing into the window; null when the window has no display or the driver
    // offers no OpenGL 3.3 core context.
    virtual std::unique_ptr<GlSurface> CreateGlSurface() { return nullptr; }

  protected:
    AppWindow();

    virtual bool NativeCreate() = 0;
    virtual void NativeDestroy() = 0;
    // Turns native events into posted messages, waiting at most waitMs for one to come.
    virtual void PumpEvents(uint32_t waitMs) = 0;
    // Wakes a PumpEvents that waits, after a post from another thread.
    virtual void WakeFromPost() {}
    // The back end starts or stops taking text from its input method.
    virtual void OpenTextInput(bool /*open*/) {}
    virtual Point CursorPosition() const = 0;
    // The window manager moved or resized the window.
    void SetClientSize(int32_t width, int32_t height);
    void SetPosition(int32_t x, int32_t y);

    uint32_t Now() const { return tick_(); }

    // What back ends report of the devices. A button reported down or up posts its message (a second down
    // within the double-click time and distance posts the double-click message instead).
    void ReportRawInput(const RawInputEvent& event);
    void ReportMouseButton(int index, bool up, Point client, uintptr_t keys);
    // Input-method text: the composition as it stands (the target units marked), and the committed text.
    void ReportComposition(std::u16string_view text, int32_t cursor, int32_t targetStart,
                           int32_t targetLength);
    void ReportCommit(std::u16string_view text);
    // The candidate lists as they stand after an open, change or close (IMN_OPENCANDIDATE,
    // IMN_CHANGECANDIDATE, IMN_CLOSECANDIDATE): WM_IME_NOTIFY names the lists by a bit each; a close
    // names the lists that were open and leaves none.
    void ReportCandidates(uintptr_t command, std::vector<InputContext::CandidateList> lists);
    std::mutex& QueueMutex() { return queueMutex_; }
    std::condition_variable& QueueSignal() { return queueSignal_; }
    bool QueueEmptyLocked() const { return queue_.empty(); }

  private:
    struct Timer {
        uint32_t intervalMs;
        TimerProcedure procedure;
        uint32_t lastFired;
    };

    struct LastDown {
        uint32_t time = 0;
        Point at;
        bool valid = false;
    };

    bool TakeDueTimer(WindowMessage& out, bool remove);
    void PostImeUpdate(uint32_t message, uintptr_t wParam, intptr_t lParam, InputContext::Update update);
    uint32_t MsUntilNextTimer() const;

    WindowProcedure procedure_ = nullptr;
    uint32_t classStyle_ = 0;
    std::u16string title_;
    uint32_t style_ = 0;
    uint16_t icon_ = 0;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t clientWidth_ = 0;
    int32_t clientHeight_ = 0;
    bool alive_ = false;
    std::vector<uintptr_t> removedMenuCommands_;
    std::map<uintptr_t, Timer> timers_;
    std::function<uint32_t()> tick_;

    std::mutex queueMutex_;
    std::condition_variable queueSignal_;
    std::deque<WindowMessage> queue_;
    std::vector<RawInputEvent> rawInput_;
    LastDown lastDown_[3];
    InputContext ime_;
    std::bitset<256> keysDown_;
    // Set from the first reported composition to the commit, ahead of the queued messages.
    bool imeComposing_ = false;
    // The context changes that the queued IME messages bring, in their order.
    std::deque<InputContext::Update> imeUpdates_;
    // How many candidate lists the last open or change announced.
    size_t announcedLists_ = 0;
};

}  // namespace platform
