#pragma once
// Numbers 0 to 32767 from a seed: the same seed gives the same numbers on every system.
#include <cstdint>
#include <random>

class SeededRandom {
  public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    int Next() { return static_cast<int>((engine_() >> 8) & 0x7FFF); }

  private:
    std::minstd_rand engine_;
};
