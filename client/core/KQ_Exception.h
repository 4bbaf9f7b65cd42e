#pragma once

#include <cstdint>

// Invalid data met during a frame; only the per-frame function catches it.
struct KQ_Exception {
    std::uint32_t code = 0;
};
