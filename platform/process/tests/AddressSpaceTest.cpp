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

// Only the whole pages inside a block go back: a page the block covers in part keeps what was written
// there, for another block may lie in the rest of it.
TEST(AddressSpace, OnlyWholePagesInsideTheBlockAreReturned) {
    const std::size_t page = platform::process::PageSize();
    struct Case {
        const char* name;
        std::size_t start;
        std::size_t bytes;
        bool returned[3];  // each of the first three pages
    };
    const Case cases[] = {
        {"whole pages", 0, 2 * page, {true, true, false}},
        {"ends inside a page", 0, page + page / 2, {true, false, false}},
        {"begins inside a page", page / 2, 2 * page + page / 2, {false, true, true}},
        {"inside one page", page / 4, page / 2, {false, false, false}},
        {"over parts of two pages", page / 2, page, {false, false, false}},
    };
    std::byte* space = platform::process::ReserveAddressSpace(4 * page);
    ASSERT_NE(space, nullptr);
    for (const Case& c : cases) {
        // A byte written at the start and at the end of each page.
        for (std::size_t p = 0; p < 3; ++p) space[p * page] = space[p * page + page - 1] = std::byte{9};
        platform::process::ReturnPages(space + c.start, c.bytes);
        for (std::size_t p = 0; p < 3; ++p) {
            const std::byte expected = c.returned[p] ? std::byte{0} : std::byte{9};
            EXPECT_EQ(space[p * page], expected) << c.name << ", page " << p;
            EXPECT_EQ(space[p * page + page - 1], expected) << c.name << ", page " << p;
        }
    }
}

}  // namespace
