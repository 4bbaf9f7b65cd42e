#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/masterdata/RowArena.h"
#include "platform/process/FreshMemory.h"
#include "serial/RecordFields.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"

// Every master-data file has one layout: a 32-bit header (read and dropped), a
// record count in the archive's count encoding, then the records back to back,
// each the fields of the file's record class. Bytes after the last record are
// not read.
//
// A damaged file keeps what was whole: when a record is cut short, or the count
// promises more records than follow, the destination holds every complete
// record before the damage and the read answers false. Room is reserved for the
// count only as far as the bytes left could hold it (every record takes at least
// one), so a count that lies cannot claim more than the file's size.

// Reads n records (n from the archive) into the destination, appending in file
// order. R is a record class or a plain number. Texts and lists go into the pool when one is given.
template <class R, class A>
bool ReadRecordSequence(serializer& in, std::vector<R, A>& destination, FieldPool* pool = nullptr) {
    record::Reader reader(in, pool);
    std::uint32_t count = 0;
    if (!in.ReadCount(count)) return false;
    destination.reserve(destination.size() + std::min<std::size_t>(count, in.Remaining()));
    // The rows land on memory the system has yet to back. Rows in the row arena are backed by the arena's
    // backing while a load holds one: the reading reports how far it got, 64 KiB of rows at a time. The
    // rows of a large table elsewhere get a backer of their own, which backs them beside the reading,
    // 128 KiB at a time and at most 1 MiB ahead of the rows read, so that the reading does not stop for
    // each fresh page, and a count that lies backs no more than that past the rows there are. A smaller
    // table elsewhere is not worth the hand-over (and its rows often reuse memory the heap holds).
    constexpr std::size_t kLargeBytes = 128 * 1024;
    constexpr std::size_t kStretchBytes = RowArena::kBackingStretchBytes;
    constexpr std::size_t kReportRows = std::max<std::size_t>(1, kStretchBytes / 2 / sizeof(R));
    const std::size_t first = destination.size();
    const bool inArena = RowArena::Contains(destination.data());
    std::optional<platform::process::BlockBacker> backer;
    if (!inArena && static_cast<std::size_t>(count) * sizeof(R) >= kLargeBytes) {
        backer.emplace(destination.data() + first, (destination.capacity() - first) * sizeof(R),
                       kStretchBytes, RowArena::kBackingLeadBytes);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i % kReportRows == 0) {
            if (inArena) RowArena::Reached(destination.data() + first + i);
            if (backer) backer->Reached(i * sizeof(R));
        }
        // A count that lies outgrows the reserve: the block moves, so the backer lets go of it first.
        if (backer && destination.size() == destination.capacity()) backer.reset();
        // Read in place: a record is large, and moving each one in would copy it again.
        if (!reader(destination.emplace_back())) {
            destination.pop_back();
            return false;
        }
    }
    return true;
}

// True when the whole file was read. The destination is left alone when even the
// header is missing, and emptied before the records are read otherwise.
template <class R, class A>
bool ReadTemplateFile(serialbuffer& buffer, std::vector<R, A>& destination, FieldPool* pool = nullptr) {
    serializer in;
    std::uint32_t header = 0;
    if (!in.BeginRead(buffer) || !in.ReadUInt32(header)) return false;
    destination.clear();
    return ReadRecordSequence(in, destination, pool) && in.End();
}

// Files of plain numbers: the same header and count, then the values.
inline bool ReadU32TableFile(serialbuffer& buffer, std::vector<std::uint32_t>& destination) {
    return ReadTemplateFile(buffer, destination);
}

inline bool ReadU8TableFile(serialbuffer& buffer, std::vector<std::uint8_t>& destination) {
    return ReadTemplateFile(buffer, destination);
}
