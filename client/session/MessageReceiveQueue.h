#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

#include "chrThread/chrCrtSection.h"
#include "serial/serialbuffer.h"

// One whole message as it came off the wire: its code and its body.
struct ReceivedMessage {
    ReceivedMessage() = default;
    ReceivedMessage(std::uint32_t id, serialbuffer body) : messageId(id), payload(std::move(body)) {}
    virtual ~ReceivedMessage() = default;
    ReceivedMessage(const ReceivedMessage&) = default;
    ReceivedMessage& operator=(const ReceivedMessage&) = default;
    ReceivedMessage(ReceivedMessage&&) = default;
    ReceivedMessage& operator=(ReceivedMessage&&) = default;

    std::uint32_t messageId = 0;
    serialbuffer payload;
};

// The locked first-in first-out queue that carries messages from a connection's receive thread to
// the main thread. Every operation takes the lock; a look and its removal happen in one lock period.
// It holds at most kMaxFrames messages and kMaxBytes of bodies: a server that sends more than the main
// thread takes is refused, never given the memory.
class MessageReceiveQueue {
  public:
    // Far above any burst a server sends between two frames of the main thread, even one held up by a
    // load: a few thousand small messages, a few of the longest bodies a frame carries (4 MiB).
    static constexpr std::size_t kMaxFrames = 65536;
    static constexpr std::size_t kMaxBytes = 32u << 20;

    MessageReceiveQueue() : lock_(4000) {}
    virtual ~MessageReceiveQueue() = default;
    MessageReceiveQueue(const MessageReceiveQueue&) = delete;
    MessageReceiveQueue& operator=(const MessageReceiveQueue&) = delete;

    // False, with nothing queued, when the message would pass either bound.
    bool Push(std::uint32_t id, const serialbuffer& payload);
    // False when empty.
    bool PopFront(ReceivedMessage& out);
    // -1 when empty.
    std::int32_t GetFrontId();
    // Copies the front entry into out whatever its id (out untouched when empty); removes it and
    // answers true only when its id is the one asked for.
    bool PopIfId(std::uint32_t id, ReceivedMessage& out);
    // Shows the front entry to accept under the lock and removes it when accept answers true; false,
    // with nothing shown, when empty.
    bool PopFrontIf(const std::function<bool(const ReceivedMessage&)>& accept);
    std::size_t Count();
    // The bytes of the queued bodies.
    std::size_t Bytes();
    // How many entries were ever removed: a caller can tell whether a step took the front entry.
    std::uint64_t RemovedCount();

  private:
    // Moves the front entry into out when given.
    void RemoveFront(ReceivedMessage* out = nullptr);

    std::deque<ReceivedMessage> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t removed_ = 0;
    devUZI::chrCrtSection lock_;
};
