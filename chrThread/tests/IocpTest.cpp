/*
 * Tests the worker pool, the port beneath it and the critical section. Most pool tests use a
 * subclass that counts packets under a mutex and signals a condition variable, so the test thread
 * can wait for a number of packets instead of sleeping. A callback lets a test run code on a
 * worker, inside the handler, and a further subclass makes a chosen thread start fail. Printed
 * lines are compared through an output capture that is set up just before the calls under test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include "chrThread/chrCrtSection.h"
#include "chrThread/chrIocp.h"
#include "platform/net/NetError.h"
#include "tests/support/OutputCapture.h"

namespace devUZI {
namespace {

constexpr auto kGenerous = std::chrono::seconds(10);

// Counts the packets its workers receive and lets a test run code inside a handler.
class RecordingIocp : public chrIocp {
  public:
    // The workers must end here, while the override, the mutex and the condition variable still
    // exist. Left to the base destructor, a worker could still be using members that are already
    // gone.
    ~RecordingIocp() override { DestroyWorkerThreads(); }

    void SuccessIocp(std::uintptr_t key, std::uint32_t bytes, platform::net::Overlapped*) override {
        // Runs before the lock is taken and the packet counted. The callback may thus destroy the
        // pool without holding the mutex, and a test that has seen the count knows the callback
        // for that packet has returned.
        if (onSuccess) onSuccess(key, bytes);
        std::lock_guard lock(mutex);
        ++successes;
        changed.notify_all();
    }
    void FailureIocp(std::uintptr_t, std::uint32_t, platform::net::Overlapped*, int) override {
        std::lock_guard lock(mutex);
        ++failures;
        changed.notify_all();
    }
    bool WaitForSuccesses(int n) {
        std::unique_lock lock(mutex);
        // The predicate also covers packets counted before the wait began; if too few arrive, the
        // test gets false after ten seconds instead of hanging.
        return changed.wait_for(lock, kGenerous, [&] { return successes >= n; });
    }

    std::function<void(std::uintptr_t, std::uint32_t)> onSuccess;
    std::mutex mutex;
    std::condition_variable changed;
    int successes = 0;
    int failures = 0;
};

// Refuses the thread start with the given index.
class FailingStartIocp : public RecordingIocp {
  public:
    explicit FailingStartIocp(int failAt) : failAt_(failAt) {}
    int started = 0;

  protected:
    bool StartThread(std::thread& thread, std::function<void()> body) override {
        // With failAt_ = 2 the starts with index 0 and 1 succeed and the third is refused, so
        // started stays at 2.
        if (started == failAt_) return false;
        ++started;
        return chrIocp::StartThread(thread, std::move(body));
    }

  private:
    int failAt_;
};

struct ThreadCountCase {
    std::uint32_t count;
    bool ok;
    const char* output;
};
// Both edges of the allowed range, from each side: 0 and 64 fail, 1 and 63 work. A refusal prints
// two lines, the reason from the base class and then the pool's own.
const ThreadCountCase kThreadCounts[] = {
    {0, false,
     "[chrIocpBase::CreateWorkerThreads] request num of threads = 0\n"
     "[chrIocp::CreateWorkerThreads] failed CreateIoCompletionPort()\n"},
    {64, false,
     "[chrIocpBase::CreateWorkerThreads] maximum number of threads is less 64\n"
     "[chrIocp::CreateWorkerThreads] failed CreateIoCompletionPort()\n"},
    {1, true, ""},
    {63, true, ""},
};

TEST(chrIocp, ThreadCountLimits) {
    for (const auto& c : kThreadCounts) {
        RecordingIocp iocp;
        testsupport::OutputCapture capture;
        const bool ok = iocp.CreateWorkerThreads(c.count, 0);
        const std::string output = capture.Take();
        EXPECT_EQ(ok, c.ok) << c.count;
        EXPECT_EQ(output, c.output) << c.count;
        EXPECT_EQ(iocp.ThreadCount(), c.ok ? c.count : 0u);
        EXPECT_EQ(iocp.HasPort(), c.ok);
    }
}

TEST(chrIocp, SecondCreationIsRefused) {
    RecordingIocp iocp;
    ASSERT_TRUE(iocp.CreateWorkerThreads(2, 0));
    testsupport::OutputCapture capture;
    EXPECT_FALSE(iocp.CreateWorkerThreads(2, 0));
    // The two-argument method of the pool hides the one-argument method of the base, so the base
    // one has to be named in full. Each prints its own refusal.
    EXPECT_FALSE(iocp.chrIocpBase::CreateWorkerThreads(2));
    EXPECT_EQ(capture.Take(),
              "[chrIocp::CreateWorkerThreads] already created\n[chrIocpBase::CreateWorkerThreads] already "
              "created\n");
    // The refused calls must leave the first pool as it was.
    EXPECT_EQ(iocp.ThreadCount(), 2u);
}

TEST(chrIocp, PacketsReachSuccessAndDestroyEndsBlockedWorkersSoItCanStartAgain) {
    RecordingIocp iocp;
    for (int round = 0; round < 2; ++round) {
        // Reset without the lock, which is fine because no worker runs at this point in either
        // round.
        iocp.successes = 0;
        ASSERT_TRUE(iocp.CreateWorkerThreads(4, 0));
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(iocp.PostStatus(i + 1, 3, nullptr));
        ASSERT_TRUE(iocp.WaitForSuccesses(10));
        iocp.DestroyWorkerThreads();
        EXPECT_FALSE(iocp.HasPort());
        EXPECT_EQ(iocp.ThreadCount(), 0u);
        EXPECT_EQ(iocp.Busy(), 0);
        // Still 10 once the workers are gone: ending blocked workers must not show up as extra
        // successes.
        EXPECT_EQ(iocp.successes, 10);
        EXPECT_FALSE(iocp.PostStatus(1, 0, nullptr));
    }
}

TEST(chrIocp, AnEmptyPacketWithoutStopStillReachesSuccess) {
    RecordingIocp iocp;
    ASSERT_TRUE(iocp.CreateWorkerThreads(1, 0));
    // Zero key, zero bytes and no record is still an ordinary packet as long as nobody has asked
    // the pool to stop; a worker must not take it as a sign to leave.
    ASSERT_TRUE(iocp.PostStatus(0, 0, nullptr));
    EXPECT_TRUE(iocp.WaitForSuccesses(1));
}

TEST(chrIocp, FailedThreadStartStopsTheStartedOnesAndFails) {
    FailingStartIocp iocp(2);
    // Two of four workers are already running when the third start fails, so this checks that they
    // are ended and the port is closed, not just that false comes back.
    EXPECT_FALSE(iocp.CreateWorkerThreads(4, 0));
    EXPECT_EQ(iocp.started, 2);
    EXPECT_EQ(iocp.ThreadCount(), 0u);
    EXPECT_FALSE(iocp.HasPort());
}

TEST(chrIocp, DestroyOnAWorkerDoesNotWaitForItself) {
    RecordingIocp iocp;
    ASSERT_TRUE(iocp.CreateWorkerThreads(2, 0));
    iocp.onSuccess = [&](std::uintptr_t key, std::uint32_t) {
        if (key == 99) iocp.DestroyWorkerThreads();
    };
    ASSERT_TRUE(iocp.PostStatus(99, 0, nullptr));
    // The packet is counted only after the handler comes back from DestroyWorkerThreads. If that
    // call waited for its own thread, the count would never be reached.
    ASSERT_TRUE(iocp.WaitForSuccesses(1));
    iocp.onSuccess = nullptr;
    // The pool can be started again from here; the worker that destroyed it is joined then.
    ASSERT_TRUE(iocp.CreateWorkerThreads(1, 0));
    ASSERT_TRUE(iocp.PostStatus(1, 0, nullptr));
    // The count was not reset, so 2 means one packet from the first pool and one from the second.
    EXPECT_TRUE(iocp.WaitForSuccesses(2));
}

struct DefaultHandlerCase {
    bool failure;
    bool withOverlapped;
    std::uintptr_t key;
    std::uint32_t bytes;
    int error;
    std::string expected;  // %p stands for the overlapped record's address
};

// Replaces the first %p by the address as 16 hex digits: 0x7F00 becomes 0000000000007F00, and a
// null pointer becomes sixteen zeros. A text without %p comes back unchanged.
std::string WithAddress(const std::string& text, const void* address) {
    // Pointers print as the system prints them: zero-padded upper-case hex.
    char printed[32];
    std::snprintf(printed, sizeof printed, "%016llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(address)));
    const auto at = text.find("%p");
    return at == std::string::npos ? text : text.substr(0, at) + printed + text.substr(at + 2);
}

TEST(chrIocp, DefaultHandlersPrintTheirLines) {
    const DefaultHandlerCase cases[] = {
        {false, false, 5, 3, 0,
         "[chrIocp::SuccessIocp] called default virtual function\n >p_key=5, num_bytes=3, p_overlap=%p\n"},
        {false, true, 0, 128, 0,
         "[chrIocp::SuccessIocp] called default virtual function\n >p_key=0, num_bytes=128, p_overlap=%p\n"},
        {true, false, 7, 0, platform::net::kWaitTimeout,
         "[chrIocp::FailureIocp] called default virtual function >err_code=258\n >p_key=7, num_bytes=0, "
         "p_overlap=%p\n[chrIocp::CompletionThread] <p_overlapped == NULL> err=258:" +
             platform::net::ErrorText(platform::net::kWaitTimeout)},
        {true, true, 9, 0, platform::net::kErrorNetnameDeleted,
         "[chrIocp::FailureIocp] called default virtual function >err_code=64\n >p_key=9, num_bytes=0, "
         "p_overlap=%p\n[chrIocp::CompletionThread] <p_overlapped != NULL> err=64:" +
             platform::net::ErrorText(platform::net::kErrorNetnameDeleted)},
    };
    // The plain class is used, without port or workers: the handlers are called directly on the
    // test thread, so their lines come in a fixed order.
    chrIocp iocp;
    platform::net::Overlapped record;
    for (const auto& c : cases) {
        platform::net::Overlapped* overlapped = c.withOverlapped ? &record : nullptr;
        testsupport::OutputCapture capture;
        if (c.failure) {
            iocp.FailureIocp(c.key, c.bytes, overlapped, c.error);
        } else {
            iocp.SuccessIocp(c.key, c.bytes, overlapped);
        }
        EXPECT_EQ(capture.Take(), WithAddress(c.expected, overlapped)) << c.expected;
    }
}

TEST(chrIocpBase, GetStatusTimesOutWithoutAPacket) {
    chrIocpBase queue;
    std::uint32_t bytes = 1;
    std::uintptr_t key = 1;
    platform::net::Overlapped* overlapped = nullptr;
    // No port exists yet, so this must fail with the invalid handle code; after the creation
    // below, the same call must fail with the time-out code instead.
    EXPECT_FALSE(queue.GetStatus(&bytes, &key, &overlapped, 0));
    EXPECT_EQ(platform::net::GetLastError(), platform::net::kErrorInvalidHandle);
    ASSERT_TRUE(queue.CreateWorkerThreads(1));
    EXPECT_FALSE(queue.GetStatus(&bytes, &key, &overlapped, 0));
    EXPECT_EQ(platform::net::GetLastError(), platform::net::kWaitTimeout);
    EXPECT_EQ(overlapped, nullptr);
    ASSERT_TRUE(queue.PostStatus(12, 34, nullptr));
    // The packet is already queued, so even a wait without a time-out returns at once.
    EXPECT_TRUE(queue.GetStatus(&bytes, &key, &overlapped, platform::net::kInfinite));
    EXPECT_EQ(key, 12u);
    EXPECT_EQ(bytes, 34u);
}

TEST(chrCrtSection, IsReentrantAndDeleteIsIdempotent) {
    chrCrtSection section(4000);
    EXPECT_TRUE(section.IsInitialized());
    section.Enter();
    // The owner may enter again, and each entry needs its own Leave, hence the two calls below.
    EXPECT_TRUE(section.TryEnter());
    // Starts as true, so the check below passes only if the other thread really was refused.
    std::atomic<bool> otherGotIt{true};
    std::thread other([&] { otherGotIt = section.TryEnter(); });
    other.join();
    EXPECT_FALSE(otherGotIt);
    section.Leave();
    section.Leave();
    section.Delete();
    section.Delete();
    EXPECT_FALSE(section.IsInitialized());
}

}  // namespace
}  // namespace devUZI
