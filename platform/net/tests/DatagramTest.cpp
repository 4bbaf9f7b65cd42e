#include "platform/net/Datagram.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "platform/net/CompletionPort.h"
#include "platform/net/NetError.h"

namespace platform::net {
namespace {

// Two UDP sockets on 127.0.0.1, each connected to the other.
struct DatagramPair {
    int a = OpenSocket(kSocketDatagram, kProtocolDefault, kFamilyIpv4);
    int b = OpenSocket(kSocketDatagram, kProtocolDefault, kFamilyIpv4);
    DatagramPair() {
        const Endpoint loopback{htonl(INADDR_LOOPBACK), 0};
        Endpoint at, bt;
        EXPECT_TRUE(Bind(a, loopback) && Bind(b, loopback));
        EXPECT_TRUE(LocalEndpoint(a, at) && LocalEndpoint(b, bt));
        EXPECT_TRUE(Connect(a, bt) && Connect(b, at));
    }
    ~DatagramPair() {
        CloseSocket(a);
        CloseSocket(b);
    }
};

TEST(Datagram, ALongDatagramIsReportedTruncatedAndTheNextReadsWhole) {
    DatagramPair pair;
    const std::vector<std::uint8_t> longer(2000, 0xA5), fitting = {1, 2, 3};
    ASSERT_EQ(SendAll(pair.a, longer.data(), 2000, 0), 2000);
    ASSERT_EQ(SendAll(pair.a, fitting.data(), 3, 0), 3);
    std::vector<std::uint8_t> buffer(1240);
    StopSignal stop;
    ASSERT_EQ(WaitForDatagram(pair.b, stop), DatagramWait::kReadable);
    Endpoint from;
    const DatagramRead cut = ReceiveDatagram(pair.b, buffer.data(), 1240, &from);
    EXPECT_EQ(cut.length, 2000);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(from.address, htonl(INADDR_LOOPBACK));
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0xA5; }));
    ASSERT_EQ(WaitForDatagram(pair.b, stop), DatagramWait::kReadable);
    const DatagramRead whole = ReceiveDatagram(pair.b, buffer.data(), 1240, nullptr);
    EXPECT_EQ(whole.length, 3);
    EXPECT_FALSE(whole.truncated);
    EXPECT_EQ(buffer[2], 3);
    // Exactly the buffer's size is not truncation.
    ASSERT_EQ(SendAll(pair.a, longer.data(), 1240, 0), 1240);
    ASSERT_EQ(WaitForDatagram(pair.b, stop), DatagramWait::kReadable);
    const DatagramRead exact = ReceiveDatagram(pair.b, buffer.data(), 1240, nullptr);
    EXPECT_EQ(exact.length, 1240);
    EXPECT_FALSE(exact.truncated);
}

TEST(Datagram, AReadWithNothingWaitingFailsAtOnceWithWouldBlock) {
    DatagramPair pair;
    std::uint8_t buffer[16];
    EXPECT_EQ(ReceiveDatagram(pair.b, buffer, sizeof buffer, nullptr).length, -1);
    EXPECT_EQ(GetLastError(), kWsaWouldBlock);
}

TEST(Datagram, AnUnreachablePortWakesTheWaitAndTheReadIsRefused) {
    DatagramPair pair;
    CloseSocket(pair.b);
    pair.b = -1;
    const std::uint8_t byte = 7;
    ASSERT_EQ(SendAll(pair.a, &byte, 1, 0), 1);
    StopSignal stop;
    ASSERT_EQ(WaitForDatagram(pair.a, stop), DatagramWait::kReadable);
    std::uint8_t buffer[16];
    EXPECT_EQ(ReceiveDatagram(pair.a, buffer, sizeof buffer, nullptr).length, -1);
    EXPECT_EQ(GetLastError(), kWsaConnectionRefused);
}

TEST(Datagram, RaisingTheSignalEndsAWaitingReadAndEveryLaterOne) {
    DatagramPair pair;
    StopSignal stop;
    EXPECT_FALSE(stop.IsRaised());
    auto waiting = std::async(std::launch::async, [&] { return WaitForDatagram(pair.b, stop); });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    stop.Raise();
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(waiting.get(), DatagramWait::kStopped);
    EXPECT_TRUE(stop.IsRaised());
    // A readable socket does not hide the signal.
    const std::uint8_t byte = 1;
    ASSERT_EQ(SendAll(pair.a, &byte, 1, 0), 1);
    EXPECT_EQ(WaitForDatagram(pair.b, stop), DatagramWait::kStopped);
}

TEST(Datagram, TheLocalAddressesIncludeTheLoopback) {
    std::vector<std::uint32_t> addresses;
    ASSERT_TRUE(ListLocalAddresses(addresses));
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), htonl(INADDR_LOOPBACK)), addresses.end());
}

}  // namespace
}  // namespace platform::net
