#include "platform/process/FreshMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::process {
namespace {

// The call is a hint: whatever the block's edges, bytes already written keep their values, fresh bytes
// read as zero, and the whole block can be written afterwards.
TEST(FreshMemory, BackingABlockKeepsItsBytesAndLeavesItWritable) {
    constexpr std::size_t kBytes = 3 << 20;
    const auto block = std::make_unique<std::uint8_t[]>(kBytes);
    for (std::size_t i = 0; i < kBytes / 2; ++i) block[i] = static_cast<std::uint8_t>(i * 7 + 1);
    struct Case {
        std::size_t from, bytes;
    };
    for (const Case& c :
         std::vector<Case>{{0, kBytes}, {1, kBytes - 1}, {4095, 2}, {100, 0}, {kBytes / 2 - 3, 5000}}) {
        SCOPED_TRACE(c.from);
        BackForWriting(block.get() + c.from, c.bytes);
        for (std::size_t i = 0; i < kBytes; ++i) {
            const auto expected = i < kBytes / 2 ? static_cast<std::uint8_t>(i * 7 + 1) : std::uint8_t{0};
            if (block[i] != expected) FAIL() << "byte " << i << " changed";
        }
    }
    for (std::size_t i = 0; i < kBytes; ++i) block[i] = 0xA5;
    EXPECT_EQ(block[kBytes - 1], 0xA5);
}

TEST(FreshMemory, AnEmptyOrNullBlockIsHarmless) {
    BackForWriting(nullptr, 0);
    std::uint8_t byte = 3;
    BackForWriting(&byte, 0);
    BackForWriting(&byte, 1);
    EXPECT_EQ(byte, 3);
}

}  // namespace
}  // namespace platform::process
