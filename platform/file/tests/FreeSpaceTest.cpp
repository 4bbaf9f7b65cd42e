/*
 * Checks the free-space query against the standard library's figures for the same fresh folder,
 * and checks that a path that does not exist gives no value.
 */
#include "platform/file/FreeSpace.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

TEST(FreeBytesForCaller, AnswersWhatTheCallerMayStillWrite) {
    const TempFolder folder;
    const auto free = platform::file::FreeBytesForCaller(folder.Path().c_str());
    ASSERT_TRUE(free.has_value());
    const fs::space_info space = fs::space(folder.Path());
    EXPECT_LE(*free, space.capacity);
    // Others write on this file system meanwhile; the two answers lie close together.
    const auto apart = *free > space.available ? *free - space.available : space.available - *free;
    // 256u << 20 is 268,435,456 bytes, the drift allowed between the two queries.
    EXPECT_LT(apart, 256u << 20);
    EXPECT_FALSE(platform::file::FreeBytesForCaller((folder / "missing").c_str()).has_value());
}

}  // namespace
