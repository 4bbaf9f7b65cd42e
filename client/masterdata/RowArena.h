#pragma once
// The address space the tables' rows take their blocks from.
#include <cstddef>

// One reservation for the process. Blocks are handed out one after another, each where the one before
// ended, so the room the next table's rows take is known before the table is read: while a load holds a
// Backing, the process's backing thread backs the arena's fresh pages a little ahead of the rows written,
// from one table into the next, and the reading meets them backed, those of the small tables too.
//
// Room given back is handed out again only once every block is back, as a registry's tables go together:
// the arena then starts again from its beginning. The pages of the arena's first 64 MiB are kept: the next
// registry finds them warm, as it would the heap's below the heap's own thresholds. Those beyond go back to
// the system as their blocks come back.
class RowArena {
  public:
    static constexpr std::size_t kReservedBytes = std::size_t{16} << 30;
    static constexpr std::size_t kWarmBytes = std::size_t{64} << 20;
    // Every block starts on a cache line.
    static constexpr std::size_t kBlockAlignment = 64;
    // Fresh rows are backed 128 KiB at a time, at most 1 MiB ahead of the rows written: with less, the
    // reading, which fills a page about as fast as the backing thread backs one, caught up with it.
    static constexpr std::size_t kBackingStretchBytes = 128 * 1024;
    static constexpr std::size_t kBackingLeadBytes = 8 * kBackingStretchBytes;

    // A block of `bytes`, or null when the arena is full or could not be reserved.
    static void* Take(std::size_t bytes);
    // Gives back a block that Take returned, `bytes` being what Take was asked for.
    static void GiveBack(void* block, std::size_t bytes);
    static bool Contains(const void* place);

    // The rows of a block are written up to `at`: the backing keeps its lead ahead of it.
    static void Reached(const void* at);

    // The bytes of the blocks now taken, and the most taken at once since the arena was last empty.
    static std::size_t BytesTaken();
    static std::size_t MostBytesTaken();

    // While one lives, the backing thread backs the arena's fresh pages ahead of the rows: a load holds it
    // from its first table to its last. A second one alongside does nothing.
    class Backing {
      public:
        Backing();
        Backing(const Backing&) = delete;
        Backing& operator=(const Backing&) = delete;
        ~Backing();
    };
};
