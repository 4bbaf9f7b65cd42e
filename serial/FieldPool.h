#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "serial/BlockSlots.h"
#include "serial/PoolArena.h"

// Holds the texts and lists that a field reader places for many rows, side by side in large blocks, until
// the pool goes. The fields of tables loaded once and kept for the program's life cost no allocation each
// this way. The blocks are runs of the PoolArena, and go back to it with the pool; when the arena has no
// room left, they come from the heap.
class FieldPool {
  public:
    FieldPool() = default;
    FieldPool(const FieldPool&) = delete;
    FieldPool& operator=(const FieldPool&) = delete;
    // Runs what was given to AtEnd, last first, and then gives back the blocks.
    ~FieldPool();

    // `bytes` bytes at a multiple of `alignment` (a power of two, at most the heap's own alignment), valid
    // while the pool lives.
    std::byte* Room(std::size_t bytes, std::size_t alignment);

    // Has the pool call end(what) when it goes: the destructors of what was built in its room.
    void AtEnd(void (*end)(void*), void* what) { ends_.push_back({end, what}); }

  private:
    friend class CountedBlock;

    // Small enough that the unused end of the last block, which a pool kept for the program's life holds
    // for ever, stays small beside tables of a few thousand rows; large enough that a block's taking
    // is rare beside the fields placed in it.
    static constexpr std::size_t kBlockBytes = 16 * 1024;

    struct End {
        void (*end)(void*);
        void* what;
    };
    struct Run {
        std::uint32_t offset;
        std::size_t bytes;
    };

    // A block of its own for `bytes`: a run of the arena, or room on the heap when the arena has none.
    std::byte* NewBlock(std::size_t bytes);
    // Room as above, named in 32 bits as a CountedBlock holds it: the room's offset in the arena, or a
    // slot of the BlockSlots, given back with the pool, for room on the heap.
    std::uint32_t Place(std::size_t bytes, std::size_t alignment);

    std::vector<Run> runs_;
    std::vector<std::unique_ptr<std::byte[]>> heapBlocks_;
    std::vector<std::uint32_t> slots_;
    std::byte* free_ = nullptr;
    std::size_t left_ = 0;
    std::vector<End> ends_;
};

// A block that begins with a 32-bit count, named in 32 bits: either room of its holder's own on the heap,
// or room in a FieldPool that outlives the holder. Room in the PoolArena is its offset there, which the
// block's alignment of at least 2 leaves even; any other block is found through the BlockSlots, as its slot
// times 2 plus 1, the slot holding the block's pointer with the low bit set when the block is a pool's.
// 0 is no block. An owned block goes with its holder, and is copied by it; a pooled block may have several
// holders.
class CountedBlock {
  public:
    CountedBlock() = default;
    // `bytes` bytes, the count's included, at `alignment` (at least 2): in the pool, or owned without one.
    CountedBlock(std::size_t bytes, std::size_t alignment, FieldPool* pool);
    CountedBlock(CountedBlock&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
    CountedBlock& operator=(CountedBlock&& other) noexcept {
        if (this != &other) {
            Free();
            bits_ = std::exchange(other.bits_, 0);
        }
        return *this;
    }
    ~CountedBlock() { Free(); }

    // Another holder of a pooled block.
    CountedBlock Shared() const {
        CountedBlock shared;
        if (!Owned()) shared.bits_ = bits_;
        return shared;
    }

    explicit operator bool() const { return bits_ != 0; }
    bool Owned() const { return (bits_ & kInSlot) && !(BlockSlots::At(bits_ >> 1) & kPools); }
    // Not for the empty block.
    std::byte* Get() const {
        if (!(bits_ & kInSlot)) return PoolArena::At(bits_);
        return reinterpret_cast<std::byte*>(BlockSlots::At(bits_ >> 1) & ~kPools);
    }
    // The count may lie at a multiple of 2 only: a text's block is aligned for its units alone.
    std::uint32_t Count() const {
        std::uint32_t count = 0;
        if (bits_) std::memcpy(&count, Get(), sizeof count);
        return count;
    }
    // Frees an owned block and lets go of a pooled one.
    void Free() {
        if (Owned()) FreeOwned();
        bits_ = 0;
    }

  private:
    friend class FieldPool;

    static constexpr std::uint32_t kInSlot = 1;
    static constexpr std::uintptr_t kPools = 1;

    // Out of line, so that the frequent case of a pooled or empty block stays small where it is inlined.
    void FreeOwned();

    std::uint32_t bits_ = 0;
};

// Whether a T built in a pool's room, with its own texts and lists read into that pool as well, holds
// nothing that its destructor must free, so that the pool need not run it.
template <class T>
inline constexpr bool kNothingToFreeInPool = std::is_trivially_destructible_v<T>;
