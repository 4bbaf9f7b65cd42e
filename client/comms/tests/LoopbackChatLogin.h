#pragma once
// For the tests of players talking through the chat server the test runs on loopback: a chat client
// connected to it and logged in, and the polls that wait for what the clients do, bounded by the peers'
// deadline.
#include <chrono>
#include <cstdint>
#include <thread>

#include "client/comms/cmh/tests/RecordingChatClient.h"
#include "client/comms/cmsClientEx.h"
#include "tests/peers/ChatServerPeer.h"
#include "tests/peers/LoopbackTcpPeer.h"

namespace loopbackchat {

// The condition polled a millisecond apart until it holds; false when the deadline came first.
template <typename Condition>
bool Until(std::chrono::steady_clock::time_point deadline, Condition condition) {
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The chat client, with the scaled waits, connected to the peer and logged in as the player; false when
// a step failed or did not finish before the deadline.
inline bool ConnectAndLogIn(cmsClientEx& chat, const testpeers::ChatServerPeer& peer, std::int32_t playerId,
                            std::chrono::steady_clock::time_point deadline) {
    chat.SetWaits(kScaledWaits);
    if (chat.SetConnectInfo("127.0.0.1", peer.Port(), 0, CmhUdpSocket::kAnyAdapter) != 0) return false;
    if (chat.Connect(true) != 0) return false;
    if (!Until(deadline, [&] { return chat.GetState() == CmhUdpClient::STATE_CONNECTED; })) return false;
    if (chat.Login(playerId) != 0) return false;
    return Until(deadline, [&] { return chat.GetChatState() == cmsClient::CHAT_LOGGED_IN; });
}

}  // namespace loopbackchat
