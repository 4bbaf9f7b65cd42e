#include "tests/peers/ChatServerPeer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/Bytes.h"
#include "tests/support/Loopback.h"
#include "tests/support/ShippedFiles.h"

namespace testpeers {
namespace {

using testsupport::Bytes;

TEST(ChatPacketEncoder, AScrambledPacketMatchesBytesWorkedByHand) {
    ChatPacket packet;
    packet.kind = 3;
    packet.dataKey = 0x01020304;
    packet.sessionId = 0x0A0B0C0D;
    packet.payload = {0xAA};
    packet.scrambleIndex = 0x1234;
    // Index 0x1234 has the table entry 0x1267: every whole word is XORed with 67 12 34 12, the one tail byte
    // with 67 alone; the scramble word (filler 5A....A5, index in bits 8 to 23) is written in plain.
    const Bytes expected =
        testsupport::B({0x67, 0x12, 0x34, 0x12, 0x63, 0x11, 0x36, 0x13, 0x67, 0x12, 0x34, 0x12, 0x6A, 0x1E,
                        0x3F, 0x18, 0x64, 0x12, 0x34, 0x12, 0x67, 0x12, 0x34, 0x12, 0x67, 0x12, 0x34, 0x12,
                        0x67, 0x12, 0x34, 0x12, 0xA5, 0x34, 0x12, 0x5A, 0x67, 0x02, 0x34, 0x02, 0xCD});
    const auto table = testsupport::ShippedScrambleTable();
    EXPECT_EQ(EncodeChatPacket(packet, *table, 0x5A0000A5), expected);
    const auto read = DecodeChatPacket(expected, *table);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dataKey, 0x01020304u);
    EXPECT_EQ(read->sessionId, 0x0A0B0C0Du);
    EXPECT_EQ(read->kind, 3);
    EXPECT_EQ(read->version, 0x10001000u);
    EXPECT_EQ(read->payload, Bytes{0xAA});
    EXPECT_FALSE(DecodeChatPacket(Bytes(39, 0), *table));
}

// A client of the peer made of a bare socket and the peer's own encoder.
struct BareClient {
    testsupport::LoopbackSocket socket{testsupport::LoopbackSocket::kDatagram};
    sockaddr_in server{};
    std::shared_ptr<const devUZI::chrScrambleTable> table = testsupport::ShippedScrambleTable();

    explicit BareClient(std::uint16_t port) {
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        server.sin_port = htons(port);
    }
    void Send(const ChatPacket& packet) {
        const Bytes bytes = EncodeChatPacket(packet, *table);
        ASSERT_EQ(::sendto(socket.Handle(), bytes.data(), bytes.size(), 0,
                           reinterpret_cast<const sockaddr*>(&server), sizeof server),
                  static_cast<ssize_t>(bytes.size()));
    }
    std::optional<ChatPacket> Receive() {
        pollfd ready{socket.Handle(), POLLIN, 0};
        if (::poll(&ready, 1, 10000) <= 0) return std::nullopt;
        Bytes buffer(2048);
        const ssize_t n = ::recv(socket.Handle(), buffer.data(), buffer.size(), 0);
        if (n < 0) return std::nullopt;
        buffer.resize(static_cast<std::size_t>(n));
        return DecodeChatPacket(buffer, *table);
    }
};

TEST(ChatServerPeer, AcknowledgesTheCurrentAndTheLastKeyAndLogsTheThreeAcknowledgementChecks) {
    ChatServerPeer peer(testsupport::ShippedScrambleTable());
    peer.SetLogin(0x00ABCDEF, 40);
    BareClient client(peer.Port());
    client.Send(ChatPacket{});  // a login request: kind 0, all zero
    const auto login = client.Receive();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->kind, 0);
    EXPECT_EQ(login->dataKey, 0x00ABCDEFu);
    EXPECT_EQ(login->sessionId, 40u);

    ChatPacket data;
    data.kind = 3;
    data.sessionId = 40;
    data.dataKey = 0x00ABCDEF;
    data.payload = {1, 2};
    client.Send(data);  // new: acknowledged and delivered
    client.Send(data);  // the last key: acknowledged again, not delivered again
    data.dataKey = 0x77777777;
    client.Send(data);  // a foreign key: ignored
    data.dataKey = ChatNextDataKey(0x00ABCDEF);
    client.Send(data);  // the current key again
    for (std::uint32_t key : {0x00ABCDEFu, 0x00ABCDEFu, ChatNextDataKey(0x00ABCDEF)}) {
        const auto result = client.Receive();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->kind, 2);
        EXPECT_EQ(result->dataKey, key);
        EXPECT_EQ(result->sessionId, 40u);
    }
    ASSERT_TRUE(peer.WaitForDeliveries(2));
    EXPECT_EQ(peer.Deliveries().size(), 2u);

    const auto slot = peer.SendData(40, 12, {9});
    ASSERT_TRUE(slot);
    const auto sent = client.Receive();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->kind, 3);
    EXPECT_EQ(sent->sendSlot, *slot);
    EXPECT_EQ(sent->userCode, 12u);
    ChatPacket ack;
    ack.kind = 4;
    ack.sessionId = 40;
    ack.sendSlot = ChatServerPeer::kSlotCount;  // outside the ring
    client.Send(ack);
    ack.sendSlot = (*slot + 1) % ChatServerPeer::kSlotCount;  // a slot that is not sending
    client.Send(ack);
    ack.sendSlot = *slot;
    ack.sendCount = sent->sendCount + 1;  // not the slot's count
    client.Send(ack);
    ack.sendCount = sent->sendCount;
    client.Send(ack);  // frees the slot
    client.Send(ack);  // which is then no longer sending
    ASSERT_TRUE(peer.WaitForAcks(5));
    EXPECT_EQ(peer.Log(),
              (std::vector<std::string>{"[ RingBufferEx<TYPE, CLOCK>::GetRingBufferIndex ] Error\n",
                                        "[ CmhUdpServer::RecvResult ] SEND_STATUS_OFF Error\n",
                                        "[ CmhUdpServer::RecvResult ] GetSendCountCheck Error\n",
                                        "[ CmhUdpServer::RecvResult ] SEND_STATUS_OFF Error\n"}));
}

TEST(ChatRelayTargets, ReadThePlayersEachLayoutNamesFromBytesWrittenByHand) {
    // Layout 1: status, five key words, sender, ChatSize 4 ("a" and its terminator), two ids.
    const Bytes chat =
        testsupport::Concat({Bytes(24, 0), testsupport::B({7, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0}),
                             testsupport::B({'a', 0, 0, 0, 7, 0, 0, 0, 8, 1, 0, 0})});
    // Layout 3 up to its src playerid: the requested player 0x0C at 28.
    const Bytes request = testsupport::Concat({Bytes(28, 0), testsupport::B({0x0C, 0, 0, 0, 7, 0, 0, 0})});
    // Layout 2: 100 bytes of header, receiver count 1, receiver 9.
    const Bytes user = testsupport::Concat({Bytes(100, 0), testsupport::B({1, 0, 0, 0, 9, 0, 0, 0})});
    // Layout 5: 80 bytes, count 3, but room for two ids only.
    const Bytes notice =
        testsupport::Concat({Bytes(80, 0), testsupport::B({3, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0})});
    struct Case {
        std::uint32_t userCode;
        Bytes payload;
        std::vector<std::uint32_t> targets;
    };
    const Case cases[] = {
        {3, chat, {7, 0x108}}, {5, request, {0x0C}},  {6, user, {9}},        {14, notice, {5, 6}},
        {12, user, {}},        {3, Bytes(30, 0), {}}, {6, Bytes(50, 0), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChatRelayTargets(c.userCode, c.payload), c.targets)
            << c.userCode << " " << c.payload.size();
}

}  // namespace
}  // namespace testpeers
