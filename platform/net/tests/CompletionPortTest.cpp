#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/CompletionPort.h"
#include "platform/net/NetError.h"

namespace platform::net {
namespace {

constexpr std::uint32_t kGenerous = 10000;

struct SocketPair {
    int local = -1, remote = -1;
    SocketPair() {
        int fds[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        local = fds[0];
        remote = fds[1];
    }
    ~SocketPair() {
        CloseSocket(local);
        if (remote >= 0) ::close(remote);
    }
};

// Writes the bytes to the socket in pieces of the given size on a thread of its own, then (when asked)
// ends the stream for the reader.
std::thread WriteInPieces(int socket, const std::vector<std::uint8_t>& bytes, std::size_t piece,
                          bool endAfter) {
    return std::thread([socket, &bytes, piece, endAfter] {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n = ::write(socket, bytes.data() + at, std::min(piece, bytes.size() - at));
            if (n <= 0) return;
            at += static_cast<std::size_t>(n);
        }
        if (endAfter) ::shutdown(socket, SHUT_WR);
    });
}

TEST(CompletionPort, ReadCompletesWithAtMostTheSizeAskedForThenZeroOnOrderlyClose) {
    auto port = CompletionPort::Create(1);
    ASSERT_TRUE(port);
    SocketPair pair;
    ASSERT_TRUE(port->Associate(pair.local, 42));
    EXPECT_FALSE(port->Associate(pair.local, 43));

    const std::string sent(300, 'x');
    ASSERT_EQ(::write(pair.remote, sent.data(), sent.size()), 300);
    std::uint8_t buffer[128];
    Overlapped read;
    std::size_t total = 0;
    while (total < sent.size()) {
        ASSERT_EQ(port->StartRead(pair.local, buffer, sizeof buffer, &read), kErrorIoPending);
        Completion c;
        ASSERT_TRUE(port->Wait(c, kGenerous));
        EXPECT_EQ(c.key, 42u);
        EXPECT_EQ(c.overlapped, &read);
        EXPECT_GT(c.bytes, 0u);
        EXPECT_LE(c.bytes, 128u);
        total += c.bytes;
    }
    EXPECT_EQ(total, sent.size());

    ::close(pair.remote);
    pair.remote = -1;
    ASSERT_EQ(port->StartRead(pair.local, buffer, sizeof buffer, &read), kErrorIoPending);
    Completion c;
    ASSERT_TRUE(port->Wait(c, kGenerous));
    EXPECT_EQ(c.bytes, 0u);
}

// Bytes already waiting complete a read at once, in order and without a packet; a read with
// nothing waiting, and the orderly close, still arrive as packets.
TEST(CompletionPort, ReadsCompletedAtOnceQueueNoPacket) {
    auto port = CompletionPort::Create(1);
    SocketPair pair;
    ASSERT_TRUE(port->Associate(pair.local, 3));
    std::string sent;
    for (int i = 0; i < 300; ++i) sent += static_cast<char>('a' + i % 26);
    ASSERT_EQ(::write(pair.remote, sent.data(), sent.size()), 300);

    std::uint8_t buffer[128];
    Overlapped read;
    std::string received;
    Completion c;
    while (received.size() < sent.size()) {
        std::uint32_t now = 99;
        const int result = port->StartRead(pair.local, buffer, sizeof buffer, &read, &now);
        if (result == kNoError) {
            ASSERT_GT(now, 0u);
            ASSERT_LE(now, 128u);
            received.append(reinterpret_cast<const char*>(buffer), now);
            EXPECT_FALSE(port->Wait(c, 0));
            EXPECT_EQ(c.error, kWaitTimeout);
        } else {
            // The bytes had not all reached the socket yet: the read finishes as a packet.
            ASSERT_EQ(result, kErrorIoPending);
            EXPECT_EQ(now, 0u);
            ASSERT_TRUE(port->Wait(c, kGenerous));
            received.append(reinterpret_cast<const char*>(buffer), c.bytes);
        }
    }
    EXPECT_EQ(received, sent);

    std::uint32_t now = 99;
    ASSERT_EQ(port->StartRead(pair.local, buffer, sizeof buffer, &read, &now), kErrorIoPending);
    EXPECT_EQ(now, 0u);
    ::close(pair.remote);
    pair.remote = -1;
    ASSERT_TRUE(port->Wait(c, kGenerous));
    EXPECT_EQ(c.overlapped, &read);
    EXPECT_EQ(c.bytes, 0u);
}

// With no read outstanding, the bytes that arrive after a read has emptied the staging buffer are taken from
// the socket ahead of the next read, which then completes at once; the close behind them waits for its read.
TEST(CompletionPort, BytesAreTakenFromTheSocketAheadOfTheNextRead) {
    auto port = CompletionPort::Create(1);
    SocketPair pair;
    ASSERT_TRUE(port->Associate(pair.local, 9));
    std::vector<std::uint8_t> buffer(64 * 1024);
    Overlapped read;
    std::uint32_t now = 0;
    ASSERT_EQ(port->StartRead(pair.local, buffer.data(), buffer.size(), &read, &now), kErrorIoPending);
    ASSERT_EQ(::write(pair.remote, "first", 5), 5);
    Completion c;
    ASSERT_TRUE(port->Wait(c, kGenerous));
    ASSERT_EQ(c.bytes, 5u);

    ASSERT_EQ(::write(pair.remote, "second", 6), 6);
    ::close(pair.remote);
    pair.remote = -1;
    // Nothing is left in the socket once the reader has taken the bytes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int waiting = 1;
    while (waiting != 0 && std::chrono::steady_clock::now() < deadline) {
        std::uint8_t probe;
        waiting = static_cast<int>(::recv(pair.local, &probe, 1, MSG_PEEK | MSG_DONTWAIT));
        if (waiting != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(waiting, 0) << "the socket still holds the bytes";

    ASSERT_EQ(port->StartRead(pair.local, buffer.data(), buffer.size(), &read, &now), kNoError);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + now), "second");
    EXPECT_FALSE(port->Wait(c, 0));
    ASSERT_EQ(port->StartRead(pair.local, buffer.data(), buffer.size(), &read, &now), kErrorIoPending);
    ASSERT_TRUE(port->Wait(c, kGenerous));
    EXPECT_EQ(c.overlapped, &read);
    EXPECT_EQ(c.bytes, 0u);
}

// A read of 0 bytes completes at once as a packet of 0 bytes, whether bytes are waiting or not, and takes
// none of them; the next read still gets them all, and a read of 0 bytes after the close completes with the
// close.
TEST(CompletionPort, AReadOfNothingCompletesAtOnceWithNothing) {
    auto port = CompletionPort::Create(1);
    SocketPair pair;
    ASSERT_TRUE(port->Associate(pair.local, 5));
    std::uint8_t buffer[16] = {};
    Overlapped read;
    Completion c;
    for (const bool bytesWaiting : {false, true}) {
        if (bytesWaiting) {
            ASSERT_EQ(::write(pair.remote, "abc", 3), 3);
        }
        std::uint32_t now = 99;
        ASSERT_EQ(port->StartRead(pair.local, buffer, 0, &read, &now), kErrorIoPending) << bytesWaiting;
        EXPECT_EQ(now, 0u);
        ASSERT_TRUE(port->Wait(c, 0)) << bytesWaiting;
        EXPECT_EQ(c.overlapped, &read);
        EXPECT_EQ(c.key, 5u);
        EXPECT_EQ(c.bytes, 0u);
        EXPECT_EQ(c.error, kNoError);
    }
    ASSERT_EQ(port->StartRead(pair.local, buffer, sizeof buffer, &read), kErrorIoPending);
    ASSERT_TRUE(port->Wait(c, kGenerous));
    EXPECT_EQ(std::string(buffer, buffer + c.bytes), "abc");

    ::close(pair.remote);
    pair.remote = -1;
    ASSERT_EQ(port->StartRead(pair.local, buffer, sizeof buffer, &read), kErrorIoPending);
    ASSERT_TRUE(port->Wait(c, kGenerous));
    EXPECT_EQ(c.bytes, 0u);
    ASSERT_EQ(port->StartRead(pair.local, buffer, 0, &read), kErrorIoPending);
    ASSERT_TRUE(port->Wait(c, 0));
    EXPECT_EQ(c.overlapped, &read);
    EXPECT_EQ(c.bytes, 0u);
    EXPECT_TRUE(c.succeeded);
}

// Reads smaller than, as large as and larger than the staging buffer, started before the bytes come and
// after, take the stream in order, none more than it asked for.
TEST(CompletionPort, ReadsOfAnySizeTakeTheStreamInOrder) {
    std::vector<std::uint8_t> sent(300 * 1024);
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    for (const std::size_t size : {std::size_t{128}, std::size_t{64 * 1024}, std::size_t{100 * 1024}}) {
        auto port = CompletionPort::Create(1);
        SocketPair pair;
        ASSERT_TRUE(port->Associate(pair.local, 2));
        std::vector<std::uint8_t> buffer(size);
        Overlapped read;
        Completion c;
        ASSERT_EQ(port->StartRead(pair.local, buffer.data(), size, &read), kErrorIoPending);
        std::thread writer = WriteInPieces(pair.remote, sent, 40000, false);
        std::vector<std::uint8_t> received;
        ASSERT_TRUE(port->Wait(c, kGenerous)) << size;
        received.insert(received.end(), buffer.begin(), buffer.begin() + c.bytes);
        while (received.size() < sent.size()) {
            std::uint32_t now = 0;
            const int result = port->StartRead(pair.local, buffer.data(), size, &read, &now);
            if (result == kErrorIoPending) {
                ASSERT_TRUE(port->Wait(c, kGenerous)) << size;
                now = c.bytes;
            } else {
                ASSERT_EQ(result, kNoError);
            }
            ASSERT_GT(now, 0u) << size;
            ASSERT_LE(now, size);
            received.insert(received.end(), buffer.begin(), buffer.begin() + now);
        }
        writer.join();
        EXPECT_EQ(received, sent) << size;
    }
}

// A socket set to transform its bytes hands its reads whole blocks only, transformed, the stream in order
// however the writes and the reads cut it, and a block the socket's end cuts short as it came; a read whose
// size is not whole blocks is refused.
TEST(CompletionPort, TransformedReadsTakeWholeBlocksOfTheStreamInOrder) {
    constexpr std::size_t kBlock = 8;
    std::vector<std::uint8_t> sent(300 * 1024 + 3);
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    std::vector<std::uint8_t> expected = sent;
    for (std::size_t i = 0; i < sent.size() / kBlock * kBlock; ++i) expected[i] ^= 0xA5;
    for (const std::size_t size : {std::size_t{128}, std::size_t{64 * 1024}, std::size_t{100 * 1024}}) {
        auto port = CompletionPort::Create(1);
        SocketPair pair;
        ASSERT_TRUE(port->Associate(pair.local, 2));
        std::atomic<bool> cutBlock{false};
        ASSERT_TRUE(port->SetReadTransform(pair.local, kBlock, [&](std::uint8_t* bytes, std::size_t length) {
            if (length % kBlock != 0) cutBlock = true;
            for (std::size_t i = 0; i < length; ++i) bytes[i] ^= 0xA5;
        }));
        std::vector<std::uint8_t> buffer(size);
        Overlapped read;
        EXPECT_EQ(port->StartRead(pair.local, buffer.data(), 100, &read), kWsaInvalidArgument);
        // Writes of a size that is not whole blocks, so that blocks straddle what the socket hands over.
        std::thread writer = WriteInPieces(pair.remote, sent, 4093, true);
        std::vector<std::uint8_t> received;
        for (;;) {
            std::uint32_t now = 0;
            const int result = port->StartRead(pair.local, buffer.data(), size, &read, &now);
            if (result == kErrorIoPending) {
                Completion c;
                ASSERT_TRUE(port->Wait(c, kGenerous)) << size;
                now = c.bytes;
            } else {
                ASSERT_EQ(result, kNoError);
            }
            if (now == 0) break;
            if (received.size() + now != sent.size()) {
                EXPECT_EQ(now % kBlock, 0u) << size;
            }
            received.insert(received.end(), buffer.begin(), buffer.begin() + now);
        }
        writer.join();
        EXPECT_FALSE(cutBlock) << size;
        EXPECT_EQ(received, expected) << size;
    }
}

// A read started while the reader transforms the bytes it waits for takes pieces of them on its own thread,
// each piece transformed once: the reader, stuck on its first piece until someone else has taken one, is
// freed only by the read's help.
TEST(CompletionPort, AReadWaitingOnATransformTakesPiecesOfIt) {
    auto port = CompletionPort::Create(1);
    SocketPair pair;
    ASSERT_TRUE(port->Associate(pair.local, 4));
    std::mutex mutex;
    std::condition_variable changed;
    std::thread::id reader;
    std::size_t takenByReader = 0, takenByOthers = 0;
    ASSERT_TRUE(port->SetReadTransform(pair.local, 8, [&](std::uint8_t* bytes, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) ++bytes[i];
        std::unique_lock lock(mutex);
        if (reader == std::thread::id{}) reader = std::this_thread::get_id();
        if (std::this_thread::get_id() != reader) {
            takenByOthers += length;
            changed.notify_all();
            return;
        }
        takenByReader += length;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return takenByOthers != 0; });
    }));
    // Eight pieces' worth, all in the socket before the reader is set to take them.
    std::vector<std::uint8_t> sent(8 * 4096);
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<std::uint8_t>(i * 13 + i / 255);
    ASSERT_EQ(::write(pair.remote, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    // A read of nothing sets the reader to take the socket's bytes ahead of the next read.
    std::vector<std::uint8_t> buffer(sent.size());
    Overlapped read;
    Completion c;
    ASSERT_EQ(port->StartRead(pair.local, buffer.data(), 0, &read), kErrorIoPending);
    ASSERT_TRUE(port->Wait(c, kGenerous));
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return takenByReader != 0; }));
    }
    std::uint32_t now = 0;
    const int result = port->StartRead(pair.local, buffer.data(), buffer.size(), &read, &now);
    if (result == kErrorIoPending) {
        ASSERT_TRUE(port->Wait(c, kGenerous));
        now = c.bytes;
    } else {
        ASSERT_EQ(result, kNoError);
    }
    std::lock_guard lock(mutex);
    EXPECT_NE(takenByOthers, 0u);
    EXPECT_EQ(takenByReader + takenByOthers, sent.size());
    ASSERT_EQ(now, sent.size());
    std::vector<std::uint8_t> expected = sent;
    for (auto& byte : expected) ++byte;
    EXPECT_EQ(buffer, expected);
}

// The transform runs outside the port's lock: closing the socket, or the port, meanwhile waits for it to end,
// so that its buffers and the transform itself outlive it.
TEST(CompletionPort, ClosingASocketOrThePortWaitsForTheTransformOfItsBytes) {
    for (const bool closePort : {false, true}) {
        auto port = CompletionPort::Create(1);
        SocketPair pair;
        ASSERT_TRUE(port->Associate(pair.local, 3));
        std::atomic<bool> entered{false}, release{false};
        // Held by the transform alone: it expires when the port lets the transform go.
        auto held = std::make_shared<int>(0);
        const std::weak_ptr<int> transformAlive = held;
        ASSERT_TRUE(port->SetReadTransform(pair.local, 8, [&, held](std::uint8_t*, std::size_t) {
            entered = true;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }));
        held.reset();
        std::uint8_t buffer[64];
        Overlapped read;
        ASSERT_EQ(port->StartRead(pair.local, buffer, sizeof buffer, &read), kErrorIoPending);
        ASSERT_EQ(::write(pair.remote, "12345678", 8), 8);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!entered && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!entered) release = true;
        ASSERT_TRUE(entered) << closePort;
        std::atomic<bool> closed{false};
        std::thread closer([&] {
            if (closePort) {
                port->Close();
            } else {
                CloseSocket(pair.local);
            }
            closed = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(closed) << closePort << ": the close did not wait for the transform";
        EXPECT_FALSE(transformAlive.expired()) << closePort << ": the transform was let go while it ran";
        release = true;
        closer.join();
        if (!closePort) pair.local = -1;
        EXPECT_TRUE(closed) << closePort;
    }
}

TEST(CompletionPort, ClosingASocketAbortsItsOutstandingRead) {
    auto port = CompletionPort::Create(1);
    SocketPair pair;
    ASSERT_TRUE(port->Associate(pair.local, 7));
    std::uint8_t buffer[16];
    Overlapped read;
    ASSERT_EQ(port->StartRead(pair.local, buffer, sizeof buffer, &read), kErrorIoPending);
    EXPECT_EQ(CloseSocket(pair.local), 0);
    pair.local = -1;
    Completion c;
    EXPECT_FALSE(port->Wait(c, kGenerous));
    EXPECT_EQ(c.overlapped, &read);
    EXPECT_EQ(c.key, 7u);
    EXPECT_EQ(c.error, kErrorOperationAborted);
    EXPECT_EQ(GetLastError(), kErrorOperationAborted);
}

TEST(CompletionPort, ReadStartErrors) {
    auto port = CompletionPort::Create(1);
    SocketPair pair;
    std::uint8_t buffer[16];
    Overlapped read;
    EXPECT_EQ(port->StartRead(pair.local, buffer, sizeof buffer, &read), kWsaNotSocket);
    ASSERT_TRUE(port->Associate(pair.local, 1));
    EXPECT_EQ(port->StartRead(pair.local, nullptr, sizeof buffer, &read), kErrorInvalidUserBuffer);
    EXPECT_EQ(port->StartRead(pair.local, buffer, sizeof buffer, &read), kErrorIoPending);
    EXPECT_EQ(port->StartRead(pair.local, buffer, sizeof buffer, &read), kWsaInvalidArgument);
}

TEST(CompletionPort, PostedPacketsTimeOutAndClose) {
    auto port = CompletionPort::Create(2);
    Completion c;
    EXPECT_FALSE(port->Wait(c, 0));
    EXPECT_EQ(c.error, kWaitTimeout);
    EXPECT_EQ(c.overlapped, nullptr);

    Overlapped marker;
    ASSERT_TRUE(port->Post(5, 9, &marker));
    ASSERT_TRUE(port->Wait(c, kGenerous));
    EXPECT_EQ(c.key, 5u);
    EXPECT_EQ(c.bytes, 9u);
    EXPECT_EQ(c.overlapped, &marker);

    std::thread waiter([&] {
        Completion w;
        EXPECT_FALSE(port->Wait(w, kInfinite));
        EXPECT_EQ(w.error, kErrorAbandonedWait);
    });
    port->Close();
    waiter.join();
    EXPECT_FALSE(port->Post(1, 0, nullptr));
}

// Packets posted, and reads completed by the port's reader, reach a waiter however many are waiting.
TEST(CompletionPort, WaitersShareThePostedAndCompletedPackets) {
    for (const int waiters : {1, 3}) {
        auto port = CompletionPort::Create(static_cast<std::uint32_t>(waiters));
        SocketPair pair;
        ASSERT_TRUE(port->Associate(pair.local, 7));
        std::mutex mutex;
        std::condition_variable arrived;
        std::vector<std::uintptr_t> keys;
        std::vector<std::thread> threads;
        for (int i = 0; i < waiters; ++i) {
            threads.emplace_back([&] {
                for (Completion c; port->Wait(c, kInfinite);) {
                    std::lock_guard lock(mutex);
                    keys.push_back(c.key);
                    arrived.notify_all();
                }
            });
        }
        auto waitForKeys = [&](std::size_t count) {
            std::unique_lock lock(mutex);
            return arrived.wait_for(lock, std::chrono::seconds(10), [&] { return keys.size() >= count; });
        };
        // Give the waiters time to settle into watching and waiting before anything arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (std::uintptr_t key = 1; key <= 5; ++key) ASSERT_TRUE(port->Post(key, 0, nullptr));
        ASSERT_TRUE(waitForKeys(5)) << waiters;

        std::uint8_t buffer[16];
        Overlapped read;
        ASSERT_EQ(port->StartRead(pair.local, buffer, sizeof buffer, &read), kErrorIoPending);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_EQ(::write(pair.remote, "abc", 3), 3);
        ASSERT_TRUE(waitForKeys(6)) << waiters;
        {
            std::lock_guard lock(mutex);
            EXPECT_EQ(keys.back(), 7u);
        }
        port->Close();
        for (auto& thread : threads) thread.join();
    }
}

}  // namespace
}  // namespace platform::net
