/*
 * Reads a counted list of index and value pairs into a table addressed by index. ReadWord fetches
 * both halves of an entry, and the loop stops early when the file runs out, keeping what was
 * stored so far.
 */
#include "client/gamewindow/IndexValueTable.h"

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnPath.h"

namespace {

// A little-endian word; false when the file ends inside it.
bool ReadWord(tagQN_FILE& file, std::uint32_t& word) {
    std::uint8_t bytes[4] = {};
    if (!file.Read(bytes, sizeof bytes)) return false;
    // Putting the word together by shifts makes it independent of the host's byte order: 01 02 00
    // 00 gives 513.
    word = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
    return true;
}

}  // namespace

bool ReadIndexValueTable(const char16_t* path, std::vector<std::uint32_t>& table) {
    if (!path || QnIsValidString(path) == 0) return false;
    CQnFile* factory = QN::g_pGlobal ? QN::g_pGlobal->pFile : nullptr;
    tagQN_FILE* file =
        factory ? factory->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1) : nullptr;
    if (!file) return false;
    table.resize(kIndexValueTableSize);
    std::uint8_t countBytes[2] = {};
    file->Read(countBytes, sizeof countBytes);
    const std::uint16_t count = std::uint16_t(countBytes[0] | countBytes[1] << 8);
    // A count beyond the file's bytes ends at the last whole entry.
    for (std::uint16_t entry = 0; entry < count; ++entry) {
        std::uint32_t index = 0, value = 0;
        if (!ReadWord(*file, index) || !ReadWord(*file, value)) break;
        // The index is 32 bits wide in the file, so it is checked before it addresses the table;
        // the entry's value has been read by then, which keeps the next entry aligned.
        if (index < kIndexValueTableSize) table[index] = value;
    }
    factory->DeleteFileObject(file);
    return true;
}
