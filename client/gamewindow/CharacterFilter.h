#pragma once

#include <cstdint>

#include "qn/formats/BitSetFile.h"
#include "qn/string/QnString.h"

// The characters allowed in chat text or in character names: a bit per UTF-16 unit, read from the
// engine's bit-set files. A filter that holds no bits lets everything through.
class CharacterFilter {
  public:
    // 0 when the file cannot be opened; else whether the bit set could be read from it.
    int32_t Load(const char16_t* fileName);
    // Removes every character whose bit is clear.
    void Strip(tagQN_STRING& text) const;
    bool Allows(char16_t unit) const { return bits_.Test(unit); }

  private:
    tagQN_BITSET bits_;
    bool hasBits_ = false;
};
