/*
 * Measures a span by storing one reading of the audio clock and subtracting it from later ones;
 * the queries take a fresh reading on each call and change nothing.
 */
#include "client/core/AudioTimer.h"

#include "qn/time/QnClock.h"

uint64_t GetAudioClockMs() { return QnGetAudioTime() / 10000; }

void AudioTimer::Start(int32_t durationMs) {
    startTime_ = static_cast<int64_t>(GetAudioClockMs());
    duration_ = durationMs;
}

void AudioTimer::Reset() {
    startTime_ = 0;
    duration_ = 0;
}

int64_t AudioTimer::GetElapsed() const { return static_cast<int64_t>(GetAudioClockMs()) - startTime_; }

bool AudioTimer::IsExpired() const {
    if (startTime_ <= 0) return true;
    return static_cast<double>(GetElapsed()) > static_cast<double>(duration_);
}

double AudioTimer::GetPercent() const {
    const int64_t elapsed = GetElapsed();
    // Returning here keeps the result from passing 100; 250 ms of 1000 goes on to give 25.0.
    if (elapsed >= duration_) return 100.0;
    return static_cast<double>(elapsed) / static_cast<double>(duration_) * 100.0;
}

void AudioTimer::FormatPercent(tagQN_STRING& out) const { out.swprintf(u"%0.1f", GetPercent()); }
