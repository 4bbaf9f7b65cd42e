#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "client/comms/CommunicationClient.h"
#include "client/comms/FriendList.h"
#include "client/comms/FriendStatus.h"
#include "client/comms/tests/LoopbackChatLogin.h"
#include "tests/support/FriendPayloadBytes.h"

namespace {

using loopbackchat::TwoPlayers;

// Two players, Ann (7) and Ben (8), each a communication client of its own with its chat client logged
// in to the chat server on loopback, each the other's mutual friend in the list the server sends.
TEST(FriendsOnLoopback, AfterTheirListsCompleteEachHoldsTheOtherOnline) {
    std::array<CommunicationClient, 2> clients;
    TwoPlayers players(clients[0], clients[1]);
    ASSERT_TRUE(players.LogIn());
    const std::array<std::uint32_t, 2> ids{7, 8};
    const std::array<std::u16string, 2> names{u"Ann", u"Ben"};

    for (std::size_t i = 0; i < 2; ++i) {
        MemberEntry own;
        own.data.userId = 100 + ids[i];
        own.data.playerId = ids[i];
        own.data.status = 3;
        own.data.name = chatbytes::Terminated<kChatNameUnits>(names[i]);
        own.condition = 1;
        clients[i].SetOwnFriendData(own);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t other = 1 - i;
        const std::optional<std::uint32_t> session = players.peer.SessionOfPlayer(ids[i]);
        ASSERT_TRUE(session);
        ASSERT_TRUE(players.peer.SendData(*session, 10, testsupport::FriendListBytes({0, 1})));
        ASSERT_TRUE(players.peer.SendData(*session, 11,
                                          testsupport::FriendPageBytes(1, {{ids[other], 3, names[other]}})));
    }

    // Frames as the friend watcher runs them: the list's routine until it completes, then the status one.
    const auto online = [&](std::size_t i) {
        MemberEntry other;
        return clients[i].FriendGroups().GetMember(ids[1 - i], other) && other.condition == 1;
    };
    EXPECT_TRUE(players.Until([&] {
        for (CommunicationClient& client : clients) {
            if (client.FriendGroups().IsComplete())
                DrainFriendQueue(client);
            else
                DrainFriendListQueue(client);
        }
        return online(0) && online(1);
    }));
    for (std::size_t i = 0; i < 2; ++i) {
        MemberEntry other;
        ASSERT_TRUE(clients[i].FriendGroups().GetMember(ids[1 - i], other));
        EXPECT_EQ(other.data.status, 3u);
        EXPECT_EQ(chatbytes::TextOf(other.data.name), names[1 - i]);
        EXPECT_TRUE(clients[i].FriendGroups().Group(1).HasMember(ids[1 - i]));
    }
}

}  // namespace
