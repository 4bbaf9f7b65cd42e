#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "chrCommon/chrClock.h"
#include "chrComms/chrSendQueue.h"
#include "chrMisc/chrBlowfish.h"
#include "chrThread/chrSocket.h"
#include "tests/peers/LoopbackTcpPeer.h"
#include "tests/support/Bytes.h"
#include "tests/support/SendBound.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

constexpr std::uint32_t kTimeoutMs = 30000;

// A socket connected to a peer that accepts and then reads nothing, with a receive buffer of the given size
// (0: the system's).
struct StuckPeer {
    explicit StuckPeer(int receiveBuffer = 0) {
        if (receiveBuffer != 0) {
            EXPECT_TRUE(peer.SetReceiveBuffer(receiveBuffer));
        }
        EXPECT_TRUE(socket.Create(devUZI::chrSocket::kStream, 0, devUZI::chrSocket::kFamilyInet));
        EXPECT_TRUE(socket.Connect("127.0.0.1", peer.Port()));
        EXPECT_TRUE(peer.Accept());
    }
    testpeers::LoopbackTcpPeer peer;
    devUZI::chrSocket socket;
};

// The sender runs on a thread of its own; its answer once it has one.
struct PendingPush {
    explicit PendingPush(devUZI::chrSendQueue& queue, const Bytes& block)
        : thread([&queue, &block, this] { answer = queue.Push(block.data(), block.size()) ? 1 : 0; }) {}
    ~PendingPush() { thread.join(); }
    // Polls for the answer, bounded by the peers' generous deadline.
    bool Answered() {
        const auto until = std::chrono::steady_clock::now() + testpeers::kGenerousDeadline;
        while (answer < 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
        return answer >= 0;
    }
    std::atomic<int> answer{-1};
    std::thread thread;
};

// Ends the queue before a pending sender is joined, also when a check failed: the socket is shut down,
// so that the writer's write ends, and the stop wakes the sender.
struct StopFirst {
    ~StopFirst() {
        stuck.socket.Shutdown(devUZI::chrSocket::kShutdownBoth);
        queue.Stop();
    }
    StuckPeer& stuck;
    devUZI::chrSendQueue& queue;
};

// Fills the kernel's buffers and the queue until a push has to wait for room; that push is left pending.
std::unique_ptr<PendingPush> PushUntilOneWaits(devUZI::chrSendQueue& queue, const Bytes& block) {
    for (;;) {
        auto push = std::make_unique<PendingPush>(queue, block);
        std::this_thread::sleep_for(50ms);
        if (push->answer < 0) return push;
        EXPECT_EQ(push->answer, 1);
        if (push->answer != 1) return push;
    }
}

// The time-out runs on the library clock: the writer has made no progress for the whole time-out only when
// the manual clock says so, and then the waiting sender, and every later one, answers false.
TEST(chrSendQueue, ASenderWaitingOnAStuckWriterAnswersFalseAtTheWritersDeadlineAndSoDoEveryLaterOne) {
    devUZI::chrManualClock clock(1000);
    devUZI::chrScopedClock scoped(clock);
    StuckPeer stuck;
    devUZI::chrSendQueue queue(stuck.socket, kTimeoutMs);
    const Bytes block(devUZI::chrSendQueue::kMaxQueuedBytes, 0x5A);
    std::unique_ptr<PendingPush> waiting = PushUntilOneWaits(queue, block);
    const StopFirst stop{stuck, queue};
    clock.AdvanceMs(kTimeoutMs - 1);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(waiting->answer, -1) << "a millisecond before the deadline it still waits";
    // Bytes the kernel took meanwhile would be progress at the advanced time: a whole time-out more
    // passes the deadline either way.
    clock.AdvanceMs(kTimeoutMs);
    ASSERT_TRUE(waiting->Answered());
    EXPECT_EQ(waiting->answer, 0);
    const Bytes small(4, 1);
    EXPECT_FALSE(queue.Push(small.data(), small.size())) << "the writer is known stuck";
}

// A writer stuck inside one long write leaves the queue empty: senders that find room look at its deadline
// only now and then, so a few more small messages are taken past the deadline, then every one is refused.
TEST(chrSendQueue, SendersThatFindRoomBehindAStuckWriterAreRefusedWithinTheLookBytesPastItsDeadline) {
    devUZI::chrManualClock clock(1000);
    devUZI::chrScopedClock scoped(clock);
    StuckPeer stuck;
    devUZI::chrSendQueue queue(stuck.socket, kTimeoutMs);
    const StopFirst stop{stuck, queue};
    // More than the kernel's buffers on loopback hold: the writer takes it whole and stays in its write.
    const Bytes huge(32u << 20, 0x5A);
    ASSERT_TRUE(queue.Push(huge.data(), huge.size()));
    const Bytes small(1024, 1);
    // A write in progress before its deadline takes small messages.
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(queue.Push(small.data(), small.size()));
    // No progress over a whole time-out, whatever the kernel took before the first advance.
    clock.AdvanceMs(kTimeoutMs);
    std::this_thread::sleep_for(100ms);
    clock.AdvanceMs(kTimeoutMs);
    std::size_t taken = 0;
    while (taken <= devUZI::chrSendQueue::kStuckLookBytes && queue.Push(small.data(), small.size()))
        taken += small.size();
    EXPECT_LE(taken, devUZI::chrSendQueue::kStuckLookBytes) << "refused once the look came round";
    EXPECT_FALSE(queue.Push(small.data(), small.size())) << "the writer is known stuck";
}

// A clock that the writer reads as it is, and that, read by the sender, moves on a millisecond and answers
// only once the writer has read it again: the writer records progress just after the sender's reading.
class ProgressAfterEveryLook final : public devUZI::chrClock {
  public:
    explicit ProgressAfterEveryLook(std::thread::id sender) : sender_(sender) {}
    std::uint32_t NowMs() const override {
        if (std::this_thread::get_id() != sender_) {
            ++writerReads_;
            return now_.load();
        }
        const std::uint32_t before = now_++;
        const int reads = writerReads_.load();
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (writerReads_.load() == reads && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        return before;
    }
    void SleepMs(std::uint32_t) override {}

  private:
    const std::thread::id sender_;
    mutable std::atomic<std::uint32_t> now_{1000};
    mutable std::atomic<int> writerReads_{0};
};

// The writer's progress lands between a sender's looks at the time and at the progress: a writer that is
// sending is not stuck.
TEST(chrSendQueue, ProgressRecordedWhileASenderLooksIsNoTimeOut) {
    ProgressAfterEveryLook clock(std::this_thread::get_id());
    devUZI::chrScopedClock scoped(clock);
    testpeers::LoopbackTcpPeer peer;
    devUZI::chrSocket socket;
    ASSERT_TRUE(socket.Create(devUZI::chrSocket::kStream, 0, devUZI::chrSocket::kFamilyInet));
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.Port()));
    ASSERT_TRUE(peer.Accept());
    const Bytes huge(32u << 20, 0x5A);
    std::atomic<bool> drained{false};
    std::thread reader([&] {
        std::size_t got = 0;
        while (got < huge.size() + 8 * devUZI::chrSendQueue::kStuckLookBytes) {
            const Bytes more = peer.ReceiveAvailable();
            if (more.empty()) break;
            got += more.size();
        }
        drained = true;
    });
    devUZI::chrSendQueue queue(socket, kTimeoutMs);
    // The writer stays in this write, making progress as the peer reads.
    ASSERT_TRUE(queue.Push(huge.data(), huge.size()));
    const Bytes block(devUZI::chrSendQueue::kStuckLookBytes, 1);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(queue.Push(block.data(), block.size())) << "push " << i;
    queue.Finish(testpeers::kGenerousDeadline);
    reader.join();
    EXPECT_TRUE(drained);
    socket.Shutdown(devUZI::chrSocket::kShutdownBoth);
    queue.Stop();
}

// Over a real socket and the system clock, with the socket's time-out the queue's: once the writer is stuck
// the sender is held one time-out, and no send answers true after it. The kernel still lets a little room go
// about one time-out after the buffers fill, which must not start the deadline again.
TEST(chrSendQueue, AgainstAPeerThatReadsNothingTheSenderEndsWithinATimeOutOfTheWriterGoingStuck) {
    constexpr auto kTimeout = std::chrono::milliseconds(1000);
    for (const std::size_t body : {std::size_t{16}, std::size_t{1024}, std::size_t{1} << 20}) {
        const std::string what = std::to_string(body) + "-byte bodies";
        StuckPeer stuck(64 * 1024);
        ASSERT_TRUE(stuck.socket.SetSendTimeout(static_cast<std::uint32_t>(kTimeout.count())));
        devUZI::chrSendQueue queue(stuck.socket, static_cast<std::uint32_t>(kTimeout.count()));
        const StopFirst stop{stuck, queue};
        const Bytes block(body, 0x5A);
        const auto sends = testsupport::SendUntilRefused(
            [&] { return queue.Push(block.data(), block.size()); }, (64u << 20) / body + 16);
        testsupport::ExpectSendsEndWithinATimeOut(sends, kTimeout, what);
    }
}

// The writer is held in a long write while a long run to be enciphered and then short sends queue behind
// it, which their senders encipher: each goes out as it would enciphered alone, with its own key, in its
// place; a cipher without a key leaves its bytes as they are, and raw bytes stay raw.
TEST(chrSendQueue, ShortSendsBehindALongRunToEncipherGoOutAsEachAloneWould) {
    devUZI::chrBlowfish first, second, keyless;
    ASSERT_TRUE(first.SetKey("0123456789abcd"));
    ASSERT_TRUE(second.SetKey("another key"));
    struct Send {
        Bytes bytes;
        const devUZI::chrBlowfish* cipher;
    };
    const Send sends[] = {
        {testsupport::Pattern(devUZI::chrSendQueue::kSenderEnciphersBehind, 7), &first},
        {testsupport::Pattern(80, 11), &first},
        {testsupport::Pattern(8, 13), &second},
        {testsupport::Pattern(5, 17), nullptr},
        {testsupport::Pattern(devUZI::chrSendQueue::kSenderEnciphersFrom - 8, 19), &first},
        {testsupport::Pattern(72, 23), &keyless},
        {testsupport::Pattern(16, 29), &first},
    };
    StuckPeer stuck;
    devUZI::chrSendQueue queue(stuck.socket, kTimeoutMs);
    // More than the kernel's buffers hold: the writer stays in this write until the peer reads.
    const Bytes huge(32u << 20, 0x5A);
    ASSERT_TRUE(queue.Push(huge.data(), huge.size()));
    Bytes expected;
    for (const Send& send : sends) {
        ASSERT_TRUE(queue.Push(send.bytes.data(), send.bytes.size(), send.cipher));
        Bytes wire = send.bytes;
        if (send.cipher != nullptr) send.cipher->Encrypt(wire.data(), wire.data(), wire.size());
        expected.insert(expected.end(), wire.begin(), wire.end());
    }
    EXPECT_TRUE(stuck.peer.Receive(huge.size()) == huge);
    EXPECT_TRUE(stuck.peer.Receive(expected.size()) == expected);
    queue.Finish(testpeers::kGenerousDeadline);
    stuck.socket.Shutdown(devUZI::chrSocket::kShutdownBoth);
    queue.Stop();
}

}  // namespace
