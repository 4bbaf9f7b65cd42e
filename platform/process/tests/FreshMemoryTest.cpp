#include "platform/process/FreshMemory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/process/Machine.h"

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

// A fresh mapping whose pages the test can count as the system backs them.
class FreshMapping {
  public:
    explicit FreshMapping(std::size_t bytes)
        : bytes_(bytes),
          start_(static_cast<std::uint8_t*>(
              ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {}
    ~FreshMapping() { ::munmap(start_, bytes_); }
    FreshMapping(const FreshMapping&) = delete;
    FreshMapping& operator=(const FreshMapping&) = delete;

    std::uint8_t* data() const { return start_; }
    // Bytes backed from the start up to the first page that is not.
    std::size_t BackedFromStart() const {
        std::vector<unsigned char> pages(bytes_ / PageSize());
        ::mincore(start_, bytes_, pages.data());
        std::size_t n = 0;
        while (n < pages.size() && (pages[n] & 1)) ++n;
        return n * PageSize();
    }
    std::size_t BackedInAll() const {
        std::vector<unsigned char> pages(bytes_ / PageSize());
        ::mincore(start_, bytes_, pages.data());
        std::size_t n = 0;
        for (unsigned char page : pages) n += page & 1;
        return n * PageSize();
    }

  private:
    std::size_t bytes_;
    std::uint8_t* start_;
};

bool SystemBacksOnRequest() {
    FreshMapping probe(PageSize());
    BackForWriting(probe.data(), PageSize());
    return probe.BackedInAll() == PageSize();
}

// The backer runs ahead of its writer by its lead and no further, and goes on as the writer reports more.
// It waits for the writer at the lead, so the pages it has backed can be counted once they reach it.
TEST(FreshMemory, ABlockBackerKeepsItsLeadAheadOfTheWriter) {
    if (!SystemBacksOnRequest()) GTEST_SKIP() << "the system backs no pages on request";
    const std::size_t page = PageSize();
    const std::size_t stretch = 4 * page, lead = 16 * page;
    FreshMapping block(256 * page);
    {
        BlockBacker backer(block.data(), 256 * page, stretch, lead);
        while (block.BackedFromStart() < lead) {
        }
        for (std::size_t written : {std::size_t{0}, 8 * page, 100 * page}) {
            SCOPED_TRACE(written);
            for (std::size_t i = 0; i < written; ++i)
                block.data()[i] = static_cast<std::uint8_t>(i % 251 + 1);
            backer.Reached(written);
            while (block.BackedFromStart() < written + lead) {
            }
            // At most the stretch it was backing when the writer's report came, and nothing past it.
            EXPECT_LE(block.BackedInAll(), written + lead + stretch);
        }
    }
    EXPECT_LE(block.BackedInAll(), 100 * page + lead + stretch);
    for (std::size_t i = 0; i < 256 * page; ++i) {
        const auto expected = i < 100 * page ? static_cast<std::uint8_t>(i % 251 + 1) : std::uint8_t{0};
        if (block.data()[i] != expected) FAIL() << "byte " << i << " changed";
    }
}

// Whatever the backers reach before they go, every block holds what its writer wrote and zeros after it:
// blocks backed one after another and at once (the second left to its writes), a writer that stops early,
// an empty block.
TEST(FreshMemory, BlocksWrittenBesideTheirBackersHoldWhatWasWritten) {
    const std::size_t page = PageSize();
    struct Case {
        std::size_t bytes, written;
    };
    const Case kCases[] = {{64 * page, 64 * page}, {64 * page, 3 * page + 17}, {8 * page + 5, 0}, {0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.bytes);
        std::vector<std::uint8_t> first(c.bytes), second(c.bytes);
        {
            BlockBacker one(first.data(), c.bytes, 2 * page, 8 * page);
            BlockBacker two(second.data(), c.bytes, 2 * page, 8 * page);
            for (std::size_t i = 0; i < c.written; ++i) {
                first[i] = static_cast<std::uint8_t>(i * 5 + 1);
                second[i] = static_cast<std::uint8_t>(i * 3 + 2);
                if (i % page == 0) {
                    one.Reached(i);
                    two.Reached(i);
                }
            }
        }
        for (std::size_t i = 0; i < c.bytes; ++i) {
            ASSERT_EQ(first[i], i < c.written ? static_cast<std::uint8_t>(i * 5 + 1) : 0) << i;
            ASSERT_EQ(second[i], i < c.written ? static_cast<std::uint8_t>(i * 3 + 2) : 0) << i;
        }
    }
}

// A child forked from a process whose backing thread runs has no such thread: its blocks are left to their
// writes, and a backer there neither waits for the missing thread nor hangs.
TEST(FreshMemory, InAForkedChildABlockIsLeftToItsWrites) {
    const std::size_t bytes = 16 * PageSize();
    std::vector<std::uint8_t> started(bytes);
    { BlockBacker first(started.data(), bytes, PageSize(), 4 * PageSize()); }
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::vector<std::uint8_t> block(bytes);
        {
            BlockBacker backer(block.data(), bytes, PageSize(), 4 * PageSize());
            for (std::size_t i = 0; i < bytes; ++i) block[i] = static_cast<std::uint8_t>(i);
            backer.Reached(bytes);
        }
        bool whole = true;
        for (std::size_t i = 0; i < bytes; ++i) whole = whole && block[i] == static_cast<std::uint8_t>(i);
        ::_exit(whole ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The child of a fork made while a backer holds a block has a copy of that backer but no thread: ending
// the copy lets go at once instead of waiting for the thread that is not there.
TEST(FreshMemory, AForkedChildEndsTheCopyOfABackerLiveAtTheFork) {
    const std::size_t bytes = 64 * PageSize();
    std::vector<std::uint8_t> block(bytes);
    std::optional<BlockBacker> backer;
    backer.emplace(block.data(), bytes, PageSize(), 4 * PageSize());
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // A hang ends the child by its alarm, which the parent sees as a signal.
        ::alarm(60);
        backer.reset();
        ::_exit(0);
    }
    backer.reset();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Run on its own by the test below, in a process of its own: a loader on another thread goes on backing
// blocks while the main thread exits and the static destructors run.
TEST(FreshMemory, DISABLED_ExitWhileAnotherThreadBacksBlocks) {
    // Not on the heap: the exit's leak check cannot see into the running thread's stack.
    static std::uint8_t block[1 << 16];
    std::atomic<bool> started{false};
    std::thread([&started] {
        for (;;) {
            BlockBacker backer(block, sizeof block, PageSize(), 4 * PageSize());
            for (std::size_t i = 0; i < sizeof block; i += PageSize()) {
                block[i] = 1;
                backer.Reached(i);
            }
            started.store(true);
        }
    }).detach();
    while (!started.load()) {
    }
    std::exit(0);
}

// Run on its own by the test below, in a process of its own: a backer made in a handler that the exit
// calls after the static destructors, as a loader in a late clean-up would make one.
TEST(FreshMemory, DISABLED_BackerMadeAfterTheStaticDestructors) {
    // Registered before the first backer reaches the backing thread, so the exit calls it after whatever
    // that first backer left for the exit to end.
    std::atexit([] {
        static std::uint8_t block[1 << 16];
        BlockBacker backer(block, sizeof block, PageSize(), 4 * PageSize());
        for (std::size_t i = 0; i < sizeof block; i += PageSize()) {
            block[i] = 1;
            backer.Reached(i);
        }
    });
    static std::uint8_t first[1 << 16];
    { BlockBacker backer(first, sizeof first, PageSize(), 4 * PageSize()); }
    std::exit(0);
}

// A process may exit while a loader on another thread still backs blocks, or make a backer after its
// static destructors ran: the backing thread outlives them. The test program runs each case above in a
// fresh process, whose backers reach a backing thread of its own.
TEST(FreshMemory, BackersWorkWhileTheProcessExits) {
    for (const char* name : {"ExitWhileAnotherThreadBacksBlocks", "BackerMadeAfterTheStaticDestructors"}) {
        const std::string filter = std::string("--gtest_filter=FreshMemory.DISABLED_") + name;
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // A hang ends the child by its alarm, which the parent sees as a signal.
            ::alarm(60);
            std::freopen("/dev/null", "w", stdout);
            ::execl("/proc/self/exe", "FreshMemoryTest", "--gtest_also_run_disabled_tests", filter.c_str(),
                    nullptr);
            ::_exit(127);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child) << name;
        ASSERT_TRUE(WIFEXITED(status)) << name;
        EXPECT_EQ(WEXITSTATUS(status), 0) << name;
    }
}

}  // namespace
}  // namespace platform::process
