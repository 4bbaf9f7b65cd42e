#pragma once

#include <cstdint>
#include <vector>

#include "serial/serializer.h"

// Empties bytes, reads a count and appends that many bytes. False at the first
// failing read, the bytes read before staying; a count larger than the
// remaining data is refused before anything is allocated.
bool ReadByteSequence(serializer& in, std::vector<std::uint8_t>& bytes);

// Empties rows, reads a count and that many rows, each by ReadByteRow (ReadByteSequence). False at the
// first failing read, the rows read before staying; a count larger than the remaining data is refused.
bool ReadByteRow(serializer& in, std::vector<std::uint8_t>& bytes);
bool ReadByteMatrix(serializer& in, std::vector<std::vector<std::uint8_t>>& rows);
