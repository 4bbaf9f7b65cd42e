/*
 * Runs the message queue, timers, key states and input-method state of a window. Reports from a
 * back end and calls to Post append to the queue under queueMutex_. Get and Peek pump native
 * events and take the next message, and Dispatch passes it to Send or to the procedure of its
 * timer. Send updates the key and input-method state just before it calls the window procedure, so
 * that state follows the messages handled. Send delivers nothing before Create sets alive_ or
 * after Destroy clears it.
 */
#include "platform/window/AppWindow.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

// Frame sizes of our window styles, in pixels: a sizing frame, a fixed frame and the caption bar.
constexpr int32_t kSizingFrame = 8;
constexpr int32_t kFixedFrame = 3;
constexpr int32_t kCaptionHeight = 23;
// Longest wait of a blocking Get between two looks at the native events.
constexpr uint32_t kMaxWaitMs = 50;

std::atomic<bool> g_closeRequested{false};
// A signal handler may only touch an atomic that is lock-free, so the build stops where this one
// is not.
static_assert(std::atomic<bool>::is_always_lock_free);

// The tick wraps after about 49.7 days. Users subtract two ticks as unsigned values, which stays
// right across the wrap: 0x10 - 0xFFFFFFF0 is 32 ms.
uint32_t SteadyMilliseconds() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The IME messages that bring a change of the input context with them (queued beside the message).
bool CarriesImeUpdate(uint32_t message, uintptr_t wParam) {
    if (message == WM_IME_STARTCOMPOSITION || message == WM_IME_COMPOSITION ||
        message == WM_IME_ENDCOMPOSITION)
        return true;
    // IMN_SETOPENSTATUS is left out because SetImeOpenStatus posts it without an update. Listed
    // here, it would use up the update of a later message.
    return message == WM_IME_NOTIFY &&
           (wParam == IMN_OPENCANDIDATE || wParam == IMN_CHANGECANDIDATE || wParam == IMN_CLOSECANDIDATE);
}

// One bit for each of the first count lists.
intptr_t ListMask(size_t count) {
    count = std::min(count, InputContext::kMaxCandidateLists);
    // Three lists give 7. Shifting a 32-bit value by 32 is undefined, hence the separate case.
    return count >= 32 ? intptr_t(0xFFFFFFFFu) : intptr_t((uint32_t(1) << count) - 1);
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
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so both must be set for a caption
    // bar. With a sizing frame and a caption, a client of 0, 0, 800, 600 gives -8, -31, 808, 608.
    int32_t caption = ((style & WS_CAPTION) == WS_CAPTION) ? kCaptionHeight : 0;
    return {client.left - frame, client.top - frame - caption, client.right + frame, client.bottom + frame};
}

bool AppWindow::Create(const WindowClass& windowClass, std::u16string_view title, uint32_t style,
                       int32_t clientWidth, int32_t clientHeight) {
    if (alive_ || !windowClass.procedure) return false;
    procedure_ = windowClass.procedure;
    classStyle_ = windowClass.style;
    icon_ = windowClass.icon;
    title_ = title;
    style_ = style;
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    if (!NativeCreate()) return false;
    // Must come before WM_CREATE, which Send would otherwise drop. The procedure may destroy the
    // window while handling it, so the result is alive_ and not simply true.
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
    // Sent while alive_ still holds, or the procedure would not get it. The queue is kept, so a
    // WM_QUIT posted during WM_DESTROY still reaches Get.
    Send(WM_DESTROY);
    alive_ = false;
    timers_.clear();
    NativeDestroy();
}

intptr_t AppWindow::Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!alive_) return 0;
    if (CarriesImeUpdate(message, wParam)) {
        // Messages and updates pair up by order alone: each IME message takes the oldest update.
        // The lock must be gone before the procedure runs, as that may call Post, which takes the
        // same mutex.
        std::unique_lock lock(queueMutex_);
        if (!imeUpdates_.empty()) {
            InputContext::Update update = std::move(imeUpdates_.front());
            imeUpdates_.pop_front();
            lock.unlock();
            ime_.Apply(update);
        }
    }
    // The mask keeps the index inside the 256 bits. Setting the bit first lets the procedure see
    // the key as down while it handles this very message.
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) keysDown_.set(wParam & 0xFF);
    if (message == WM_KEYUP || message == WM_SYSKEYUP) keysDown_.reset(wParam & 0xFF);
    return procedure_(this, message, wParam, lParam);
}

int16_t AppWindow::GetKeyState(uintptr_t virtualKey) const {
    return virtualKey < keysDown_.size() && keysDown_.test(virtualKey) ? int16_t(0x8000) : int16_t(0);
}

std::vector<RawInputEvent> AppWindow::TakeRawInput() {
    std::lock_guard lock(queueMutex_);
    return std::exchange(rawInput_, {});
}

void AppWindow::SetImeOpenStatus(bool open) {
    if (ime_.GetOpenStatus() == open) return;
    ime_.SetOpenStatus(open);
    OpenTextInput(open);
    Post(WM_IME_NOTIFY, IMN_SETOPENSTATUS);
    // Closing ends a composition in progress without committing it; what is typed next comes as characters.
    if (!open && imeComposing_) {
        imeComposing_ = false;
        PostImeUpdate(WM_IME_ENDCOMPOSITION, 0, 0, InputContext::Update{InputContext::Update::Kind::End});
    }
}

void AppWindow::ReportRawInput(const RawInputEvent& event) {
    std::lock_guard lock(queueMutex_);
    rawInput_.push_back(event);
}

void AppWindow::ReportMouseButton(int index, bool up, Point client, uintptr_t keys) {
    static constexpr uint32_t kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr uint32_t kUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    static constexpr uint32_t kDouble[] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    // Raw input gets every button, even one that has no window message and stops at the next
    // check.
    ReportRawInput({RawInputEvent::Kind::MouseButton, !up, static_cast<uint32_t>(index)});
    if (index < 0 || index > 2) return;
    uint32_t message = up ? kUp[index] : kDown[index];
    if (!up) {
        LastDown& last = lastDown_[index];
        const uint32_t now = Now();
        // The valid flag keeps the zeroed initial record from passing for a first down. Each axis
        // is measured alone: a move of 2, 2 still counts, one of 3, 0 does not.
        const bool isDouble = (classStyle_ & CS_DBLCLKS) && last.valid && now - last.time <= kDoubleClickMs &&
                              std::abs(client.x - last.at.x) <= kDoubleClickDistance &&
                              std::abs(client.y - last.at.y) <= kDoubleClickDistance;
        if (isDouble) message = kDouble[index];
        // A double click ends the pair: a third down starts a new one.
        last = isDouble ? LastDown{} : LastDown{now, client, true};
    }
    Post(message, keys, MakeLParam(client.x, client.y));
}

void AppWindow::PostImeUpdate(uint32_t message, uintptr_t wParam, intptr_t lParam,
                              InputContext::Update update) {
    {
        // The update goes in before its message, so whoever handles the message finds it waiting.
        std::lock_guard lock(queueMutex_);
        imeUpdates_.push_back(std::move(update));
    }
    Post(message, wParam, lParam);
}

void AppWindow::ReportComposition(std::u16string_view text, int32_t cursor, int32_t targetStart,
                                  int32_t targetLength) {
    using Update = InputContext::Update;
    if (!imeComposing_) {
        imeComposing_ = true;
        PostImeUpdate(WM_IME_STARTCOMPOSITION, 0, 0, Update{Update::Kind::Start});
    }
    Update compose{Update::Kind::Compose, std::u16string(text)};
    compose.attributes.assign(text.size(), InputContext::kAttrInput);
    // Clips the target to the text: with 5 units, start 3 and length 4 mark units 3 and 4, and
    // start -1 with length 3 marks units 0 and 1.
    for (int32_t i = std::max(targetStart, 0);
         i < targetStart + targetLength && i < static_cast<int32_t>(text.size()); ++i) {
        compose.attributes[static_cast<size_t>(i)] = InputContext::kAttrTargetConverted;
    }
    compose.cursor = cursor;
    const uintptr_t last = text.empty() ? 0 : text.back();
    PostImeUpdate(WM_IME_COMPOSITION, last, GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS, std::move(compose));
}

void AppWindow::ReportCommit(std::u16string_view text) {
    using Update = InputContext::Update;
    if (!imeComposing_) {
        // One message per UTF-16 unit, so a character beyond U+FFFF arrives as two.
        for (char16_t unit : text) Post(WM_CHAR, unit, 1);
        return;
    }
    imeComposing_ = false;
    const uintptr_t last = text.empty() ? 0 : text.back();
    PostImeUpdate(WM_IME_COMPOSITION, last, GCS_RESULTSTR,
                  Update{Update::Kind::Commit, std::u16string(text)});
    PostImeUpdate(WM_IME_ENDCOMPOSITION, 0, 0, Update{Update::Kind::End});
}

void AppWindow::ReportCandidates(uintptr_t command, std::vector<InputContext::CandidateList> lists) {
    using Update = InputContext::Update;
    // A close has to name lists that are no longer passed in, so their count comes from the
    // previous report. After two lists were opened, closing posts mask 3 with an empty update and
    // resets the count.
    size_t named = lists.size();
    if (command == IMN_CLOSECANDIDATE) {
        named = announcedLists_;
        lists.clear();
    }
    announcedLists_ = lists.size();
    Update update{Update::Kind::Candidates};
    update.candidates = std::move(lists);
    PostImeUpdate(WM_IME_NOTIFY, command, ListMask(named), std::move(update));
}

void AppWindow::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    {
        // Released before the notify, so that a woken thread can take the mutex at once.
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
    // A close request overtakes the queue. A mere look leaves the flag set, so the next Peek
    // reports it again.
    if (g_closeRequested.load() && alive_) {
        out = {WM_CLOSE, kCloseFromSignal, 0};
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

// RequestCloseFromSignal wakes nobody, so waits are kept to kMaxWaitMs and the flag is looked at
// again after each.
bool AppWindow::Get(WindowMessage& out) {
    while (!Peek(out, true)) PumpEvents(std::min(MsUntilNextTimer(), kMaxWaitMs));
    return out.message != WM_QUIT;
}

intptr_t AppWindow::Dispatch(const WindowMessage& message) {
    // TakeDueTimer puts the timer's procedure in lParam, so a WM_TIMER posted by hand must carry 0
    // or such a pointer there.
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
    // An interval of 0 would be due at every look and keep Get from waiting. The first firing
    // comes a full interval from now. timers_ has no lock, so timer calls belong on the window's
    // own thread.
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
        // Counts from now, not from the missed due time: a 10 ms timer looked at after 35 ms fires
        // once, not three times.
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
        // An overdue timer must give 0, as the unsigned subtraction would wrap to a huge wait.
        wait = std::min(wait, elapsed >= timer.intervalMs ? 0 : timer.intervalMs - elapsed);
    }
    return wait;
}

Rect AppWindow::WindowRect() const {
    // x_ and y_ place the client area's corner on the screen, so the frame extends up and left of
    // them.
    Rect outer = AdjustWindowRect(ClientRect(), style_);
    return {outer.left + x_, outer.top + y_, outer.right + x_, outer.bottom + y_};
}

Point AppWindow::ClientToScreen(Point p) const { return {p.x + x_, p.y + y_}; }
Point AppWindow::ScreenToClient(Point p) const { return {p.x - x_, p.y - y_}; }

// Only stores the size; no WM_SIZE is posted from here.
void AppWindow::SetClientSize(int32_t width, int32_t height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

void AppWindow::SetPosition(int32_t x, int32_t y) {
    x_ = x;
    y_ = y;
}

}  // namespace platform
