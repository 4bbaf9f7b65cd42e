#include <gtest/gtest.h>

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "chrComms/chrTCPClient.h"
#include "chrMisc/chrBlowfish.h"
#include "platform/net/NetError.h"
#include "tests/peers/LoopbackTcpPeer.h"
#include "tests/support/Bytes.h"
#include "tests/support/Loopback.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/SendBound.h"

namespace devUZI {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Records every chunk and close it is given; waits are bounded by the peers' deadline.
class RecordingClient : public chrTCPClient {
  public:
    ~RecordingClient() override { Close(); }

    bool WaitForBytes(std::size_t n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, testpeers::kGenerousDeadline, [&] { return received.size() >= n; });
    }
    bool WaitForCloses(int n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, testpeers::kGenerousDeadline, [&] { return closes >= n; });
    }
    bool WaitForHooksReturned(int n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, testpeers::kGenerousDeadline, [&] { return hooksReturned >= n; });
    }
    int Closes() {
        std::lock_guard lock(mutex_);
        return closes;
    }

    bool OnSocketReceive(std::uint32_t socketId, const std::uint8_t* data, std::uint32_t length) override {
        lastSocketId = socketId;
        return chrTCPClient::OnSocketReceive(socketId, data, length);
    }

    std::function<void()> afterReceive;
    std::atomic<std::uint32_t> lastSocketId{0};
    Bytes received;
    std::vector<std::size_t> chunkSizes;
    int closes = 0;
    int hooksReturned = 0;

  protected:
    void OnDisconnect() override {
        std::lock_guard lock(mutex_);
        ++closes;
        changed_.notify_all();
    }
    void onReceive(const std::uint8_t* data, std::uint32_t length) override {
        {
            std::lock_guard lock(mutex_);
            received.insert(received.end(), data, data + length);
            chunkSizes.push_back(length);
            changed_.notify_all();
        }
        if (afterReceive) afterReceive();
        std::lock_guard lock(mutex_);
        ++hooksReturned;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
};

Bytes Pattern(std::size_t n) { return testsupport::Pattern(n, 3, 7); }

TEST(chrTCPClient, ReceivesInOrderInChunksOfAtMost128Bytes) {
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    const Bytes sent = Pattern(1000);
    ASSERT_TRUE(peer.Send(sent));
    ASSERT_TRUE(client.WaitForBytes(sent.size()));
    client.Close();
    EXPECT_EQ(client.received, sent);
    EXPECT_GE(client.chunkSizes.size(), 8u);
    for (std::size_t size : client.chunkSizes) EXPECT_LE(size, 128u);
}

TEST(chrTCPClient, SendsRawBytesAndRefusesAfterClose) {
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    EXPECT_FALSE(client.SendRaw(Pattern(4).data(), 4));
    ASSERT_TRUE(client.Open("localhost", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    const Bytes data = Pattern(5000);
    EXPECT_TRUE(client.SendRaw(data.data(), static_cast<std::uint32_t>(data.size())));
    EXPECT_FALSE(client.SendRaw(nullptr, 4));
    EXPECT_EQ(peer.Receive(data.size()), data);
    client.Close();
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(client.SendRaw(data.data(), 4));
    EXPECT_TRUE(peer.WaitForClientClose());
}

// The writer enciphers what it takes, the stretches of one cipher queued together in one call: the wire
// must hold each send as it would be enciphered alone, raw sends untouched between them, and no stretch
// enciphered with the cipher of the stretch beside it.
TEST(chrTCPClient, EncipheredSendsGoOutEncipheredBetweenRawOnes) {
    chrBlowfish first, second;
    ASSERT_TRUE(first.SetKey("0123456789abcd"));
    ASSERT_TRUE(second.SetKey("another key"));
    auto enciphered = [](const chrBlowfish& cipher, Bytes bytes) {
        cipher.Encrypt(bytes.data(), bytes.data(), bytes.size());
        return bytes;
    };
    struct Send {
        Bytes bytes;
        const chrBlowfish* cipher;
    };
    const std::vector<Send> sends = {
        {Pattern(5), nullptr},    {Pattern(16), &first},  {Pattern(4000), &first}, {Pattern(8), &second},
        {Pattern(24), &first},    {Pattern(3), nullptr},  {Pattern(64), &first},   {Pattern(1), nullptr},
        {Pattern(8000), &second}, {Pattern(40), &second},
    };
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    Bytes expected;
    for (const Send& send : sends) {
        const auto length = static_cast<std::uint32_t>(send.bytes.size());
        ASSERT_TRUE(send.cipher ? client.SendEnciphered(send.bytes.data(), length, *send.cipher)
                                : client.SendRaw(send.bytes.data(), length));
        const Bytes wire = send.cipher ? enciphered(*send.cipher, send.bytes) : send.bytes;
        expected.insert(expected.end(), wire.begin(), wire.end());
    }
    // Not whole blocks: refused, and the connection stays.
    EXPECT_FALSE(client.SendEnciphered(Pattern(12).data(), 12, first));
    ASSERT_TRUE(client.SendRaw(Pattern(2).data(), 2));
    expected.insert(expected.end(), {Pattern(2)[0], Pattern(2)[1]});
    EXPECT_EQ(peer.Receive(expected.size()), expected);
    EXPECT_EQ(client.Closes(), 0);
}

// A burst keeps the writer enciphering while the next sends are queued, which their senders then encipher
// themselves: whoever enciphers a send, it goes out enciphered exactly once, with its own key, in its place.
TEST(chrTCPClient, ABurstOfEncipheredSendsGoesOutAsEachSendAloneWould) {
    chrBlowfish first, second;
    ASSERT_TRUE(first.SetKey("0123456789abcd"));
    ASSERT_TRUE(second.SetKey("another key"));
    // Below, within and above the lengths a sender enciphers, and raw bytes between.
    const std::size_t kLengths[] = {80, 1088, 3, 4096, 16448, 520, 65536, 70000, 504};
    const auto cipherOf = [&](std::size_t i) -> const chrBlowfish* {
        const std::size_t length = kLengths[i % std::size(kLengths)];
        return length % 8 != 0 ? nullptr : i % 3 == 0 ? &second : &first;
    };
    constexpr std::size_t kSends = 12 * std::size(kLengths);
    std::vector<Bytes> sends;
    Bytes expected;
    for (std::size_t i = 0; i < kSends; ++i) {
        const std::size_t length = kLengths[i % std::size(kLengths)];
        sends.push_back(testsupport::Pattern(length, static_cast<std::uint8_t>(i)));
        Bytes wire = sends.back();
        if (const chrBlowfish* cipher = cipherOf(i)) cipher->Encrypt(wire.data(), wire.data(), wire.size());
        expected.insert(expected.end(), wire.begin(), wire.end());
    }
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    Bytes received;
    std::thread reader([&] { received = peer.Receive(expected.size()); });
    for (std::size_t i = 0; i < kSends; ++i) {
        const Bytes& bytes = sends[i];
        const auto length = static_cast<std::uint32_t>(bytes.size());
        const chrBlowfish* cipher = cipherOf(i);
        EXPECT_TRUE(cipher ? client.SendEnciphered(bytes.data(), length, *cipher)
                           : client.SendRaw(bytes.data(), length));
    }
    reader.join();
    EXPECT_TRUE(received == expected);
    EXPECT_EQ(client.Closes(), 0);
}

TEST(chrTCPClient, BytesSentJustBeforeACloseStillLeave) {
    for (int round = 0; round < 20; ++round) {
        testpeers::LoopbackTcpPeer peer;
        RecordingClient client;
        ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
        ASSERT_TRUE(peer.Accept());
        const Bytes data = Pattern(3000);
        ASSERT_TRUE(client.SendRaw(data.data(), static_cast<std::uint32_t>(data.size())));
        client.Close();
        ASSERT_EQ(peer.Receive(data.size()), data) << round;
    }
}

// Each record: sender, sequence number (two bytes), payload length, payload.
TEST(chrTCPClient, SendsFromSeveralThreadsArriveWholeAndInEachSendersOrder) {
    constexpr int kSenders = 4;
    constexpr int kRecords = 500;
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    std::atomic<std::size_t> total{0};
    std::vector<std::thread> senders;
    for (int sender = 0; sender < kSenders; ++sender) {
        senders.emplace_back([&, sender] {
            for (int i = 0; i < kRecords; ++i) {
                const std::size_t payload = static_cast<std::size_t>(i * 37 % 251);
                Bytes record = {static_cast<std::uint8_t>(sender), static_cast<std::uint8_t>(i),
                                static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(payload)};
                record.resize(4 + payload, static_cast<std::uint8_t>(sender));
                if (!client.SendRaw(record.data(), static_cast<std::uint32_t>(record.size()))) return;
                total += record.size();
            }
        });
    }
    for (auto& sender : senders) sender.join();
    const Bytes stream = peer.Receive(total);
    ASSERT_EQ(stream.size(), total.load());
    int next[kSenders] = {};
    for (std::size_t at = 0; at + 4 <= stream.size();) {
        const int sender = stream[at];
        ASSERT_LT(sender, kSenders);
        EXPECT_EQ(stream[at + 1] | stream[at + 2] << 8, next[sender]++);
        const std::size_t payload = stream[at + 3];
        ASSERT_LE(at + 4 + payload, stream.size());
        for (std::size_t i = 0; i < payload; ++i) ASSERT_EQ(stream[at + 4 + i], sender);
        at += 4 + payload;
    }
    for (int sender = 0; sender < kSenders; ++sender) EXPECT_EQ(next[sender], kRecords);
}

// The peer reads nothing, so the sends soon wait for room; the close must not wait for the send time-out.
TEST(chrTCPClient, CloseEndsASendWaitingOnAPeerThatReadsNothing) {
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    std::atomic<bool> refused{false};
    std::thread sender([&] {
        const Bytes block(1 << 20, 0x5A);
        while (client.SendRaw(block.data(), static_cast<std::uint32_t>(block.size()))) {
        }
        refused = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto closing = std::chrono::steady_clock::now();
    client.Close();
    sender.join();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(5));
    EXPECT_TRUE(refused);
    EXPECT_FALSE(client.SendRaw(Pattern(4).data(), 4));
}

// The time-out bounds the time without progress, not each blocking write: against a peer that reads nothing
// the sender is held one time-out once the writer is stuck, none of its sends answers true after that, and
// the connection closes. The kernel still lets a little room go about one time-out after the buffers fill,
// which must not start the deadline again.
TEST(chrTCPClient, ASendWithoutProgressForTheTimeOutFailsAndCloses) {
    constexpr auto kTimeout = std::chrono::milliseconds(1000);
    for (const std::size_t body : {std::size_t{16}, std::size_t{1024}, std::size_t{1} << 20}) {
        const std::string what = std::to_string(body) + "-byte bodies";
        testpeers::LoopbackTcpPeer peer;
        ASSERT_TRUE(peer.SetReceiveBuffer(64 * 1024));
        RecordingClient client;
        client.SetSendTimeout(static_cast<std::uint32_t>(kTimeout.count()));
        ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
        ASSERT_TRUE(peer.Accept());
        const Bytes block(body, 0x5A);
        const auto sends = testsupport::SendUntilRefused(
            [&] { return client.SendRaw(block.data(), static_cast<std::uint32_t>(block.size())); },
            (64u << 20) / body + 16);
        testsupport::ExpectSendsEndWithinATimeOut(sends, kTimeout, what);
        EXPECT_TRUE(client.WaitForCloses(1)) << what;
    }
}

// A peer that reads in bursts, pausing under the time-out between them, makes progress: the sends go on
// far past the time-out. Each burst empties the peer's buffer: a kernel keeps the window shut until half
// its receive buffer is free, and a burst of fixed size would not free it where the buffers are large.
TEST(chrTCPClient, ASlowReaderKeepsTheSendsGoingPastTheTimeOut) {
    constexpr auto kTimeout = std::chrono::milliseconds(600);
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    client.SetSendTimeout(static_cast<std::uint32_t>(kTimeout.count()));
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    std::atomic<bool> sending{true};
    std::atomic<bool> refused{false};
    std::thread sender([&] {
        const Bytes block(1 << 20, 0x5A);
        while (sending) {
            if (!client.SendRaw(block.data(), static_cast<std::uint32_t>(block.size()))) {
                refused = true;
                return;
            }
        }
    });
    const auto until = std::chrono::steady_clock::now() + kTimeout * 4;
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(kTimeout / 3);
        ASSERT_FALSE(peer.ReceiveAvailable().empty());
    }
    EXPECT_FALSE(refused);
    sending = false;
    client.Close();
    sender.join();
}

TEST(chrTCPClient, RemoteCloseRunsTheCloseHookExactlyOnce) {
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(peer.Send(Pattern(10)));
    ASSERT_TRUE(client.WaitForBytes(10));
    peer.CloseClient();
    ASSERT_TRUE(client.WaitForCloses(1));
    // The workers keep running until Close, which must not report the connection again.
    EXPECT_TRUE(client.IsConnected());
    client.Close();
    EXPECT_EQ(client.Closes(), 1);
    EXPECT_FALSE(client.IsConnected());
}

TEST(chrTCPClient, RemoteResetIsAFailedCompletionAndClosesOnce) {
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(peer.Send(Pattern(10)));
    ASSERT_TRUE(client.WaitForBytes(10));
    testsupport::OutputCapture capture;
    peer.ResetClient();
    ASSERT_TRUE(client.WaitForCloses(1));
    EXPECT_EQ(capture.Take(), "[devUZI]<chrTCPBase::FailureIocp> : get ERROR_NETNAME_DELETED\n");
    client.Close();
    EXPECT_EQ(client.Closes(), 1);
}

TEST(chrTCPClient, LocalCloseRunsTheCloseHookOnceAndTheClientOpensAgain) {
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
        ASSERT_TRUE(peer.Accept());
        ASSERT_TRUE(peer.Send(Pattern(3)));
        ASSERT_TRUE(client.WaitForBytes(3 * round));
        client.Close();
        EXPECT_EQ(client.Closes(), round);
        EXPECT_TRUE(peer.WaitForClientClose());
    }
}

TEST(chrTCPClient, OpenWhileConnectedFailsAndLeavesTheConnectionAlone) {
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    testsupport::OutputCapture capture;
    EXPECT_FALSE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    EXPECT_EQ(capture.Take(), "");
    ASSERT_TRUE(peer.Send(Pattern(20)));
    ASSERT_TRUE(client.WaitForBytes(20));
    EXPECT_TRUE(client.SendRaw(Pattern(8).data(), 8));
    EXPECT_EQ(peer.Receive(8), Pattern(8));
    EXPECT_EQ(client.Closes(), 0);
}

struct ThreadCase {
    std::uint32_t threads;
    const char* out;
    const char* err;
};
const ThreadCase kThreadCases[] = {
    {65, "", "[devUZI]<chrTCPClient:Connect> : num_recvthreads error = 65(>64)\n"},
    {64,
     "[chrIocpBase::CreateWorkerThreads] maximum number of threads is less 64\n"
     "[chrIocp::CreateWorkerThreads] failed CreateIoCompletionPort()\n"
     "[devUZI]<chrTCPClient::Open> connect failed.\n",
     ""},
    {0,
     "[chrIocpBase::CreateWorkerThreads] request num of threads = 0\n"
     "[chrIocp::CreateWorkerThreads] failed CreateIoCompletionPort()\n"
     "[devUZI]<chrTCPClient::Open> connect failed.\n",
     ""},
};

TEST(chrTCPClient, ReceiveThreadLimits) {
    testpeers::LoopbackTcpPeer peer;
    for (const auto& c : kThreadCases) {
        RecordingClient client;
        testsupport::OutputCapture capture;
        EXPECT_FALSE(client.Open("127.0.0.1", peer.Port(), 0, c.threads));
        EXPECT_EQ(capture.Take(), c.out) << c.threads;
        EXPECT_EQ(capture.TakeErrors(), c.err) << c.threads;
        EXPECT_FALSE(client.IsConnected());
    }
    RecordingClient client;
    EXPECT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 63));
}

TEST(chrTCPClient, ConnectFailureClosesThePartlyStartedClient) {
    std::uint16_t port;
    {
        testpeers::LoopbackTcpPeer closed;
        port = closed.Port();
    }
    RecordingClient client;
    testsupport::OutputCapture capture;
    EXPECT_FALSE(client.Open("127.0.0.1", port, 0, 1));
    EXPECT_EQ(capture.Take(), "[devUZI]<chrTCPClient::Open> connect failed.\n");
    EXPECT_EQ(capture.TakeErrors().rfind("[devUZI]<chrTCPClient:Connect> : connect err:", 0), 0u);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.Closes(), 0);

    // The failure line is trace output: without the -t switch standard output stays empty.
    testsupport::DumpCapture quiet;
    DumpMode = DumpModeOff;
    EXPECT_FALSE(client.Open("127.0.0.1", port, 0, 1));
    EXPECT_EQ(quiet.Take(), "");
}

// A server whose accept queue is full leaves the connect unanswered; the connect gives up at its time-out.
TEST(chrTCPClient, AConnectToAFullAcceptQueueEndsAtItsTimeOut) {
    testsupport::LoopbackSocket server(testsupport::LoopbackSocket::kListener, 0);
    std::vector<chrSocket> waiting(8);
    platform::net::Endpoint to{htonl(INADDR_LOOPBACK), server.Port()};
    bool full = false;
    for (chrSocket& socket : waiting) {
        ASSERT_TRUE(socket.Create(chrSocket::kStream, 0, chrSocket::kFamilyInet));
        if (!socket.ConnectAddress(to, 300)) {
            full = true;
            break;
        }
    }
    ASSERT_TRUE(full) << "the accept queue never filled";

    RecordingClient client;
    client.SetConnectTimeout(300);
    testsupport::OutputCapture capture;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.Open("127.0.0.1", server.Port(), 0, 1));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(client.IsConnected());
}

TEST(chrTCPClient, AnInterruptEndsAConnectInProgressAtOnce) {
    testsupport::LoopbackSocket server(testsupport::LoopbackSocket::kListener, 0);
    std::vector<chrSocket> waiting(8);
    platform::net::Endpoint to{htonl(INADDR_LOOPBACK), server.Port()};
    for (chrSocket& socket : waiting) {
        ASSERT_TRUE(socket.Create(chrSocket::kStream, 0, chrSocket::kFamilyInet));
        if (!socket.ConnectAddress(to, 300)) break;
    }

    RecordingClient client;
    testsupport::OutputCapture capture;
    std::atomic<bool> done{false};
    bool opened = true;
    const auto start = std::chrono::steady_clock::now();
    std::thread connecting([&] {
        opened = client.Open("127.0.0.1", server.Port(), 0, 1);
        done = true;
    });
    // Until the connect has its socket, an interrupt finds nothing to end.
    while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        client.Interrupt();
    }
    connecting.join();
    EXPECT_FALSE(opened);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "the time-out is 10 s";
}

TEST(chrTCPClient, CloseFromInsideTheReceiveHookEndsTheConnection) {
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    client.afterReceive = [&] { client.Close(); };
    ASSERT_TRUE(peer.Send(Pattern(5)));
    ASSERT_TRUE(client.WaitForHooksReturned(1));
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.Closes(), 1);
    EXPECT_TRUE(peer.WaitForClientClose());
    client.afterReceive = nullptr;
    // The worker that closed the client is joined when the client starts again.
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    client.Close();
    EXPECT_EQ(client.Closes(), 2);
}

TEST(chrTCPClient, FailedCompletionsCloseOnlyTheConnectionTheyBelongTo) {
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(peer.Send(Pattern(1)));
    ASSERT_TRUE(client.WaitForBytes(1));
    const std::uint32_t id = client.lastSocketId;
    const auto context = client.FindContext(id);
    ASSERT_TRUE(context);

    platform::net::Overlapped stranger;
    testsupport::OutputCapture capture;
    client.FailureIocp(id, 0, nullptr, platform::net::kErrorInvalidHandle);
    client.FailureIocp(id, 0, nullptr, platform::net::kWaitTimeout);
    client.FailureIocp(id, 0, &stranger, platform::net::kErrorNetnameDeleted);
    client.FailureIocp(id, 0, context->ReadRecord(), platform::net::kErrorIoPending);
    const std::string ignored = capture.Take();
    EXPECT_EQ(client.Closes(), 0);
    EXPECT_TRUE(client.ExistContext(id));
    EXPECT_NE(ignored.find("[devUZI]<chrTCPBase::FailureIocp> : get WAIT_TIMEOUT\n"), std::string::npos);

    client.FailureIocp(id, 0, context->ReadRecord(), platform::net::kErrorNetnameDeleted);
    EXPECT_EQ(capture.Take(), "[devUZI]<chrTCPBase::FailureIocp> : get ERROR_NETNAME_DELETED\n");
    EXPECT_EQ(client.Closes(), 1);
    EXPECT_FALSE(client.ExistContext(id));
    EXPECT_TRUE(peer.WaitForClientClose());
}

struct FailedCompletionCase {
    bool readRecord;  // else no overlapped record
    int error;
    std::string output;
    int closes;
};

TEST(chrTCPClient, FailedCompletionsPrintTheirLines) {
    using platform::net::ErrorText;
    const FailedCompletionCase cases[] = {
        {true, platform::net::kErrorIoPending, "", 0},
        {true, platform::net::kErrorOperationAborted, "", 1},
        {true, platform::net::kErrorNetnameDeleted,
         "[devUZI]<chrTCPBase::FailureIocp> : get ERROR_NETNAME_DELETED\n", 1},
        {true, platform::net::kErrorNotEnoughQuota,
         "[devUZI]<chrTCPBase::FailureIocp>(!NULL) : [1816]" + ErrorText(platform::net::kErrorNotEnoughQuota),
         1},
        {false, platform::net::kWaitTimeout, "[devUZI]<chrTCPBase::FailureIocp> : get WAIT_TIMEOUT\n", 0},
        {false, platform::net::kErrorAbandonedWait,
         "[devUZI]<chrTCPBase::FailureIocp>(NULL) : " + ErrorText(platform::net::kErrorAbandonedWait), 0},
    };
    for (const auto& c : cases) {
        testpeers::LoopbackTcpPeer peer;
        RecordingClient client;
        ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
        ASSERT_TRUE(peer.Accept());
        ASSERT_TRUE(peer.Send(Pattern(1)));
        ASSERT_TRUE(client.WaitForBytes(1));
        const std::uint32_t id = client.lastSocketId;
        const auto context = client.FindContext(id);
        ASSERT_TRUE(context);
        testsupport::OutputCapture capture;
        client.FailureIocp(id, 0, c.readRecord ? context->ReadRecord() : nullptr, c.error);
        EXPECT_EQ(capture.Take(), c.output) << c.error;
        EXPECT_EQ(client.Closes(), c.closes) << c.error;
        EXPECT_EQ(client.ExistContext(id), c.closes == 0) << c.error;
        client.Close();
        EXPECT_EQ(client.Closes(), 1) << c.error;
    }
}

TEST(chrTCPClient, AZeroByteAndAFailedCompletionTogetherCloseOnce) {
    for (const bool failureFirst : {false, true}) {
        testpeers::LoopbackTcpPeer peer;
        RecordingClient client;
        ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
        ASSERT_TRUE(peer.Accept());
        ASSERT_TRUE(peer.Send(Pattern(1)));
        ASSERT_TRUE(client.WaitForBytes(1));
        const std::uint32_t id = client.lastSocketId;
        platform::net::Overlapped* read = client.FindContext(id)->ReadRecord();
        std::atomic<bool> go{false};
        auto zeroBytes = [&] {
            while (!go) std::this_thread::yield();
            client.SuccessIocp(id, 0, read);
        };
        auto failed = [&] {
            while (!go) std::this_thread::yield();
            client.FailureIocp(id, 0, read, platform::net::kErrorNetnameDeleted);
        };
        testsupport::OutputCapture capture;
        std::thread first = failureFirst ? std::thread(failed) : std::thread(zeroBytes);
        std::thread second = failureFirst ? std::thread(zeroBytes) : std::thread(failed);
        go = true;
        first.join();
        second.join();
        capture.Take();
        EXPECT_EQ(client.Closes(), 1) << failureFirst;
        EXPECT_FALSE(client.ExistContext(id));
        EXPECT_TRUE(peer.WaitForClientClose());
        client.Close();
        EXPECT_EQ(client.Closes(), 1) << failureFirst;
    }
}

TEST(chrTCPClient, ASocketIdIsRegisteredOnce) {
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(peer.Send(Pattern(1)));
    ASSERT_TRUE(client.WaitForBytes(1));
    const auto context = client.FindContext(client.lastSocketId);
    ASSERT_TRUE(context);
    testsupport::OutputCapture capture;
    EXPECT_FALSE(client.RegisterCompPort(context));
    EXPECT_EQ(capture.Take(), "[devUZI]<chrTCPBase::RegisterCompPort> : found the same socketID\n");
    EXPECT_TRUE(client.SendRaw(Pattern(4).data(), 4));
    EXPECT_EQ(peer.Receive(4), Pattern(4));
}

TEST(chrTCPClient, AReadThatCannotStartClosesTheConnection) {
    testpeers::LoopbackTcpPeer peer;
    RecordingClient client;
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    // The socket goes away under the receive hook, so the next read has nothing to start on.
    client.afterReceive = [&] { client.FindContext(client.lastSocketId)->Socket().Close(); };
    ASSERT_TRUE(peer.Send(Pattern(1)));
    EXPECT_TRUE(client.WaitForCloses(1));
    client.afterReceive = nullptr;
    client.Close();
    EXPECT_EQ(client.Closes(), 1);
}

}  // namespace
}  // namespace devUZI
