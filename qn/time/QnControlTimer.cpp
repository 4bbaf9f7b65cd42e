#include "qn/time/QnControlTimer.h"

#include "qn/time/QnClock.h"

float tagQN_CONTROLTIMER::Control(int mode) {
    const uint64_t now = QnGetAudioTime();
    switch (mode) {
        case 0:
            stored100ns_ = 0;
            startedAt_ = now;
            running_ = true;
            break;
        case 1:
            if (!running_) {
                startedAt_ = now;
                running_ = true;
            }
            break;
        case 2:
            stored100ns_ = Elapsed100ns();
            running_ = false;
            break;
        default:
            break;
    }
    return static_cast<float>(ElapsedSeconds());
}

double tagQN_CONTROLTIMER::ElapsedSeconds() const { return static_cast<double>(Elapsed100ns()) / 1e7; }

uint64_t tagQN_CONTROLTIMER::Elapsed100ns() const {
    if (!running_) return stored100ns_;
    const uint64_t now = QnGetAudioTime();
    // A clock swapped for an earlier one reads as no time passed rather than as a wrapped count.
    return now > startedAt_ ? stored100ns_ + (now - startedAt_) : stored100ns_;
}
