#include "platform/process/AddressSpace.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "platform/process/Machine.h"

namespace {

// A reservation far larger than what is written costs only the pages written, and pages returned read as
// zeros while the others keep what was written.
TEST(AddressSpace, ReturnedPagesReadAsZeros) {
    constexpr std::size_t kReserved = std::size_t{1} << 32;
    std::byte* space = platform::process::ReserveAddressSpace(kReserved);
    ASSERT_NE(space, nullptr);
    const std::size_t page = platform::process::PageSize();
    space[0] = std::byte{1};
    space[page] = std::byte{2};
    space[kReserved - 1] = std::byte{3};
    platform::process::ReturnPages(space, page);
    EXPECT_EQ(space[0], std::byte{0});
    EXPECT_EQ(space[page], std::byte{2});
    EXPECT_EQ(space[kReserved - 1], std::byte{3});
}

}  // namespace
