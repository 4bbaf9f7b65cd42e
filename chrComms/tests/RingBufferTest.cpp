#include <gtest/gtest.h>

#include <vector>

#include "chrComms/chrRingBuffer.h"
#include "tests/support/Bytes.h"

namespace devUZI {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Pattern(std::size_t n, std::uint8_t seed) { return testsupport::Pattern(n, seed, 1); }

TEST(chrRingBuffer, WrapsAroundTheEndAndRefusesWhatDoesNotFit) {
    chrRingBuffer ring;
    EXPECT_EQ(ring.Capacity(), 1024);
    const Bytes first = Pattern(1000, 1);
    ASSERT_TRUE(ring.Write(first.data(), 1000));
    EXPECT_FALSE(ring.Write(first.data(), 25));
    Bytes out(1000);
    ASSERT_TRUE(ring.Read(out.data(), 1000));
    EXPECT_EQ(out, first);
    EXPECT_FALSE(ring.Read(out.data(), 1));

    // 24 bytes to the end of the block, then 76 from its start.
    const Bytes second = Pattern(100, 50);
    ASSERT_TRUE(ring.Write(second.data(), 100));
    out.resize(100);
    ASSERT_TRUE(ring.Read(out.data(), 100));
    EXPECT_EQ(out, second);
    EXPECT_EQ(ring.Count(), 0);
}

TEST(chrRingBuffer, ReserveKeepsWrappedBytesInOrder) {
    chrRingBuffer ring;
    Bytes scratch(1000);
    ASSERT_TRUE(ring.Write(scratch.data(), 1000));
    ASSERT_TRUE(ring.Read(scratch.data(), 1000));
    const Bytes held = Pattern(600, 9);
    ASSERT_TRUE(ring.Write(held.data(), 600));

    EXPECT_TRUE(ring.Reserve(512));
    EXPECT_EQ(ring.Capacity(), 1024);
    ASSERT_TRUE(ring.Reserve(2048));
    EXPECT_EQ(ring.Capacity(), 2048);
    const Bytes more = Pattern(1400, 77);
    ASSERT_TRUE(ring.Write(more.data(), 1400));
    Bytes out(2000);
    ASSERT_TRUE(ring.Read(out.data(), 2000));
    Bytes expected = held;
    expected.insert(expected.end(), more.begin(), more.end());
    EXPECT_EQ(out, expected);

    ring.Clear();
    EXPECT_EQ(ring.Count(), 0);
    EXPECT_EQ(ring.Capacity(), 2048);
}

}  // namespace
}  // namespace devUZI
