#pragma once
// The packet scramble: every whole 32-bit word XORed with a key word chosen by a 16-bit index
// that travels with the message. Applying it twice with one index restores the bytes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "chrMisc/chrScrambleTable.h"

namespace devUZI {

class chrXorCrypt {
  public:
    // The four key bytes an index selects: the table entry, then the index, both little-endian.
    struct Key {
        std::uint8_t bytes[4];
        // The four bytes as the little-endian word a message's words are XORed with.
        std::uint32_t Word() const {
            return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
        }
    };

    explicit chrXorCrypt(std::shared_ptr<const chrScrambleTable> table) : table_(std::move(table)) {}

    bool HasTable() const { return table_ != nullptr; }

    // Draws the index from chrRandom (its low 16 bits) and scrambles in place with it.
    std::uint16_t Scramble(std::uint8_t* buffer, std::size_t length) const;
    void Unscramble(std::uint8_t* buffer, std::size_t length, std::uint16_t index) const;

    // Looking the key up once serves every buffer of a message: the table is too large to stay cached.
    // Without a table the key is all zero, which changes nothing.
    Key KeyOf(std::uint16_t index) const;
    // A hint that KeyOf(index) follows soon.
    void PrefetchKey(std::uint16_t index) const {
        if (table_) table_->Prefetch(index);
    }

    // The transformation itself.
    static void Apply(const Key& key, std::uint8_t* buffer, std::size_t length);

  private:
    std::shared_ptr<const chrScrambleTable> table_;
};

}  // namespace devUZI
