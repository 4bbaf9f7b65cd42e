#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// The process's table of heap blocks named by a 31-bit slot instead of a pointer. Slots never move: the
// table is a fixed array of chunks, each made when first needed and kept for the process's life, so that
// a slot is read without a lock. Slots are taken and given back without a lock as well.
class BlockSlots {
  public:
    static constexpr std::uint32_t kChunkSlots = 1u << 14;
    static constexpr std::uint32_t kChunks = 1u << 17;
    static constexpr std::uint32_t kSlots = kChunkSlots * kChunks;  // 2^31

    // A slot that holds `value` (a heap pointer, or one with its low bit set), or kSlots when every slot is
    // in use.
    static std::uint32_t Take(std::uintptr_t value);
    // The slot may be taken again, from this call on.
    static void GiveBack(std::uint32_t slot);

    // What a slot now taken holds. The slot's taking happened before its number reached the reader, and
    // with it the making of its chunk and the slot's value.
    static std::uintptr_t At(std::uint32_t slot) {
        return chunks_[slot / kChunkSlots].load(std::memory_order_relaxed)[slot % kChunkSlots].load(
            std::memory_order_relaxed);
    }
    // The slots taken now.
    static std::size_t SlotsTaken();

  private:
    using Slot = std::atomic<std::uintptr_t>;

    static Slot& SlotOf(std::uint32_t slot);

    static std::atomic<Slot*> chunks_[kChunks];
};
