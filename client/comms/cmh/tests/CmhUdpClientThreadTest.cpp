// The three threads of the chat transport under load, for the thread sanitiser's run: the owner's
// sends, the send thread's resends and the receive thread's acknowledgements.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "client/comms/cmh/cmhUdpClient.h"
#include "client/comms/cmh/tests/RecordingChatClient.h"
#include "tests/peers/ChatServerPeer.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/ShippedFiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Numbered(std::uint32_t n) {
    Bytes bytes(4);
    std::memcpy(bytes.data(), &n, 4);
    return bytes;
}

TEST(CmhUdpClientThreads, AThousandSendsThroughALossyServerArriveOnceInOrderAndDisconnectDropsTheQueue) {
    testpeers::ChatServerPeer peer(testsupport::ShippedScrambleTable());
    peer.SetLogin(0x600DF00D, 3);
    testsupport::OutputCapture output;
    RecordingChatClient client;
    // A shorter resend wait than the scaled one: every dropped packet waits for it.
    client.SetWaits({kScaledWaits.idle, 10});
    ASSERT_EQ(client.SetConnectInfo("127.0.0.1", peer.Port(), 0, CmhUdpSocket::kAnyAdapter), 0);
    ASSERT_EQ(client.Connect(true), 0);
    ASSERT_TRUE(client.WaitForState(CmhUdpClient::STATE_CONNECTED));
    peer.DropEvery(3);

    constexpr std::uint32_t kSends = 1000;
    for (std::uint32_t i = 0; i < kSends; ++i) {
        const Bytes payload = Numbered(i);
        ASSERT_EQ(client.SendMsg(payload.data(), 4, 3), 0);
    }
    // About five hundred resend waits: longer than one generous deadline under a sanitiser, so the wait
    // goes on while the client stays connected and the server keeps receiving.
    for (std::size_t arrivals = 0; !peer.WaitForDeliveries(kSends);) {
        ASSERT_EQ(client.GetState(), CmhUdpClient::STATE_CONNECTED);
        ASSERT_GT(peer.Arrivals().size(), arrivals) << "the sends came to a stop";
        arrivals = peer.Arrivals().size();
    }
    const auto deliveries = peer.Deliveries();
    ASSERT_EQ(deliveries.size(), kSends);
    for (std::uint32_t i = 0; i < kSends; ++i) ASSERT_EQ(deliveries[i].payload, Numbered(i)) << i;
    std::size_t dropped = 0;
    for (const auto& arrival : peer.Arrivals()) dropped += arrival.dropped;
    EXPECT_GE(dropped, kSends / 3);
    EXPECT_EQ(client.GetState(), CmhUdpClient::STATE_CONNECTED);

    // Packets still queued when the owner disconnects are dropped with the pool.
    for (std::uint32_t i = 0; i < 50; ++i) {
        const Bytes payload = Numbered(kSends + i);
        ASSERT_EQ(client.SendMsg(payload.data(), 4, 3), 0);
    }
    const auto started = std::chrono::steady_clock::now();
    client.Disconnect();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(client.GetSendPoolCount(), 0);
    EXPECT_FALSE(client.IsOpen());
    EXPECT_EQ(client.GetState(), CmhUdpClient::STATE_INITIAL) << "a deliberate disconnect reports no failure";
    const auto after = peer.Deliveries();
    for (std::size_t i = kSends; i < after.size(); ++i)
        EXPECT_EQ(after[i].payload, Numbered(static_cast<std::uint32_t>(i)));
}

}  // namespace
