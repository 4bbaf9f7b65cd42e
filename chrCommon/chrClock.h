#pragma once
// The library's millisecond clock and sleep. Code that waits reads them through chrGetClock, so a test
// installs a manual clock and no wait of the library costs real time.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace devUZI {

class chrClock {
  public:
    virtual ~chrClock() = default;
    // Milliseconds of a steady clock, 32 bits wide: it wraps after about 49 days.
    virtual std::uint32_t NowMs() const = 0;
    virtual void SleepMs(std::uint32_t ms) = 0;
};

// The machine's steady clock; a sleep blocks the calling thread.
class chrSystemClock final : public chrClock {
  public:
    std::uint32_t NowMs() const override;
    void SleepMs(std::uint32_t ms) override;
};

// Time moves only when told to, or by a sleep, which returns at once after moving it and is recorded.
// Any thread may read, advance or sleep on it.
class chrManualClock final : public chrClock {
  public:
    explicit chrManualClock(std::uint32_t startMs = 0) : now_(startMs) {}

    std::uint32_t NowMs() const override { return now_.load(); }
    void SleepMs(std::uint32_t ms) override;
    void AdvanceMs(std::uint32_t ms) { now_ += ms; }
    // Runs during every later sleep, on the sleeping thread, after the time moved; set it before any
    // thread sleeps.
    void OnSleep(std::function<void()> hook) { onSleep_ = std::move(hook); }
    // Every sleep so far, in the order they were asked for.
    std::vector<std::uint32_t> Sleeps() const;

  private:
    std::atomic<std::uint32_t> now_;
    mutable std::mutex sleepsLock_;
    std::vector<std::uint32_t> sleeps_;
    std::function<void()> onSleep_;
};

// The clock in use: the system clock unless another was set; chrSetClock(nullptr) goes back to it.
chrClock& chrGetClock();
void chrSetClock(chrClock* clock);

// Installs a clock for the object's lifetime and puts the previous one back.
class chrScopedClock {
  public:
    explicit chrScopedClock(chrClock& clock);
    ~chrScopedClock();
    chrScopedClock(const chrScopedClock&) = delete;
    chrScopedClock& operator=(const chrScopedClock&) = delete;

  private:
    chrClock* previous_;
};

}  // namespace devUZI
