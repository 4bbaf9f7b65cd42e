#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <type_traits>

#include "client/masterdata/TemplateRecord.h"
#include "serial/serialbuffer.h"

// A row's Serialize and Deserialize are called through the row interface, a value record's directly.
template <class R>
using RecordInterface = std::conditional_t<std::is_base_of_v<TemplateRecord, R>, TemplateRecord, R>;

// A record's row, written through its Serialize.
template <class R>
serialbuffer Serialized(const R& record) {
    serialbuffer buffer;
    EXPECT_TRUE(static_cast<const RecordInterface<R>&>(record).Serialize(buffer));
    return buffer;
}

// Reads the row into the record through its Deserialize.
template <class R>
bool ReadFrom(serialbuffer buffer, R& record) {
    return static_cast<RecordInterface<R>&>(record).Deserialize(buffer);
}

// Type-erased checks over records of different classes, for tables of cases.
struct RowCheck {
    // Writes the record, reads it back into a default record of its class and
    // answers whether the whole row was consumed into an equal record.
    std::function<bool(std::size_t& rowBytes)> roundTrip;
    // Answers whether reading the first n bytes of the row succeeds.
    std::function<bool(std::size_t n)> readPrefix;
};

template <class R>
RowCheck CheckRow(R source) {
    const serialbuffer row = Serialized(source);
    return RowCheck{
        [source, row](std::size_t& rowBytes) {
            serialbuffer buffer = row;
            rowBytes = buffer.Size();
            R copy;
            const bool read = static_cast<RecordInterface<R>&>(copy).Deserialize(buffer);
            return read && buffer.Remaining() == 0 && copy == source;
        },
        [row](std::size_t n) {
            R copy;
            return ReadFrom(serialbuffer(row.Data(), n), copy);
        },
    };
}

// A record's row with the size it must have.
struct RowCase {
    const char* name;
    std::size_t bytes;
    RowCheck check;
};

// The row has the expected size, reads back whole into an equal record, and
// every shorter prefix of it fails to read.
inline void ExpectRow(const RowCase& c) {
    std::size_t bytes = 0;
    EXPECT_TRUE(c.check.roundTrip(bytes)) << c.name;
    ASSERT_EQ(bytes, c.bytes) << c.name;
    for (std::size_t n = 0; n < bytes; ++n) EXPECT_FALSE(c.check.readPrefix(n)) << c.name << " cut at " << n;
}
