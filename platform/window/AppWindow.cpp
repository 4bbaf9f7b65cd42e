#include "platform/window/AppWindow.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

// Frame sizes of our window styles, in pixels: a sizing frame, a fixed frame and the caption bar.
constexpr int32_t kSizingFrame = 8;
constexpr int32_t kFixedFrame = 3;
constexpr int32_t kCaptionHeight = 23;
// Longest wait of a blocking Get between two looks at the native events.
constexpr uint32_t kMaxWaitMs = 50;

std::atomic<bool> g_closeRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

uint32_t SteadyMilliseconds() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

AppWindow::AppWindow() : tick_(SteadyMilliseconds) {}

AppWindow::~AppWindow() = default;

Rect AppWindow::AdjustWindowRect(Rect client, uint32_t style) {
    int32_t frame = 0;
    if (style & WS_THICKFRAME)
        frame = kSizingFrame;
    else if (style & (WS_CAPTION | WS_BORDER))
        frame = kFixedFrame;
    int32_t caption = ((style & WS_CAPTION) == WS_CAPTION) ? kCaptionHeight : 0;
    return {client.left - frame, client.top - frame - caption, client.right + frame, client.bottom + frame};
}

bool AppWindow::Create(const WindowClass& windowClass, std::u16string_view title, uint32_t style,
                       int32_t clientWidth, int32_t clientHeight) {
    if (alive_ || !windowClass.procedure) return false;
    procedure_ = windowClass.procedure;
    icon_ = windowClass.icon;
    title_ = title;
    style_ = style;
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    if (!NativeCreate()) return false;
    alive_ = true;
    Send(WM_CREATE);
    return alive_;
}

void AppWindow::Show() {
    if (!alive_) return;
    Send(WM_ACTIVATE, WA_ACTIVE);
    Send(WM_SIZE, SIZE_RESTORED, MakeLParam(clientWidth_, clientHeight_));
}

void AppWindow::Destroy() {
    if (!alive_) return;
    Send(WM_DESTROY);
    alive_ = false;
    timers_.clear();
    NativeDestroy();
}

intptr_t AppWindow::Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!alive_) return 0;
    return procedure_(this, message, wParam, lParam);
}

void AppWindow::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back({message, wParam, lParam});
    }
    queueSignal_.notify_all();
    WakeFromPost();
}

void AppWindow::PostQuit(int32_t exitCode) { Post(WM_QUIT, static_cast<uintptr_t>(exitCode)); }

void AppWindow::RequestCloseFromSignal() { g_closeRequested.store(true); }

bool AppWindow::Peek(WindowMessage& out, bool remove) {
    PumpEvents(0);
    if (g_closeRequested.load() && alive_) {
        out = {WM_CLOSE, 0, 0};
        if (remove) g_closeRequested.store(false);
        return true;
    }
    {
        std::lock_guard lock(queueMutex_);
        if (!queue_.empty()) {
            out = queue_.front();
            if (remove) queue_.pop_front();
            return true;
        }
    }
    return TakeDueTimer(out, remove);
}

bool AppWindow::Get(WindowMessage& out) {
    while (!Peek(out, true)) PumpEvents(std::min(MsUntilNextTimer(), kMaxWaitMs));
    return out.message != WM_QUIT;
}

intptr_t AppWindow::Dispatch(const WindowMessage& message) {
    if (message.message == WM_TIMER && message.lParam != 0) {
        if (!alive_) return 0;
        auto procedure = reinterpret_cast<TimerProcedure>(message.lParam);
        procedure(this, WM_TIMER, message.wParam, Now());
        return 0;
    }
    return Send(message.message, message.wParam, message.lParam);
}

intptr_t AppWindow::DefaultProcedure(uint32_t message, uintptr_t, intptr_t) {
    if (message == WM_CLOSE) Destroy();
    return 0;
}

uintptr_t AppWindow::SetTimer(uintptr_t id, uint32_t intervalMs, TimerProcedure procedure) {
    if (!alive_ || id == 0) return 0;
    timers_[id] = Timer{std::max<uint32_t>(intervalMs, 1), procedure, Now()};
    return id;
}

bool AppWindow::KillTimer(uintptr_t id) { return timers_.erase(id) != 0; }

std::optional<uint32_t> AppWindow::TimerInterval(uintptr_t id) const {
    auto it = timers_.find(id);
    if (it == timers_.end()) return std::nullopt;
    return it->second.intervalMs;
}

bool AppWindow::TakeDueTimer(WindowMessage& out, bool remove) {
    uint32_t now = Now();
    for (auto& [id, timer] : timers_) {
        if (now - timer.lastFired < timer.intervalMs) continue;
        out = {WM_TIMER, id, reinterpret_cast<intptr_t>(timer.procedure)};
        if (remove) timer.lastFired = now;
        return true;
    }
    return false;
}

uint32_t AppWindow::MsUntilNextTimer() const {
    uint32_t now = Now();
    uint32_t wait = kMaxWaitMs;
    for (const auto& [id, timer] : timers_) {
        uint32_t elapsed = now - timer.lastFired;
        wait = std::min(wait, elapsed >= timer.intervalMs ? 0 : timer.intervalMs - elapsed);
    }
    return wait;
}

Rect AppWindow::WindowRect() const {
    Rect outer = AdjustWindowRect(ClientRect(), style_);
    return {outer.left + x_, outer.top + y_, outer.right + x_, outer.bottom + y_};
}

Point AppWindow::ClientToScreen(Point p) const { return {p.x + x_, p.y + y_}; }

void AppWindow::SetClientSize(int32_t width, int32_t height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

void AppWindow::SetPosition(int32_t x, int32_t y) {
    x_ = x;
    y_ = y;
}

}  // namespace platform
