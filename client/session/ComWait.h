#pragma once
// What the "Receiver" states share: handing over to the next state with a fresh wait, ending in an error
// box, and the reply waits on a connection's queue.
#include <cstdint>

#include "client/session/ClientSession.h"

namespace com {

// Seconds of every server wait but the initial item information and the communication-server logout.
inline constexpr float kServerWait = 90.0f;

// The next routine of the running "Receiver", with its wait starting now.
void Next(void (*routine)());
// The running "Receiver" goes idle.
void Idle();
// The error box and the "Receiver" idle; the busy cursor cleared unless the path keeps it.
void Fail(std::int32_t box, bool clearsBusy = true);
// A receiver's answer; a message it could not take (its body does not decode) is dropped, so it is
// handled once.
bool Received(bool taken, int connection);

// A reply awaited on the login connection: its id, the routine that takes it, and the box after 90 s.
struct ReplyWait {
    std::uint32_t replyId;
    void (*handler)();
    std::int32_t timeoutBox;
};
// Runs receive and answers whether it took the game connection's front message, whatever receive answered
// (its answer goes to answered): a receiver that refuses a record it decoded has still consumed it, while a
// body that does not decode stays at the front.
template <class Receive>
bool TookGameMessage(Receive receive, bool& answered) {
    MessageReceiveQueue& queue = GetClientSession()->Connection(kqc_Freedom::kGameServer).Queue();
    const std::uint64_t removedBefore = queue.RemovedCount();
    answered = receive();
    return queue.RemovedCount() != removedBefore;
}

// Examines each message queued on the game connection when the call began: take(id) takes what the caller
// handles and answers whether it did; anything else is dropped. What arrives meanwhile waits. A message
// that take answered false for but took anyway is not dropped again: the next one is another message.
template <class Take>
void ForEachQueuedGameMessage(Take take) {
    ClientSession& session = *GetClientSession();
    const std::int32_t count = session.GetQueuedMessageCount(kqc_Freedom::kGameServer);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto id = static_cast<std::uint32_t>(session.GetFrontMessageId(kqc_Freedom::kGameServer));
        bool taken = false;
        if (!TookGameMessage([&] { return take(id); }, taken) && !taken)
            session.DropFrontMessage(kqc_Freedom::kGameServer);
    }
}

// Looks at each message queued on the connection: the reply hands over to its handler (and stays queued
// for it), anything before it is dropped.
void WaitLoginReply(const ReplyWait& wait, int connection = 1);

}  // namespace com
