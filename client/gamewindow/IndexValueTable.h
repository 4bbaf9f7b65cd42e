#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A table file mapping 16-bit indexes to 32-bit values (the product previews' colours): a little-endian
// uint16 count, then count entries of a uint32 index and a uint32 value. Entries with an index of 65536
// or more are ignored.
constexpr std::size_t kIndexValueTableSize = 65536;

// Reads the file into table, which becomes exactly kIndexValueTableSize values long: values the file does
// not name keep what they held (new ones are 0), a later entry of an index replaces an earlier one. False,
// with the table unchanged, when the path is no valid string or the file does not open.
bool ReadIndexValueTable(const char16_t* path, std::vector<std::uint32_t>& table);
