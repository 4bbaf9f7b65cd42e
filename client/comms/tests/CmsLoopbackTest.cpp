#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "client/comms/ChatSession.h"
#include "client/comms/cmh/tests/RecordingChatClient.h"
#include "client/comms/cmsClientEx.h"
#include "tests/peers/ChatServerPeer.h"
#include "tests/peers/LoopbackTcpPeer.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/ShippedFiles.h"

namespace {

using namespace std::chrono_literals;
using testpeers::ChatServerPeer;

// Polls as the watchers do, a pop and a swap a turn, until something came or the deadline passed.
bool PollUntil(const std::function<bool()>& popped, const std::function<void()>& swap) {
    const auto deadline = std::chrono::steady_clock::now() + testpeers::kGenerousDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        if (popped()) return true;
        swap();
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

bool WaitForChatState(const cmsClient& client, std::int32_t state) {
    return PollUntil([&] { return client.GetChatState() == state; }, [] {});
}

ChatMember Member(std::int32_t playerId, std::u16string_view name) {
    ChatMember member;
    member.SetPlayerId(playerId);
    member.SetName(name);
    return member;
}

// Two chat clients, players 7 and 8, logged in to the chat server on loopback.
struct TwoClients : ::testing::Test {
    testsupport::OutputCapture output;
    ChatServerPeer peer{testsupport::ShippedScrambleTable()};
    cmsClientEx first{testsupport::ShippedScrambleTable()};
    cmsClientEx second{testsupport::ShippedScrambleTable()};
    ChatSession session{ChatSessionKey{7, 1234, 1, 7, 0}};

    void SetUp() override {
        for (cmsClientEx* client : {&first, &second}) {
            client->SetWaits(kScaledWaits);
            ASSERT_EQ(client->SetConnectInfo("127.0.0.1", peer.Port(), 0, CmhUdpSocket::kAnyAdapter), 0);
            ASSERT_EQ(client->Connect(true), 0);
            ASSERT_TRUE(
                PollUntil([&] { return client->GetState() == CmhUdpClient::STATE_CONNECTED; }, [] {}));
        }
        ASSERT_EQ(first.Login(7), 0);
        ASSERT_EQ(second.Login(8), 0);
        ASSERT_TRUE(WaitForChatState(first, cmsClient::CHAT_LOGGED_IN));
        ASSERT_TRUE(WaitForChatState(second, cmsClient::CHAT_LOGGED_IN));
        session.AddMember(Member(7, u"Ann"));
        session.AddMember(Member(8, u"Ben"));
    }
    void TearDown() override {
        first.Disconnect();
        second.Disconnect();
    }
};

TEST_F(TwoClients, AGroupRequestFromOneLandsInTheOthersGroupQueue) {
    ASSERT_EQ(first.SendGroupRequest(session, 8), 0);
    CmhRecvDataBase record;
    ASSERT_TRUE(
        PollUntil([&] { return second.PopGroupMessage(record) == 1; }, [&] { second.SwapGroupQueue(); }));
    EXPECT_EQ(record.GetUserCode(), 5u);
    ASSERT_GE(record.PayloadLength(), 48);
    EXPECT_EQ(chatbytes::Load32(record.Payload() + 28), 8u);
    EXPECT_EQ(chatbytes::Load32(record.Payload() + 32), 7u);
    EXPECT_EQ(ChatSessionKey::Read(record.Payload() + 4), session.Key());
}

TEST_F(TwoClients, AGroupChatLineFromOneLandsInTheOthersChatQueue) {
    ASSERT_EQ(first.SendGroupChat(u"hello", session), 0);
    ChatPacketView view;
    ASSERT_TRUE(PollUntil([&] { return second.PopChatMessage(view) == 1; }, [&] { second.SwapChatQueue(); }));
    EXPECT_EQ(view.size, 36 + 12 + 8);
    EXPECT_EQ(chatbytes::Load32(view.data.data() + 24), 7u);
    EXPECT_EQ(chatbytes::Load16(view.data.data() + 36), u'h');
    EXPECT_EQ(chatbytes::Load16(view.data.data() + 44), u'o');
    CmhRecvDataBase other;
    EXPECT_EQ(second.PopGroupMessage(other), 0);
}

TEST(ChatLogin, AResultWithANonzeroSecondWordLeavesStateTwoAndNothingIsQueued) {
    testsupport::OutputCapture output;
    ChatServerPeer peer{testsupport::ShippedScrambleTable()};
    peer.SetChatLoginResult(0, 1);
    cmsClientEx client{testsupport::ShippedScrambleTable()};
    client.SetWaits(kScaledWaits);
    ASSERT_EQ(client.SetConnectInfo("127.0.0.1", peer.Port(), 0, CmhUdpSocket::kAnyAdapter), 0);
    ASSERT_EQ(client.Connect(true), 0);
    ASSERT_TRUE(PollUntil([&] { return client.GetState() == CmhUdpClient::STATE_CONNECTED; }, [] {}));
    ASSERT_EQ(client.Login(5), 0);
    ASSERT_TRUE(WaitForChatState(client, cmsClient::CHAT_LOGIN_REFUSED));
    const auto sessionId = peer.SessionOfPlayer(5);
    ASSERT_TRUE(sessionId);
    ASSERT_TRUE(peer.SendData(*sessionId, 3, std::vector<std::uint8_t>(40, 0)));
    ASSERT_TRUE(peer.WaitForAcks(2)) << "the login result and the chat line were both taken";
    client.SwapAllQueues();
    ChatPacketView view;
    EXPECT_EQ(client.PopChatMessage(view), 0);
    client.SwapAllQueues();
    EXPECT_EQ(client.PopChatMessage(view), 0);
    client.Disconnect();
}

}  // namespace
