/*
 * Produces MT19937 numbers in batches of 624 from one state shared by the whole process. Next
 * hands out the tempered block word by word and refills it once it is used up; Seed and Next take
 * the same lock.
 */
#include "chrMisc/chrRandom.h"

#include <mutex>

#include "chrMisc/chrTimer.h"

namespace devUZI {

namespace {

constexpr int kShift = 397;
constexpr std::uint32_t kMatrix = 0x9908B0DF;
constexpr std::uint32_t kUpper = 0x80000000;
constexpr std::uint32_t kLower = 0x7FFFFFFF;

}  // namespace

std::array<std::uint32_t, chrRandom::kStateWords> chrRandom::state_{};
std::array<std::uint32_t, chrRandom::kStateWords> chrRandom::block_{};
std::int32_t chrRandom::position_ = chrRandom::kStateWords;
bool chrRandom::seeded_ = false;
chrCrtSection chrRandom::lock_(4000);

void chrRandom::Seed(std::uint32_t seed) {
    std::lock_guard guard(lock_);
    std::uint32_t x = seed;
    for (auto& word : state_) {
        word = x & 0xFFFF0000;
        x = 69069 * x + 1;
        word |= x >> 16;
        x = 69069 * x + 1;
    }
    seeded_ = true;
    // Marks the block as used up, so the next draw generates from the new state instead of
    // returning leftovers.
    position_ = kStateWords;
}

void chrRandom::Generate() {
    for (int i = 0; i < kStateWords; ++i) {
        const std::uint32_t y = (state_[i] & kUpper) | (state_[(i + 1) % kStateWords] & kLower);
        // Works in place: from i = 227 on, (i + 397) % 624 wraps to words already renewed in this
        // pass, as the recurrence requires.
        state_[i] = state_[(i + kShift) % kStateWords] ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
    }
    for (int i = 0; i < kStateWords; ++i) {
        std::uint32_t y = state_[i];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680;
        y ^= (y << 15) & 0xEFC60000;
        y ^= y >> 18;
        block_[i] = y;
    }
    position_ = 0;
}

std::uint32_t chrRandom::Next() {
    std::lock_guard guard(lock_);
    if (position_ >= kStateWords) {
        // Seed takes the lock again while it is held here, which works only because chrCrtSection
        // is recursive.
        if (!seeded_) Seed(chrTimeGetTime());
        Generate();
    }
    return block_[position_++];
}

}  // namespace devUZI
