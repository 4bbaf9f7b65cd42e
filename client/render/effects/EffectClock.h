#pragma once

#include <cstdint>

#include "qn/random/QnRandom.h"
#include "qn/time/QnControlTimer.h"

// An effect's own timer, reset when the effect is made, and its random source, seeded from the
// millisecond tick then.
class EffectClock {
  public:
    EffectClock();

    // Seconds since the effect was made.
    float Now() { return timer_.Control(tagQN_CONTROLTIMER::kRead); }
    // The generator's next output, and that output in [0, 1).
    uint32_t Raw() { return random_.Next(); }
    double Unit() { return random_.NextUnit(); }

  private:
    tagQN_CONTROLTIMER timer_;
    tagQN_RANDOM random_;
};
