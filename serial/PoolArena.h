#pragma once

#include <cstddef>
#include <cstdint>

// The address space every FieldPool takes its blocks from: one reservation made for the process and never
// given up, so that a place in a pool is named by its 32-bit offset from the arena's start. Pages are
// backed only where written; runs given back are handed out again, their pages returned to the system
// beyond a few megabytes.
class PoolArena {
  public:
    static constexpr std::size_t kReservedBytes = std::size_t{1} << 32;
    // Runs are whole pages.
    static constexpr std::size_t kPageBytes = 4096;
    // Runs given back keep their pages up to this many bytes in all; the pages of the others go back to
    // the system.
    static constexpr std::size_t kWarmBytes = std::size_t{4} << 20;

    // A run of at least `bytes` bytes (rounded up to whole pages), or 0 when the arena is full or could not
    // be reserved. The arena's first page is never handed out, so that 0 names no run.
    static std::uint32_t Take(std::size_t bytes);
    // Gives back a run that Take returned, or several adjacent ones at once, `bytes` being the sum of what
    // Take was asked for, each rounded up to whole pages.
    static void GiveBack(std::uint32_t offset, std::size_t bytes);

    // Valid only for an offset inside a run taken: its taking made the arena.
    static std::byte* At(std::uint32_t offset) { return base_ + offset; }
    static bool Contains(const std::byte* place) {
        return base_ && place >= base_ && place < base_ + kReservedBytes;
    }
    static std::uint32_t OffsetOf(const std::byte* place) {
        return static_cast<std::uint32_t>(place - base_);
    }

    static std::size_t RoundedUp(std::size_t bytes) { return (bytes + kPageBytes - 1) & ~(kPageBytes - 1); }
    // The bytes of the runs now taken.
    static std::size_t BytesTaken();
    // Hands out no new room past `bytes` from the arena's start (at most what is reserved), as if the arena
    // ended there; the runs already taken and given back stay as they are.
    static void LimitTo(std::size_t bytes);

  private:
    // Written once, before the first run is handed out; every offset read afterwards came from a run.
    static inline std::byte* base_ = nullptr;
};
