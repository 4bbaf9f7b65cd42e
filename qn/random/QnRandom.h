#pragma once

#include <cstdint>
#include <random>

// The C library's rand() and srand() as the engine's own seam: one process-wide generator giving 0 to 32767,
// the same sequence for a seed on every platform (tests seed it). Main thread only.
int QnRand();
void QnSrand(uint32_t seed);

// MT19937 with its block of 624 outputs in view. Srand seeds the generator; Generate fills the block with
// the next 624 tempered outputs (the sequence of std::mt19937 seeded alike) and starts reading at its
// first value. Next reads the block in order; when the block is used up it seeds the generator with the
// millisecond tick if it was never seeded, generates, and starts again.
struct tagQN_RANDOM {
    static constexpr int kBlockSize = 624;

    uint32_t values[kBlockSize] = {};
    int index = kBlockSize;

    void Srand(uint32_t seed);
    void Generate();
    uint32_t Next();
    // (Next() >> 1) * 2^-31, in [0, 1).
    double NextUnit();
    bool IsSeeded() const { return seeded_; }

  private:
    std::mt19937 generator_;
    bool seeded_ = false;
};
