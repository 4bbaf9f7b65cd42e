#pragma once
// A receive queue of the chat client: two FIFOs of packets, each under its own lock, and a toggle. The
// transport's receive thread appends to one side while the main thread drains the other; a swap turns
// the side just written into the side to read. Each side holds at most kSideCapacity records: a side
// that is full when a record comes drops its oldest, and counts it, so that a watcher that does not drain
// costs a bounded amount of memory.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

#include "chrThread/chrCrtSection.h"
#include "client/comms/cmh/cmhUdpCommon.h"

class ChatReceiveQueue {
  public:
    // Far above what a watcher that drains every frame ever finds; about 1.3 MB of records a side.
    static constexpr std::size_t kSideCapacity = 1024;

    // The receive thread: a copy of the packet onto the write side.
    void Push(const CmhRecvDataBase& record);
    // The main thread: the front of the read side, or null.
    std::unique_ptr<CmhRecvDataBase> Pop();
    void Swap() { toggle_.fetch_add(1); }
    // The records a full side dropped so far.
    std::uint64_t Dropped() const { return dropped_.load(); }
    // The records both sides hold.
    std::size_t Size();

  private:
    struct Side {
        devUZI::chrCrtSection lock{4000};
        std::deque<std::unique_ptr<CmhRecvDataBase>> records;
    };
    Side& WriteSide() { return sides_[toggle_.load() & 1]; }
    Side& ReadSide() { return sides_[(toggle_.load() + 1) & 1]; }

    std::array<Side, 2> sides_;
    std::atomic<std::uint32_t> toggle_{0};
    std::atomic<std::uint64_t> dropped_{0};
};
