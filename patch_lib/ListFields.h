#pragma once
// The archive fields of the file lists and MD5 list files, read strictly: a count must be in its shortest
// form, as the archive writes it, so that every list that reads writes back to the very bytes it was read
// from, and no count is believed beyond the bytes that remain.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "serial/serializer.h"

// A count of elements, each at least leastElementBytes long.
bool ReadListCount(serializer& in, std::uint32_t& count, std::size_t leastElementBytes);
// A count of UTF-16 units, then the units.
bool ReadListString(serializer& in, std::u16string& text);

// A count of bytes, then the bytes. The reader empties bytes first.
bool WriteByteSequence(serializer& out, const std::vector<std::uint8_t>& bytes);
bool ReadByteSequence(serializer& in, std::vector<std::uint8_t>& bytes);
