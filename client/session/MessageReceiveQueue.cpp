#include "client/session/MessageReceiveQueue.h"

#include <mutex>

void MessageReceiveQueue::Push(std::uint32_t id, const serialbuffer& payload) {
    std::lock_guard guard(lock_);
    entries_.emplace_back(id, payload);
}

bool MessageReceiveQueue::PopFront(ReceivedMessage& out) {
    std::lock_guard guard(lock_);
    if (entries_.empty()) return false;
    out = std::move(entries_.front());
    RemoveFront();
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
    out = std::move(entries_.front());
    RemoveFront();
    return true;
}

bool MessageReceiveQueue::PopFrontIf(const std::function<bool(const ReceivedMessage&)>& accept) {
    std::lock_guard guard(lock_);
    if (entries_.empty() || !accept(entries_.front())) return false;
    RemoveFront();
    return true;
}

std::size_t MessageReceiveQueue::Count() {
    std::lock_guard guard(lock_);
    return entries_.size();
}

std::uint64_t MessageReceiveQueue::RemovedCount() {
    std::lock_guard guard(lock_);
    return removed_;
}

void MessageReceiveQueue::RemoveFront() {
    entries_.pop_front();
    ++removed_;
}
