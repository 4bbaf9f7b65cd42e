#include "qn/time/QnClock.h"

#include <chrono>
#include <thread>

namespace {

QnSystemClock g_systemClock;
QnClock* g_clock = nullptr;

}  // namespace

uint64_t QnSystemClock::Now100ns() const {
    using Units = std::chrono::duration<uint64_t, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Units>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::time_t QnSystemClock::WallTime() const { return std::time(nullptr); }

void QnManualClock::Advance100ns(uint64_t units) {
    now_.fetch_add(units, std::memory_order_relaxed);
    carry100ns_ += units;
    wall_.fetch_add(static_cast<std::time_t>(carry100ns_ / 10000000), std::memory_order_relaxed);
    carry100ns_ %= 10000000;
}

QnClock& QnGetClock() { return g_clock ? *g_clock : g_systemClock; }

void QnSetClock(QnClock* clock) { g_clock = clock; }

QnScopedClock::QnScopedClock(QnClock& clock) : previous_(g_clock) { g_clock = &clock; }

QnScopedClock::~QnScopedClock() { g_clock = previous_; }

uint64_t QnGetAudioTime() { return QnGetClock().Now100ns(); }

uint32_t QnGetTickCount() { return static_cast<uint32_t>(QnGetClock().Now100ns() / 10000); }

std::time_t QnGetWallTime() { return QnGetClock().WallTime(); }

int QnCheckSystemTimerPrecision(uint32_t tolerancePpm, uint32_t sampleMs) {
    // A replaced clock has no hardware timer to check.
    if (g_clock) return 1;
    const uint64_t steadyStart = g_systemClock.Now100ns();
    const auto wallStart = std::chrono::system_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(sampleMs));
    const double steady = static_cast<double>(g_systemClock.Now100ns() - steadyStart) * 100.0;
    const double wall = static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now() - wallStart)
            .count());
    const double drift = steady > wall ? steady - wall : wall - steady;
    return drift * 1e6 <= static_cast<double>(tolerancePpm) * steady ? 1 : 0;
}
