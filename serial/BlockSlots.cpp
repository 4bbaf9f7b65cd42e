#include "serial/BlockSlots.h"

#include <memory>

constinit std::atomic<BlockSlots::Slot*> BlockSlots::chunks_[kChunks] = {};

namespace {

// The slots given back form a stack through the slots themselves, each holding the next one's number.
// The head is its top slot's number (kNone: empty) and a count of the changes to it, so that a top slot
// taken and given back between another thread's read of it and its exchange does not pass for unchanged.
constexpr std::uint32_t kNone = ~std::uint32_t{0};

// Aligned to its size, so that every compiler exchanges it in one instruction instead of a library call.
struct alignas(8) Head {
    std::uint32_t top;
    std::uint32_t changes;
};

constinit std::atomic<Head> given{Head{kNone, 0}};
static_assert(std::atomic<Head>::is_always_lock_free);
// Slots never taken begin here.
constinit std::atomic<std::uint32_t> fresh{0};
constinit std::atomic<std::size_t> taken{0};

}  // namespace

BlockSlots::Slot& BlockSlots::SlotOf(std::uint32_t slot) {
    std::atomic<Slot*>& chunk = chunks_[slot / kChunkSlots];
    Slot* slots = chunk.load(std::memory_order_acquire);
    if (!slots) {
        auto made = std::make_unique<Slot[]>(kChunkSlots);
        if (chunk.compare_exchange_strong(slots, made.get(), std::memory_order_acq_rel))
            slots = made.release();
    }
    return slots[slot % kChunkSlots];
}

std::uint32_t BlockSlots::Take(std::uintptr_t value) {
    Head head = given.load(std::memory_order_acquire);
    while (head.top != kNone) {
        // A slot on the stack may be taken by another thread meanwhile: its number read here is then stale,
        // and the exchange fails on the changed count.
        const auto next = static_cast<std::uint32_t>(SlotOf(head.top).load(std::memory_order_relaxed));
        if (given.compare_exchange_weak(head, Head{next, head.changes + 1}, std::memory_order_acquire)) {
            SlotOf(head.top).store(value, std::memory_order_relaxed);
            ++taken;
            return head.top;
        }
    }
    std::uint32_t slot = fresh.load(std::memory_order_relaxed);
    do {
        if (slot == kSlots) return kSlots;
    } while (!fresh.compare_exchange_weak(slot, slot + 1, std::memory_order_relaxed));
    SlotOf(slot).store(value, std::memory_order_relaxed);
    ++taken;
    return slot;
}

void BlockSlots::GiveBack(std::uint32_t slot) {
    Slot& place = SlotOf(slot);
    --taken;
    Head head = given.load(std::memory_order_relaxed);
    do {
        place.store(head.top, std::memory_order_relaxed);
    } while (!given.compare_exchange_weak(head, Head{slot, head.changes + 1}, std::memory_order_release,
                                          std::memory_order_relaxed));
}

std::size_t BlockSlots::SlotsTaken() { return taken.load(); }
