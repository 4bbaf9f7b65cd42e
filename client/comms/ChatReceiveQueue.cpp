/*
 * Moves packet copies between two locked sides chosen by the toggle's lowest bit: at 0, Push fills
 * side 0 and Pop reads side 1.
 */
#include "client/comms/ChatReceiveQueue.h"

#include <mutex>

void ChatReceiveQueue::Push(const CmhRecvDataBase& record) {
    // Copied before locking, which keeps the lock short; a packet SetPacket refuses is not counted
    // as dropped.
    auto copy = std::make_unique<CmhRecvDataBase>();
    if (!copy->SetPacket(record.data.data(), record.length, record.threadIndex)) return;
    Side& side = WriteSide();
    std::lock_guard lock(side.lock);
    if (side.records.size() >= kSideCapacity) {
        side.records.pop_front();
        dropped_.fetch_add(1);
    }
    side.records.push_back(std::move(copy));
}

std::size_t ChatReceiveQueue::Size() {
    std::size_t size = 0;
    for (Side& side : sides_) {
        std::lock_guard lock(side.lock);
        size += side.records.size();
    }
    return size;
}

std::unique_ptr<CmhRecvDataBase> ChatReceiveQueue::Pop() {
    Side& side = ReadSide();
    std::lock_guard lock(side.lock);
    // Null means this side only; the other side's records wait for Swap.
    if (side.records.empty()) return nullptr;
    std::unique_ptr<CmhRecvDataBase> front = std::move(side.records.front());
    side.records.pop_front();
    return front;
}
