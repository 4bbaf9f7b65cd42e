#pragma once

#include <cstdint>

// A stopwatch on the engine clock. Control (mode):
//   0  elapsed := 0, and the timer runs
//   1  runs on from the elapsed time it has
//   2  stops, keeping the elapsed time
//   3  reads
// Every mode answers the elapsed seconds after it took effect. A new timer is stopped at 0. The count is
// kept in 64-bit clock units, so long runs lose no resolution before the conversion.
struct tagQN_CONTROLTIMER {
    // The modes by name.
    static constexpr int kRestart = 0;
    static constexpr int kRun = 1;
    static constexpr int kStop = 2;
    static constexpr int kRead = 3;

    float Control(int mode);
    // What Control(kRead) answers, with the clock's reading (QnGetAudioTime) given: a frame that reads
    // many timers reads the clock once.
    float ReadAt(uint64_t now100ns) const { return static_cast<float>(SecondsAt(now100ns)); }
    double ElapsedSeconds() const;
    bool IsRunning() const { return running_; }

  private:
    // A count stays far below 2^63 units (29,000 years), so it converts as a signed one, in one instruction.
    double SecondsAt(uint64_t now100ns) const {
        return static_cast<double>(static_cast<int64_t>(Elapsed100nsAt(now100ns))) * 1e-7;
    }
    uint64_t Elapsed100nsAt(uint64_t now100ns) const {
        if (!running_) return stored100ns_;
        // A reading from before the start (a frame's clock taken before the timer restarted in that frame,
        // or a clock swapped for an earlier one) is no time passed rather than a wrapped count.
        return now100ns > startedAt_ ? stored100ns_ + (now100ns - startedAt_) : stored100ns_;
    }

    uint64_t stored100ns_ = 0;
    uint64_t startedAt_ = 0;
    bool running_ = false;
};
