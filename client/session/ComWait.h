#pragma once
// What the "Receiver" states share: handing over to the next state with a fresh wait, ending in an error
// box, and the reply waits on a connection's queue.
#include <cstdint>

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
// Looks at each message queued on the connection: the reply hands over to its handler (and stays queued
// for it), anything before it is dropped.
void WaitLoginReply(const ReplyWait& wait, int connection = 1);

}  // namespace com
