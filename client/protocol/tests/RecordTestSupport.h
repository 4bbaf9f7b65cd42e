#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "serial/DumpPrint.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"
#include "tests/support/Bytes.h"
#include "tests/support/OutputCapture.h"

using testsupport::B;
using testsupport::BigEndian;
using testsupport::Bytes;
using testsupport::Concat;
using testsupport::Repeat;
using testsupport::SerializedBytes;

// Serialises, reads the bytes back into a fresh record and checks that it
// serialises to the same bytes with every byte consumed.
template <class R>
void ExpectRoundTrip(const R& filled, R fresh) {
    serialbuffer buffer;
    ASSERT_TRUE(filled.Serialize(buffer));
    const Bytes written = buffer.Bytes();
    ASSERT_TRUE(fresh.Deserialize(buffer));
    EXPECT_EQ(buffer.Remaining(), 0u);
    EXPECT_EQ(SerializedBytes(fresh), written);
}

// What a dump prints while dump output is on.
inline std::string CapturedDump(const std::function<void()>& dump) {
    testsupport::DumpCapture capture;
    dump();
    return capture.Take();
}
