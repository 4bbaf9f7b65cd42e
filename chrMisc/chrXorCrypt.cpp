/*
 * Scrambles buffers in place by XOR with four key bytes built from an index and its table entry.
 * Scramble draws the index and returns it; the caller must pass it on, because Unscramble rebuilds
 * the key from it.
 */
#include "chrMisc/chrXorCrypt.h"

#include <cstring>

#include "chrMisc/chrRandom.h"

namespace devUZI {

chrXorCrypt::Key chrXorCrypt::KeyOf(std::uint16_t index) const {
    if (!table_) return {};
    const std::uint16_t entry = (*table_)[index];
    return {{static_cast<std::uint8_t>(entry), static_cast<std::uint8_t>(entry >> 8),
             static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(index >> 8)}};
}

void chrXorCrypt::Apply(const Key& keyBytes, std::uint8_t* buffer, std::size_t length) {
    const std::uint8_t* key = keyBytes.bytes;
    std::uint32_t keyWord;
    // Key and data words are loaded in the same native byte order, so byte k of a word always
    // meets key byte k; memcpy also permits unaligned buffers.
    std::memcpy(&keyWord, key, sizeof keyWord);
    // Rounds down to whole words: length 7 gives 4, leaving a tail of 3.
    const std::size_t whole = length / 4 * 4;
    for (std::size_t i = 0; i < whole; i += 4) {
        std::uint32_t word;
        std::memcpy(&word, buffer + i, sizeof word);
        word ^= keyWord;
        std::memcpy(buffer + i, &word, sizeof word);
    }
    // Of a tail of t bytes only the first changes, XORed with k0 .. k(t-1) in turn.
    for (std::size_t k = 0; k < length - whole; ++k) buffer[whole] ^= key[k];
}

std::uint16_t chrXorCrypt::Scramble(std::uint8_t* buffer, std::size_t length) const {
    const auto index = static_cast<std::uint16_t>(chrRandom::Next());
    Unscramble(buffer, length, index);
    return index;
}

void chrXorCrypt::Unscramble(std::uint8_t* buffer, std::size_t length, std::uint16_t index) const {
    Apply(KeyOf(index), buffer, length);
}

}  // namespace devUZI
