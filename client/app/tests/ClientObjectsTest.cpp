#include "client/app/ClientObjects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "client/comms/CommunicationClient.h"
#include "client/comms/cmsClientEx.h"
#include "client/comms/tests/LoopbackChatLogin.h"
#include "client/core/LongLived.h"
#include "tests/peers/ChatServerPeer.h"
#include "tests/support/ShippedFiles.h"

namespace {

using namespace std::chrono_literals;

// The road of the program after a chat session, in a process of its own: the owner made, the
// communication client's own chat client connected and logged in, the quit (its Disconnect), the owner's
// end, and the process's exit with the system library's objects going last. The answer is the exit code:
// 0 when the server saw exactly one logout; a second one would come from an end that found the chat
// client still logged in.
int ChatSessionQuitAndEnd() {
    testpeers::ChatServerPeer peer{testsupport::ShippedScrambleTable()};
    {
        ClientObjects objects;
        cmsClientEx& chat = GetCommunicationClient().Chat();
        const auto deadline = std::chrono::steady_clock::now() + testpeers::kGenerousDeadline;
        if (!loopbackchat::ConnectAndLogIn(chat, peer, 7, deadline)) return 2;
        chat.Disconnect();
    }
    peer.WaitForQuiet(50ms);
    int logouts = 0;
    for (const auto& arrival : peer.Arrivals())
        if (arrival.raw.size() >= 40 && arrival.packet.kind == CMH_LOGOUT) ++logouts;
    return logouts == 1 ? 0 : 3;
}

// Under the sanitizers a report ends the child with another status.
TEST(ClientObjectsDeathTest, AChatSessionQuitThenTheExitSendsOneLogoutAndEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(ChatSessionQuitAndEnd()), ::testing::ExitedWithCode(0), "");
}

// The owner ends what was made after it too, the last made first. In a process of its own: the end ends
// every long-lived object, which the other tests' objects still point at.
int MadeAfterTheOwnerAndEnded() {
    static std::vector<int> ended;
    struct First {
        ~First() { ended.push_back(1); }
    };
    struct Second {
        ~Second() { ended.push_back(2); }
    };
    static LongLivedSlot<First> first;
    static LongLivedSlot<Second> second;
    {
        ClientObjects objects;
        first.Get();
        second.Get();
    }
    return ended == std::vector<int>{2, 1} && !first && !second ? 0 : 1;
}

TEST(ClientObjectsDeathTest, TheEndEndsEveryLongLivedObjectLastMadeFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(MadeAfterTheOwnerAndEnded()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
