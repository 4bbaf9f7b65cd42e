/*
 * Tests the socket class against real sockets on the loopback interface, so no outside host is
 * needed. Stream tests connect to a listener and work on the accepted peer as a raw descriptor,
 * while datagram tests pair two socket objects. Ports are chosen by the system and read back,
 * which avoids clashes with other programs. Failures are checked by return value and, where it
 * matters, by the last network error of the calling thread.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "chrThread/chrSocket.h"
#include "platform/net/NetError.h"
#include "tests/support/Loopback.h"

namespace devUZI {
namespace {

TEST(chrSocket, CloseAndOperationsWithoutASocket) {
    chrSocket s;
    EXPECT_EQ(s.Close(), -1);
    EXPECT_FALSE(s.Shutdown(chrSocket::kShutdownBoth));
    EXPECT_FALSE(s.SetRecvBufferSize(4096));
    ASSERT_TRUE(s.Create(chrSocket::kStream, 0, chrSocket::kFamilyInet));
    // The second Create must fail and leave the first socket open, as the option calls that follow
    // show.
    EXPECT_FALSE(s.Create(chrSocket::kStream, 0, chrSocket::kFamilyInet));
    EXPECT_TRUE(s.SetRecvBufferSize(4096));
    EXPECT_TRUE(s.SetSendBufferSize(4096));
    EXPECT_EQ(s.Close(), 0);
    EXPECT_FALSE(s.IsOpen());
    EXPECT_EQ(s.Close(), -1);
}

TEST(chrSocket, HostsThatNeitherParseNorResolveFailWithInvalidArgument) {
    // A label longer than 63 bytes is refused by the resolver before it asks any server.
    const std::string unresolvable = std::string(64, 'x') + ".test";
    for (const char* host : {unresolvable.c_str(), ""}) {
        chrSocket s;
        ASSERT_TRUE(s.Create(chrSocket::kStream, 0, chrSocket::kFamilyInet));
        // Cleared first, so the code checked below must come from this Connect and not from an
        // earlier call.
        platform::net::SetLastError(0);
        EXPECT_FALSE(s.Connect(host, 1)) << host;
        EXPECT_EQ(platform::net::GetLastError(), platform::net::kWsaInvalidArgument) << host;
    }
    chrSocket s;
    ASSERT_TRUE(s.Create(chrSocket::kDatagram, 0, chrSocket::kFamilyInet));
    // Connect would look this name up, but Bind takes only dotted addresses. The refusal leaves
    // the socket unbound, so the next Bind succeeds.
    EXPECT_FALSE(s.Bind(0, "localhost"));
    EXPECT_EQ(platform::net::GetLastError(), platform::net::kWsaInvalidArgument);
    EXPECT_TRUE(s.Bind(0, "127.0.0.1"));
}

TEST(chrSocket, ConnectsByNameOrAddressAndSendsEverything) {
    const char* hosts[] = {"127.0.0.1", "localhost"};
    for (const char* host : hosts) {
        testsupport::LoopbackSocket listener;
        chrSocket s;
        ASSERT_TRUE(s.Create(chrSocket::kStream, 0, chrSocket::kFamilyInet));
        ASSERT_TRUE(s.Connect(host, listener.Port())) << host;
        const int peer = listener.Accept();
        ASSERT_GE(peer, 0);
        std::vector<std::uint8_t> data(1 << 20);
        // Multiplying by 13 modulo 256 gives a pattern that repeats only every 256 bytes (index 20
        // gives 260, stored as 4), so lost or reordered bytes show up in the comparison.
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 13);
        std::vector<std::uint8_t> received;
        // The megabyte may be more than the socket buffers hold. Without a reader running at the
        // same time, Send could block for good.
        std::thread reader([&] {
            std::uint8_t buffer[4096];
            ssize_t n;
            while ((n = ::read(peer, buffer, sizeof buffer)) > 0)
                received.insert(received.end(), buffer, buffer + n);
        });
        EXPECT_EQ(s.Send(data.data(), static_cast<int>(data.size()), 0), static_cast<int>(data.size()));
        EXPECT_EQ(s.Send(data.data(), 0, 0), 0);
        // Ends the stream in one direction: the reader's read then returns 0 and its loop stops.
        // Without this the join below would not return.
        EXPECT_TRUE(s.Shutdown(chrSocket::kShutdownSend));
        reader.join();
        ::close(peer);
        EXPECT_EQ(received, data);
    }
}

TEST(chrSocket, SendToAClosedPeerFailsWithoutASignal) {
    testsupport::LoopbackSocket listener;
    chrSocket s;
    ASSERT_TRUE(s.Create(chrSocket::kStream, 0, chrSocket::kFamilyInet));
    ASSERT_TRUE(s.Connect("127.0.0.1", listener.Port()));
    const int peer = listener.Accept();
    ::close(peer);
    std::vector<std::uint8_t> data(1 << 16);
    int result = 0;
    // The first sends can still succeed, because the system accepts the bytes before it learns
    // that the peer is gone. The loop repeats until one fails, up to 100 times.
    for (int i = 0; i < 100 && result >= 0; ++i)
        result = s.Send(data.data(), static_cast<int>(data.size()), 0);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(platform::net::GetLastError(), platform::net::kErrorNetnameDeleted);
}

TEST(chrSocket, DatagramRoundTrip) {
    chrSocket a, b;
    ASSERT_TRUE(a.Create(chrSocket::kDatagram, 0, chrSocket::kFamilyInet));
    ASSERT_TRUE(b.Create(chrSocket::kDatagram, 0, chrSocket::kFamilyInet));
    ASSERT_TRUE(b.Bind(0, "127.0.0.1"));
    chrSocketAddress to;
    ASSERT_TRUE(b.GetLocalAddress(to));
    // The sender was never bound, so the system gives it a port during this call; the port is read
    // back below to compare it with the source that the receiver saw.
    EXPECT_EQ(a.SendTo("chat", 4, to, 0), 4);
    char buffer[16];
    chrSocketAddress from;
    EXPECT_EQ(b.RecvFrom(buffer, sizeof buffer, &from, 0), 4);
    EXPECT_EQ(std::string(buffer, 4), "chat");
    chrSocketAddress sender;
    ASSERT_TRUE(a.GetLocalAddress(sender));
    EXPECT_EQ(from.port, sender.port);
    // Both ends are on loopback, so the source address equals the address the receiver was bound
    // to.
    EXPECT_EQ(from.address, to.address);
}

TEST(chrSocket, DatagramReadsSayWhatTheyFound) {
    chrSocket a, b;
    ASSERT_TRUE(a.Create(chrSocket::kDatagram, 0, chrSocket::kFamilyInet));
    ASSERT_TRUE(b.Create(chrSocket::kDatagram, 0, chrSocket::kFamilyInet));
    ASSERT_TRUE(a.Bind(0, "127.0.0.1"));
    ASSERT_TRUE(b.Bind(0, "127.0.0.1"));
    chrSocketAddress at, bt;
    ASSERT_TRUE(a.GetLocalAddress(at));
    ASSERT_TRUE(b.GetLocalAddress(bt));
    // Both ends are connected because Send names no destination, and because the system reports an
    // unreachable port to a connected datagram socket.
    ASSERT_TRUE(a.ConnectAddress(bt));
    ASSERT_TRUE(b.ConnectAddress(at));
    chrStopSignal stop;
    char buffer[8];
    chrDatagramResult result;
    EXPECT_EQ(a.Send("fits", 4, 0), 4);
    EXPECT_EQ(b.RecvDatagram(buffer, sizeof buffer, nullptr, stop, result), 4);
    EXPECT_EQ(result, chrDatagramResult::kDatagram);
    EXPECT_EQ(a.Send("longer than eight", 17, 0), 17);
    // The return value is the full 17 bytes although the buffer holds 8.
    EXPECT_EQ(b.RecvDatagram(buffer, sizeof buffer, nullptr, stop, result), 17);
    EXPECT_EQ(result, chrDatagramResult::kTruncated);
    b.Close();
    // This send still succeeds: the datagram has left, and the answer that nobody listens comes
    // back later, to be found by the read that follows.
    EXPECT_EQ(a.Send("x", 1, 0), 1);
    EXPECT_EQ(a.RecvDatagram(buffer, sizeof buffer, nullptr, stop, result), -1);
    EXPECT_EQ(result, chrDatagramResult::kUnreachable);
    stop.Raise();
    // Nothing is waiting to be read, so only the signal, raised before the call, can end this
    // wait.
    EXPECT_EQ(a.RecvDatagram(buffer, sizeof buffer, nullptr, stop, result), -1);
    EXPECT_EQ(result, chrDatagramResult::kStopped);
}

TEST(chrSocket, AddressTextsAndTheLocalList) {
    std::uint32_t address = 0;
    ASSERT_TRUE(chrParseDottedAddress("127.0.0.1", address));
    EXPECT_EQ(chrFormatAddress(address), "127.0.0.1");
    EXPECT_FALSE(chrParseDottedAddress("chat.example", address));
    std::vector<std::uint32_t> local;
    ASSERT_TRUE(chrListLocalAddresses(local));
    ASSERT_TRUE(chrParseDottedAddress("127.0.0.1", address));
    // The other addresses depend on the host, so the test looks only for loopback and not for an
    // order or a count.
    EXPECT_NE(std::find(local.begin(), local.end(), address), local.end());
}

}  // namespace
}  // namespace devUZI
