#pragma once
// A receive queue of the chat client: two FIFOs of packets, each under its own lock, and a toggle. The
// transport's receive thread appends to one side while the main thread drains the other; a swap turns
// the side just written into the side to read.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

#include "chrThread/chrCrtSection.h"
#include "client/comms/cmh/cmhUdpCommon.h"

class ChatReceiveQueue {
  public:
    // The receive thread: a copy of the packet onto the write side.
    void Push(const CmhRecvDataBase& record);
    // The main thread: the front of the read side, or null.
    std::unique_ptr<CmhRecvDataBase> Pop();
    void Swap() { toggle_.fetch_add(1); }

  private:
    struct Side {
        devUZI::chrCrtSection lock{4000};
        std::deque<std::unique_ptr<CmhRecvDataBase>> records;
    };
    Side& WriteSide() { return sides_[toggle_.load() & 1]; }
    Side& ReadSide() { return sides_[(toggle_.load() + 1) & 1]; }

    std::array<Side, 2> sides_;
    std::atomic<std::uint32_t> toggle_{0};
};
