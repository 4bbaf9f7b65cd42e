#pragma once

#include <cstdint>
#include <string>

#include "client/xm/WideKeyHashTable.h"

// The model layer's table from a key text (a model or instance id in hexadecimal, a file name) to a
// value it does not own: the asset library's wide-key table, whose hash is the integer one.
template <class Value>
using HexIdHashTable = WideKeyHashTable<Value*>;

// The id as the tables' key: lower-case hexadecimal digits without leading zeros ("0", "ff").
std::u16string HexIdKey(uint64_t id);

// The same key held in place, for look-ups that make a key on every call.
class HexIdKeyText {
  public:
    explicit HexIdKeyText(uint64_t id);
    const char16_t* Data() const { return units_ + kMaxDigits - length_; }
    uint32_t Length() const { return length_; }

  private:
    static constexpr uint32_t kMaxDigits = 16;
    char16_t units_[kMaxDigits + 1] = {};  // the digits end at the last unit but one, before the zero
    uint32_t length_ = 0;
};
