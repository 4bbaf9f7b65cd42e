#pragma once

#include <gtest/gtest.h>

#include "client/session/kqc_Freedom.h"
#include "client/session/tests/SessionTestSupport.h"
#include "tests/peers/GameServerPeer.h"

namespace sessiontest {

// A session whose connect thread runs, with a login-server and a game-server peer on loopback.
class SessionPeerTest : public testing::Test {
  protected:
    SessionPeerTest() { session.StartConnectThread(); }
    ~SessionPeerTest() override {
        session.AllCloseServer();
        session.StopConnectThread();
    }

    testpeers::GameServerPeer& Peer(int id) { return id == kqc_Freedom::kGameServer ? gamePeer : loginPeer; }

    // Orders the connect and waits for the peer to take it and the session to see it.
    bool Connect(int id) {
        const auto port = static_cast<std::int16_t>(Peer(id).Port());
        return session.ReadyToConnectServer(id, "127.0.0.1", port) && Peer(id).Accept() &&
               Eventually([&] { return session.GetServerStatus(id) == kServerConnected; });
    }

    bool WaitForQueued(int id, std::int32_t count) {
        return Eventually([&] { return session.GetQueuedMessageCount(id) >= count; });
    }

    kqc_Freedom session{2, kTestKey, TestTable()};
    testpeers::GameServerPeer gamePeer{TestKeys()};
    testpeers::GameServerPeer loginPeer{TestKeys()};
};

}  // namespace sessiontest
