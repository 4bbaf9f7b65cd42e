#pragma once

#include <gtest/gtest.h>

#include "serial/RecordFields.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"

// A row's fields written into bytes, and read back from them, as the record archive does.
namespace testsupport {

template <class R>
serialbuffer WrittenFields(const R& row) {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    EXPECT_TRUE(record::WriteFields(out, row));
    out.End();
    return buffer;
}

// Reads from the buffer's read position, placing texts and lists in the pool when one is given.
template <class R>
bool ReadFieldsInto(serialbuffer& buffer, R& row, FieldPool* pool) {
    serializer in;
    in.BeginRead(buffer);
    return record::Reader(in, pool)(row);
}

}  // namespace testsupport
