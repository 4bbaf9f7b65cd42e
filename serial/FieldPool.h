#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

// Holds the texts and lists that a field reader places for many rows, side by side in large blocks, until
// the pool goes. The fields of tables loaded once and kept for the program's life cost no allocation each
// this way.
class FieldPool {
  public:
    FieldPool() = default;
    FieldPool(const FieldPool&) = delete;
    FieldPool& operator=(const FieldPool&) = delete;
    // Runs what was given to AtEnd, last first, and then frees the blocks.
    ~FieldPool();

    // `bytes` bytes at a multiple of `alignment` (a power of two, at most the heap's own alignment), valid
    // while the pool lives.
    std::byte* Room(std::size_t bytes, std::size_t alignment);

    // Has the pool call end(what) when it goes: the destructors of what was built in its room.
    void AtEnd(void (*end)(void*), void* what) { ends_.push_back({end, what}); }

  private:
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    struct End {
        void (*end)(void*);
        void* what;
    };

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* free_ = nullptr;
    std::size_t left_ = 0;
    std::vector<End> ends_;
};

// Whether a T built in a pool's room, with its own texts and lists read into that pool as well, holds
// nothing that its destructor must free, so that the pool need not run it.
template <class T>
inline constexpr bool kNothingToFreeInPool = std::is_trivially_destructible_v<T>;
