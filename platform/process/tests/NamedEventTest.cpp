#include "platform/process/NamedEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "platform/process/tests/FailingAllocation.h"

namespace {

using platform::NamedEvent;

TEST(NamedEventTest, AutoResetLetsOneWaiterThroughManualResetStaysSignalled) {
    NamedEvent once = NamedEvent::Create("test.auto", false, false);
    EXPECT_FALSE(once.Wait(1));
    std::thread setter([] { NamedEvent::Open("test.auto").Set(); });
    EXPECT_TRUE(once.Wait(5000)) << "signalled from another thread under the same name";
    setter.join();
    EXPECT_FALSE(once.Wait(1)) << "and reset by the wait";

    NamedEvent open = NamedEvent::Create("test.manual", true, true);
    EXPECT_TRUE(open.Wait(1));
    EXPECT_TRUE(open.Wait(1)) << "still signalled";
    NamedEvent::Create("test.manual", false, false).Reset();  // an existing name keeps its kind
    EXPECT_FALSE(open.Wait(1));

    EXPECT_FALSE(NamedEvent::Open("test.none").IsValid());
    EXPECT_FALSE(NamedEvent::Open("test.none").Wait(1));
}

// As the system's, an event lives while a handle holds it: a name whose last handle closed is free, and
// the next Create makes a new event of the kind and state it asks for.
TEST(NamedEventTest, AnEventGoesWithItsLastHandle) {
    {
        NamedEvent first = NamedEvent::Create("test.handles", false, false);
        NamedEvent second = NamedEvent::Open("test.handles");
        first = NamedEvent::Open("test.none");
        second.Set();
        EXPECT_TRUE(NamedEvent::Open("test.handles").Wait(1)) << "alive while one handle holds it";
    }
    EXPECT_FALSE(NamedEvent::Open("test.handles").IsValid());

    NamedEvent again = NamedEvent::Create("test.handles", true, true);
    EXPECT_TRUE(again.Wait(1));
    EXPECT_TRUE(again.Wait(1)) << "made anew as manual-reset and signalled";
}

// An event's last handle may go while another thread makes the name's event again: the late release
// leaves the new event its name, so that whoever holds it meets the others opening the name.
TEST(NamedEventTest, ALastReleaseRacingANewCreateLeavesTheNewEventItsName) {
    std::atomic<bool> done = false;
    std::thread releaser([&] {
        while (!done) NamedEvent::Create("test.race", false, false);
    });
    int unmet = 0;
    for (int round = 0; round < 20000; ++round) {
        NamedEvent held = NamedEvent::Create("test.race", false, false);
        NamedEvent::Open("test.race").Set();
        if (!held.Wait(0)) ++unmet;
    }
    done = true;
    releaser.join();
    EXPECT_EQ(unmet, 0);
}

// Whichever allocation of the making fails, the failure reaches the caller, the name stays free and the
// registry's lock is free for the next Create. Each round takes a new name, so that each fails one
// allocation further on.
TEST(NamedEventTest, AnEventWhoseMakingRunsOutOfMemoryLeavesTheNameFree) {
    for (int allowed = 0;; ++allowed) {
        const std::string name = "test.memory." + std::to_string(allowed);
        std::optional<NamedEvent> made;
        try {
            testsupport::FailingAllocation failing(allowed);
            made = NamedEvent::Create(name, true, true);
        } catch (const std::bad_alloc&) {
        }
        if (made) {
            EXPECT_TRUE(made->Wait(1)) << "made as asked once memory is there, after " << allowed;
            break;
        }
        EXPECT_FALSE(NamedEvent::Open(name).IsValid()) << allowed;
    }
}

std::atomic<int> workerOpens = 0;

// Made before the registry, so destroyed after it at exit: it lets the worker open the event twice more.
struct OutlivesTheRegistry {
    ~OutlivesTheRegistry() {
        const int seen = workerOpens;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (workerOpens < seen + 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }
};

// A worker still opening events while the process exits (the music thread at shutdown) finds the registry
// whole: the process ends normally.
TEST(NamedEventDeathTest, AWorkerOpeningEventsWhileTheProcessExitsLetsItEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static OutlivesTheRegistry last;
            // Never released: the worker opens a live event to the end.
            const NamedEvent held = NamedEvent::Create("test.exit", true, false);
            std::thread([] {
                for (;;) {
                    // The made event's handle is its last: its release forgets the name as the process exits.
                    NamedEvent::Create("test.exit.own", false, false).Set();
                    NamedEvent::Open("test.exit").Set();
                    ++workerOpens;
                }
            }).detach();
            while (workerOpens == 0) std::this_thread::yield();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
