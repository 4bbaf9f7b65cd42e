/*
 * Reads a table of 16-bit words from a file and shares it read-only. Default loads the file beside
 * the program once and gives later callers the same pointer.
 */
#include "chrMisc/chrScrambleTable.h"

#include <fstream>
#include <vector>

#include "chrCommon/chrPath.h"

namespace devUZI {

std::shared_ptr<const chrScrambleTable> chrScrambleTable::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    // One byte more than a table holds, to tell a longer file from an exact one.
    std::vector<char> bytes(kFileBytes + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // An exact file gives 131072; a longer one fills all 131073 bytes and is refused like a short
    // one.
    if (static_cast<std::size_t>(file.gcount()) != kFileBytes) return nullptr;
    auto table = std::make_shared<chrScrambleTable>();
    for (std::size_t i = 0; i < kEntries; ++i) {
        // The step through uint8_t stops a negative char from sign-extending over the other byte:
        // B9 1C gives 0x1CB9.
        table->entries_[i] = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                                        static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
    }
    return table;
}

std::string chrScrambleTable::DefaultPath() {
    const chrMString program = chrGetProgramPath();
    const chrPathParts parts = chrSplitPath(program.GetText());
    return std::string(parts.folder.GetText()) + "data/scramble.tbl";
}

std::shared_ptr<const chrScrambleTable> chrScrambleTable::Default() {
    // A failed load is kept too: the result stays null even if the file appears later.
    static const std::shared_ptr<const chrScrambleTable> table = Load(DefaultPath());
    return table;
}

}  // namespace devUZI
