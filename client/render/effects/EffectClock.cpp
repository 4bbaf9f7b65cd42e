/*
 * Starts the timer and seeds the generator, so clocks built within one tick draw identical random
 * numbers.
 */
#include "client/render/effects/EffectClock.h"

#include "qn/time/QnClock.h"

EffectClock::EffectClock() {
    timer_.Control(tagQN_CONTROLTIMER::kRestart);
    random_.Srand(QnGetTickCount());
}
