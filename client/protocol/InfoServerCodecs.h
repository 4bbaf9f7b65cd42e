#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "serial/serializer.h"

// Bodies of the info-server connection, read and written without a record
// around them. Each stops at the first failing value and returns false.

struct InfoTextEntry {
    bool flag = false;
    std::uint16_t number = 0;
    std::u16string text;
};

bool WriteUInt32Value(serializer& out, std::uint32_t value);
bool ReadUInt32Pair(serializer& in, std::pair<std::uint32_t, std::uint32_t>& pair);
// The text travels first, then the flag, then the number.
bool ReadInfoTextEntry(serializer& in, InfoTextEntry& entry);
bool ReadWStringValue(serializer& in, std::u16string& text);
