#pragma once
// For the tests of players talking through the chat server the test runs on loopback: a chat client
// connected to it and logged in, the polls that wait for what the clients do, bounded by the peers'
// deadline, and two players logged in that way.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>

#include "client/comms/CommunicationClient.h"
#include "client/comms/cmh/tests/RecordingChatClient.h"
#include "client/comms/cmsClientEx.h"
#include "client/ui/UiManager.h"
#include "tests/peers/ChatServerPeer.h"
#include "tests/peers/LoopbackTcpPeer.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/ShippedFiles.h"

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

// Ann (7) and Ben (8), each with a chat client of their own for the communication client given for them,
// on the chat server the test runs on loopback. The end closes their sessions and windows, detaches and
// disconnects the chat clients and clears the communication clients, the game's own among them.
class TwoPlayers {
  public:
    static constexpr std::array<std::int32_t, 2> kIds{7, 8};

    TwoPlayers(CommunicationClient& ann, CommunicationClient& ben) : clients_{&ann, &ben} {}
    ~TwoPlayers() {
        for (std::size_t i = 0; i < clients_.size(); ++i) {
            clients_[i]->Sessions().CloseAll();
            clients_[i]->Sessions().CloseAllWindows();
            clients_[i]->AttachChatClient(nullptr);
            chats_[i]->Disconnect();
        }
        for (CommunicationClient* client : clients_) client->Reset();
        CUiManager::GetInstance().RemoveAllWindows();
    }
    TwoPlayers(const TwoPlayers&) = delete;
    TwoPlayers& operator=(const TwoPlayers&) = delete;

    // Each chat client connected, logged in as its player and attached to the player's communication
    // client; false when a step failed or did not finish before the deadline.
    bool LogIn() {
        for (std::size_t i = 0; i < clients_.size(); ++i) {
            if (!ConnectAndLogIn(*chats_[i], peer, kIds[i], deadline)) return false;
            clients_[i]->AttachChatClient(chats_[i]);
        }
        return true;
    }
    template <typename Condition>
    bool Until(Condition condition) const {
        return loopbackchat::Until(deadline, condition);
    }

    testsupport::OutputCapture output;
    testpeers::ChatServerPeer peer{testsupport::ShippedScrambleTable()};
    const std::chrono::steady_clock::time_point deadline =
        std::chrono::steady_clock::now() + testpeers::kGenerousDeadline;

  private:
    cmsClientEx annChat_{testsupport::ShippedScrambleTable()};
    cmsClientEx benChat_{testsupport::ShippedScrambleTable()};
    std::array<cmsClientEx*, 2> chats_{&annChat_, &benChat_};
    std::array<CommunicationClient*, 2> clients_;
};

}  // namespace loopbackchat
