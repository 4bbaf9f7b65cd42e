#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>

// Every time the engine and the programs on it read comes from one clock, so tests can replace it with a
// manual one and never wait for real time to pass.
class QnClock {
  public:
    virtual ~QnClock() = default;
    // Monotonic time in 100-ns units.
    virtual uint64_t Now100ns() const = 0;
    // Calendar time, seconds since 1970.
    virtual std::time_t WallTime() const = 0;
};

// The machine's steady clock and calendar.
class QnSystemClock final : public QnClock {
  public:
    uint64_t Now100ns() const override;
    std::time_t WallTime() const override;
};

// Time moves only when told to. One thread moves it; any thread may read it.
class QnManualClock final : public QnClock {
  public:
    explicit QnManualClock(uint64_t start100ns = 0, std::time_t wallTime = 0)
        : now_(start100ns), wall_(wallTime) {}

    uint64_t Now100ns() const override { return now_.load(std::memory_order_relaxed); }
    std::time_t WallTime() const override { return wall_.load(std::memory_order_relaxed); }

    void AdvanceMs(uint64_t ms) { Advance100ns(ms * 10000); }
    // Also moves the calendar by the whole seconds that pass.
    void Advance100ns(uint64_t units);
    void SetWallTime(std::time_t wallTime) { wall_.store(wallTime, std::memory_order_relaxed); }

  private:
    std::atomic<uint64_t> now_;
    uint64_t carry100ns_ = 0;
    std::atomic<std::time_t> wall_;
};

// The clock in use; the system clock unless one was set. SetClock(nullptr) goes back to the system clock.
QnClock& QnGetClock();
void QnSetClock(QnClock* clock);

// Installs a clock for the lifetime of the object and puts the previous one back.
class QnScopedClock {
  public:
    explicit QnScopedClock(QnClock& clock);
    ~QnScopedClock();
    QnScopedClock(const QnScopedClock&) = delete;
    QnScopedClock& operator=(const QnScopedClock&) = delete;

  private:
    QnClock* previous_;
};

// The audio clock in 100-ns units; divided by 10000 it gives milliseconds.
uint64_t QnGetAudioTime();
// The millisecond tick; wraps after about 49 days.
uint32_t QnGetTickCount();
std::time_t QnGetWallTime();

// Samples the monotonic clock against the calendar for sampleMs milliseconds and fails (0) when they
// differ by more than tolerancePpm parts per million. Succeeds at once while a replaced clock is in use.
int QnCheckSystemTimerPrecision(uint32_t tolerancePpm, uint32_t sampleMs);
