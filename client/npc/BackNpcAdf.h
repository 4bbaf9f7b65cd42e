#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// BackNPCData.ADF: one record per area group at an offset the area definitions give, little-endian: the
// group's NPC data file name and its placement file name, each an unsigned 16-bit count of UTF-16 units
// followed by the units.

struct BackNpcAdfRecord {
    static constexpr std::size_t kMaxNameUnits = 127;

    std::u16string groupFile;
    std::u16string placementFile;
};

// The record at the offset; false for a name longer than kMaxNameUnits, one cut short, or one that is not a
// plain file name (empty, a folder part, a drive or "." and "..").
bool ParseBackNpcAdfRecord(std::span<const std::uint8_t> bytes, std::size_t offset, BackNpcAdfRecord& out);
// The file holding the records, each record's offset appended to offsets; for the tools and tests that make
// the file.
std::vector<std::uint8_t> WriteBackNpcAdfFile(const std::vector<BackNpcAdfRecord>& records,
                                              std::vector<std::uint32_t>& offsets);
