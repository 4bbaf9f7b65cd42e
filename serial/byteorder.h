#pragma once

#include <bit>
#include <cstdint>

// Pure byte reversals: every bit pattern, NaNs included, comes out exactly reversed.
inline std::uint16_t SwapBytes16(std::uint16_t v) { return static_cast<std::uint16_t>((v >> 8) | (v << 8)); }
inline std::uint32_t SwapBytes32(std::uint32_t v) { return __builtin_bswap32(v); }
inline std::uint64_t SwapBytes64(std::uint64_t v) { return __builtin_bswap64(v); }
inline float SwapFloat(float v) { return std::bit_cast<float>(SwapBytes32(std::bit_cast<std::uint32_t>(v))); }
inline double SwapDouble(double v) {
    return std::bit_cast<double>(SwapBytes64(std::bit_cast<std::uint64_t>(v)));
}

// A number as it travels: most significant byte first.
template <class T>
T ToBigEndian(T v) {
    if constexpr (sizeof(T) == 1) {
        return v;
    } else if constexpr (sizeof(T) == 2) {
        return static_cast<T>(SwapBytes16(static_cast<std::uint16_t>(v)));
    } else if constexpr (sizeof(T) == 4) {
        return static_cast<T>(SwapBytes32(static_cast<std::uint32_t>(v)));
    } else {
        return static_cast<T>(SwapBytes64(static_cast<std::uint64_t>(v)));
    }
}
