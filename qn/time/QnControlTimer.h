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
    double ElapsedSeconds() const;
    bool IsRunning() const { return running_; }

  private:
    uint64_t Elapsed100ns() const;

    uint64_t stored100ns_ = 0;
    uint64_t startedAt_ = 0;
    bool running_ = false;
};
