#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "serial/serialbuffer.h"

// Upper-case hex of every byte, no separators.
inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

// The same hex with the spaces a test writes for readability taken out.
inline std::string Packed(std::string_view spaced) {
    std::string text;
    for (char c : spaced) {
        if (c != ' ') text += c;
    }
    return text;
}

// A buffer holding the first n bytes of another.
inline serialbuffer Prefix(const serialbuffer& whole, std::size_t n) { return serialbuffer(whole.Data(), n); }
