#pragma once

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
class MessageReceiveQueue {
  public:
    MessageReceiveQueue() : lock_(4000) {}
    virtual ~MessageReceiveQueue() = default;
    MessageReceiveQueue(const MessageReceiveQueue&) = delete;
    MessageReceiveQueue& operator=(const MessageReceiveQueue&) = delete;

    void Push(std::uint32_t id, const serialbuffer& payload);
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
    // How many entries were ever removed: a caller can tell whether a step took the front entry.
    std::uint64_t RemovedCount();

  private:
    void RemoveFront();

    std::deque<ReceivedMessage> entries_;
    std::uint64_t removed_ = 0;
    devUZI::chrCrtSection lock_;
};
