#include "chrCommon/chrClock.h"

#include <chrono>
#include <thread>

namespace devUZI {

namespace {

chrSystemClock systemClock;
std::atomic<chrClock*> currentClock{nullptr};

}  // namespace

std::uint32_t chrSystemClock::NowMs() const {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void chrSystemClock::SleepMs(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void chrManualClock::SleepMs(std::uint32_t ms) {
    {
        std::lock_guard lock(sleepsLock_);
        sleeps_.push_back(ms);
    }
    now_ += ms;
    if (onSleep_) onSleep_();
}

std::vector<std::uint32_t> chrManualClock::Sleeps() const {
    std::lock_guard lock(sleepsLock_);
    return sleeps_;
}

chrClock& chrGetClock() {
    chrClock* clock = currentClock.load();
    return clock != nullptr ? *clock : systemClock;
}

void chrSetClock(chrClock* clock) { currentClock = clock; }

chrScopedClock::chrScopedClock(chrClock& clock) : previous_(currentClock.exchange(&clock)) {}

chrScopedClock::~chrScopedClock() { currentClock = previous_; }

}  // namespace devUZI
