/*
 * Reads and writes the records that pair a group's NPC data file with its placement file. Parsing
 * runs one cursor through two length-prefixed names and refuses a name that could lead out of its
 * folder. Writing lays records end to end and reports where each begins, which is the offset
 * parsing needs.
 */
#include "client/npc/BackNpcAdf.h"

namespace {

bool IsPlainFileName(const std::u16string& name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    // The explicit length 4 keeps the NUL in the searched set; without it the view would end
    // before that character.
    return name.find_first_of(std::u16string_view(u"/\\:\0", 4)) == std::u16string::npos;
}

bool ReadUnit(std::span<const std::uint8_t> bytes, std::size_t& at, std::uint16_t& unit) {
    // The subtraction cannot wrap: the parser checks the offset first, and the cursor moves only
    // past bytes known to exist.
    if (bytes.size() - at < 2) return false;
    // Low byte first: 34 12 in hex reads as 0x1234.
    unit = std::uint16_t(bytes[at] | bytes[at + 1] << 8);
    at += 2;
    return true;
}

bool ReadName(std::span<const std::uint8_t> bytes, std::size_t& at, std::u16string& name) {
    std::uint16_t length = 0;
    if (!ReadUnit(bytes, at, length) || length > BackNpcAdfRecord::kMaxNameUnits) return false;
    name.clear();
    for (std::uint16_t i = 0; i < length; ++i) {
        std::uint16_t unit = 0;
        if (!ReadUnit(bytes, at, unit)) return false;
        name.push_back(char16_t(unit));
    }
    return IsPlainFileName(name);
}

void WriteName(std::vector<std::uint8_t>& bytes, const std::u16string& name) {
    auto put = [&bytes](std::uint16_t unit) {
        bytes.push_back(std::uint8_t(unit));
        bytes.push_back(std::uint8_t(unit >> 8));
    };
    put(std::uint16_t(name.size()));
    for (char16_t unit : name) put(unit);
}

}  // namespace

bool ParseBackNpcAdfRecord(std::span<const std::uint8_t> bytes, std::size_t offset, BackNpcAdfRecord& out) {
    if (offset > bytes.size()) return false;
    std::size_t at = offset;
    BackNpcAdfRecord record;
    if (!ReadName(bytes, at, record.groupFile) || !ReadName(bytes, at, record.placementFile)) return false;
    out = std::move(record);
    return true;
}

std::vector<std::uint8_t> WriteBackNpcAdfFile(const std::vector<BackNpcAdfRecord>& records,
                                              std::vector<std::uint32_t>& offsets) {
    std::vector<std::uint8_t> bytes;
    for (const BackNpcAdfRecord& record : records) {
        // Taken before the names are written: after a record with names of 3 and 4 units (2 + 6 +
        // 2 + 8 bytes), the next offset is 18.
        offsets.push_back(std::uint32_t(bytes.size()));
        WriteName(bytes, record.groupFile);
        WriteName(bytes, record.placementFile);
    }
    return bytes;
}
