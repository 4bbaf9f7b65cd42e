#pragma once

#include <cstdint>

#include "qn/string/QnString.h"

// The engine's audio clock in milliseconds.
uint64_t GetAudioClockMs();

// A duration measured on the audio clock: started with a length in milliseconds, it tells whether the
// length has run out and how far it has got in percent.
class AudioTimer {
  public:
    AudioTimer() = default;
    virtual ~AudioTimer() = default;

    void Start(int32_t durationMs);
    void Reset();
    // True when never started or reset (start time 0 or below), or when more than the duration has
    // passed; exactly the duration is not yet expired.
    bool IsExpired() const;
    // 100.0 once the elapsed time reaches the duration (also for a timer never started, whose elapsed
    // time is the whole clock); otherwise elapsed / duration * 100.
    double GetPercent() const;
    // GetPercent as "%0.1f".
    void FormatPercent(tagQN_STRING& out) const;

    int64_t GetStartTime() const { return startTime_; }
    void SetStartTime(int64_t startMs) { startTime_ = startMs; }
    int32_t GetDuration() const { return duration_; }
    // Now minus the start time.
    int64_t GetElapsed() const;

  private:
    uint32_t unused_ = 0;
    int64_t startTime_ = 0;
    int32_t duration_ = 0;
};
