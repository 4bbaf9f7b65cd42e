// The scramble table file the connections are set up with: a file of exactly 65,536 little-endian 16-bit
// entries loads as those entries, and any other file is refused.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "chrMisc/chrScrambleTable.h"
#include "fuzz/FuzzTarget.h"

namespace {

// The table is read from a file: the input goes through one of this process's own, removed when it ends.
struct TableFile {
    TableFile()
        : path((std::filesystem::temp_directory_path() /
                ("kq-fuzz-scramble-" + std::to_string(std::random_device()()) + ".tbl"))
                   .string()) {}
    ~TableFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    const std::string path;
};

const std::string& TablePath() {
    static const TableFile file;
    return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using devUZI::chrScrambleTable;
    std::ofstream(TablePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const std::shared_ptr<const chrScrambleTable> table = chrScrambleTable::Load(TablePath());
    if (bool(table) != (size == chrScrambleTable::kFileBytes)) std::abort();
    if (!table) return 0;
    for (std::size_t i = 0; i < chrScrambleTable::kEntries; i += 4099) {
        if ((*table)[std::uint16_t(i)] != std::uint16_t(data[2 * i] | data[2 * i + 1] << 8)) std::abort();
    }
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    // A table that swaps each entry's bytes, written as the tables are: entry i at offset 2 i.
    std::string table(devUZI::chrScrambleTable::kFileBytes, '\0');
    for (std::size_t i = 0; i < devUZI::chrScrambleTable::kEntries; ++i) {
        table[2 * i] = char(i >> 8);
        table[2 * i + 1] = char(i & 0xFF);
    }
    return {table, table.substr(0, 100)};
}
