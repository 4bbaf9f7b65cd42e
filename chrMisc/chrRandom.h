#pragma once
// The process-wide random source: MT19937, seeded from the millisecond timer at the first draw.
#include <array>
#include <cstdint>

#include "chrThread/chrCrtSection.h"

namespace devUZI {

class chrRandom {
  public:
    static constexpr int kStateWords = 624;

    static std::uint32_t Next();
    // The 1998 reference seeding. Next seeds from the timer only when nothing seeded it before;
    // a test seeds it to get a known sequence.
    static void Seed(std::uint32_t seed);

  private:
    // Twists the whole state and tempers it into the output block.
    static void Generate();

    static std::array<std::uint32_t, kStateWords> state_;
    static std::array<std::uint32_t, kStateWords> block_;
    static std::int32_t position_;
    static bool seeded_;
    static chrCrtSection lock_;
};

}  // namespace devUZI
