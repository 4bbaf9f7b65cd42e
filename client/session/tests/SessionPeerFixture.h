#pragma once

#include <gtest/gtest.h>

#include <type_traits>

#include "client/session/kqc_Freedom.h"
#include "client/session/tests/SessionTestSupport.h"
#include "tests/peers/GameServerPeer.h"

namespace sessiontest {

// The session class under test, built for the test key and table.
template <class Session>
Session MakeTestSession() {
    if constexpr (std::is_same_v<Session, kqc_Freedom>) {
        return Session(2, kTestKey, TestTable());
    } else {
        return Session(1000, 100, 2, kTestKey, TestTable());
    }
}

// A session whose connect thread runs, with a login-server and a game-server peer on loopback.
template <class Session>
class SessionPeerTestOf : public testing::Test {
  protected:
    SessionPeerTestOf() { session.StartConnectThread(); }
    ~SessionPeerTestOf() override {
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

    Session session = MakeTestSession<Session>();
    testpeers::GameServerPeer gamePeer{TestKeys()};
    testpeers::GameServerPeer loginPeer{TestKeys()};
};

using SessionPeerTest = SessionPeerTestOf<kqc_Freedom>;

}  // namespace sessiontest
