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

// The leading word and the records as a file holds them, for writing a file.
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

// Reads the file's records into the table; true when the whole file was read. The leading word is read and
// its result not looked at, so a file too short for it still has its count read where the word failed to
// begin; the table is emptied before the count. The records are then read one by one: the first that
// cannot be completed fails the file, and the records before it stay. Room is made for a count only when
// the bytes left could hold that many records, so a hostile count allocates nothing. The counts of the
// lists within a record are held to the least size of their elements.
template <class R>
bool ReadListFile(std::span<const std::uint8_t> bytes, std::vector<R>& table) {
    serialbuffer buffer(bytes.data(), bytes.size());
    serializer in;
    record::Reader reader(in, record::ListCounts::LeastSize);
    bool ok = in.BeginRead(buffer);
    if (ok) {
        std::uint32_t leadingWord = 0, count = 0;
        static_cast<void>(reader(leadingWord));
        table.clear();
        ok = in.ReadCount(count);
        if (ok && count <= in.Remaining() / record::LeastElementBytes<R>()) table.reserve(count);
        for (std::uint32_t i = 0; ok && i < count; ++i) {
            R record{};
            ok = reader(record);
            if (ok) table.push_back(std::move(record));
        }
    }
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
