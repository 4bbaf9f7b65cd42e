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
            stored100ns_ = Elapsed100nsAt(now);
            running_ = false;
            break;
        default:
            break;
    }
    return ReadAt(now);
}

// A stopped timer does not read the clock.
double tagQN_CONTROLTIMER::ElapsedSeconds() const { return SecondsAt(running_ ? QnGetAudioTime() : 0); }
