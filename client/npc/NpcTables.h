#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "serial/RecordFields.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"

// The NPC data files (ActionList.dat, QuestList.dat, LoginScheduleList.dat, ModelList.dat and each group's
// NPC data file) share one layout, read through the archive without type tags: an unsigned 32-bit leading
// word that nothing interprets, a count, then that many records back to back. Bytes after the last record
// are not read.
namespace npc {

// The body of a file over the table it fills. The leading word is read and its result not looked at, so a
// file too short for it still has its count read where the word failed to begin; the table is emptied
// before the count. A count that the bytes left cannot hold fails before anything is read; a record cut
// short fails the file and the records before it stay.
template <class R>
struct ListFileBody {
    std::uint32_t leadingWord = 0;
    std::vector<R>& records;

    template <class Walk>
    bool Fields(Walk& w) {
        static_cast<void>(w(leadingWord));
        return w(records);
    }
};

// Reads the file's records into the table; true when the whole file was read. Every count, of the file's
// records and of the lists within them, is held to the least size of its elements.
template <class R>
bool ReadListFile(std::span<const std::uint8_t> bytes, std::vector<R>& table) {
    serialbuffer buffer(bytes.data(), bytes.size());
    serializer in;
    ListFileBody<R> body{0, table};
    record::Reader reader(in, record::ListCounts::LeastSize);
    const bool ok = in.BeginRead(buffer) && reader(body);
    return in.End() && ok;
}

// The file holding the records, for the tools and tests that make NPC data files.
template <class R>
std::vector<std::uint8_t> WriteListFile(const std::vector<R>& records, std::uint32_t leadingWord = 0) {
    serialbuffer buffer;
    serializer out;
    ListFileBody<R> body{leadingWord, const_cast<std::vector<R>&>(records)};  // the writer only reads it
    out.BeginWrite(buffer);
    record::WriteFields(out, body);
    out.End();
    return buffer.Bytes();
}

// The first record of the table, in file order, whose key member equals the id; null when none does.
template <class R, class Key>
const R* FindFirst(const std::vector<R>& table, Key R::*key, Key id) {
    for (const R& r : table) {
        if (r.*key == id) return &r;
    }
    return nullptr;
}

}  // namespace npc
