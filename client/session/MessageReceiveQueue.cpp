/*
 * Hands whole messages from the receive thread to the main thread through a deque under one lock.
 * Removals go through RemoveFront, which keeps bytes_ and removed_ in step with the deque.
 */
#include "client/session/MessageReceiveQueue.h"

#include <mutex>

bool MessageReceiveQueue::Push(std::uint32_t id, const serialbuffer& payload) {
    std::lock_guard guard(lock_);
    // Since bytes_ stays within kMaxBytes, the subtraction cannot wrap, as a sum might. With 30
    // MiB queued, a 2 MiB body fits and one a byte longer is refused.
    if (entries_.size() >= kMaxFrames || payload.Size() > kMaxBytes - bytes_) return false;
    entries_.emplace_back(id, payload);
    bytes_ += payload.Size();
    return true;
}

bool MessageReceiveQueue::PopFront(ReceivedMessage& out) {
    std::lock_guard guard(lock_);
    if (entries_.empty()) return false;
    RemoveFront(&out);
    return true;
}

std::int32_t MessageReceiveQueue::GetFrontId() {
    std::lock_guard guard(lock_);
    return entries_.empty() ? -1 : static_cast<std::int32_t>(entries_.front().messageId);
}

bool MessageReceiveQueue::PopIfId(std::uint32_t id, ReceivedMessage& out) {
    std::lock_guard guard(lock_);
    if (entries_.empty()) return false;
    if (entries_.front().messageId != id) {
        out = entries_.front();
        return false;
    }
    RemoveFront(&out);
    return true;
}

bool MessageReceiveQueue::PopFrontIf(const std::function<bool(const ReceivedMessage&)>& accept) {
    std::lock_guard guard(lock_);
    // Push waits for the lock while accept runs, so a slow accept holds up the receive thread.
    if (entries_.empty() || !accept(entries_.front())) return false;
    RemoveFront();
    return true;
}

std::size_t MessageReceiveQueue::Count() {
    std::lock_guard guard(lock_);
    return entries_.size();
}

std::size_t MessageReceiveQueue::Bytes() {
    std::lock_guard guard(lock_);
    return bytes_;
}

std::uint64_t MessageReceiveQueue::RemovedCount() {
    std::lock_guard guard(lock_);
    return removed_;
}

void MessageReceiveQueue::RemoveFront(ReceivedMessage* out) {
    // The caller holds the lock and has checked that an entry exists. The size is taken off before
    // the move, which may empty the payload.
    bytes_ -= entries_.front().payload.Size();
    if (out) *out = std::move(entries_.front());
    entries_.pop_front();
    ++removed_;
}
