/*
 * Keeps two unrelated generators: a linear congruential one on a file-wide state, and a Mersenne
 * Twister served block by block.
 */
#include "qn/random/QnRandom.h"

#include "qn/time/QnClock.h"

namespace {

uint32_t g_randState = 1;

}  // namespace

int QnRand() {
    // The sum wraps modulo 2^32 and bits 16 to 30 are returned: from state 1 the next state is
    // 2745024, which gives 41.
    g_randState = g_randState * 214013u + 2531011u;
    return int((g_randState >> 16) & 0x7FFF);
}

void QnSrand(uint32_t seed) { g_randState = seed; }

void tagQN_RANDOM::Srand(uint32_t seed) {
    // index stays as it is, so Next still serves what is left of the current block until Generate
    // runs.
    generator_.seed(seed);
    seeded_ = true;
}

void tagQN_RANDOM::Generate() {
    for (uint32_t& value : values) value = static_cast<uint32_t>(generator_());
    index = 0;
}

uint32_t tagQN_RANDOM::Next() {
    if (index < 0 || index >= kBlockSize) {
        if (!seeded_) Srand(QnGetTickCount());
        Generate();
    }
    return values[index++];
}

double tagQN_RANDOM::NextUnit() { return static_cast<double>(Next() >> 1) * (1.0 / 2147483648.0); }
