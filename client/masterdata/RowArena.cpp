#include "client/masterdata/RowArena.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/process/AddressSpace.h"
#include "platform/process/FreshMemory.h"

namespace {

struct ArenaState {
    std::byte* base = nullptr;
    std::mutex mutex;
    // Where unused room begins.
    std::size_t next = 0;
    // The furthest `next` has been since the arena last started again: the pages beyond are the system's.
    std::size_t used = 0;
    // The arena's first bytes, whose pages a registry before took and kept.
    std::size_t warm = 0;
    std::size_t taken = 0;
    std::size_t mostTaken = 0;
    // The live backing, and its block once the rows reached the arena's fresh pages: from there to the end.
    const RowArena::Backing* backing = nullptr;
    std::unique_ptr<platform::process::BlockBacker> backer;
    std::byte* backedFrom = nullptr;
};

// Never destroyed: a registry that a static object holds may give its rows back after the static
// destructors.
ArenaState& State() {
    static ArenaState& state = []() -> ArenaState& {
        auto* made = new ArenaState;
        made->base = platform::process::ReserveAddressSpace(RowArena::kReservedBytes);
        return *made;
    }();
    return state;
}

void ReportReached(ArenaState& state, const std::byte* at) {
    std::byte* const end = state.base + RowArena::kReservedBytes;
    if (!state.backing || at < state.base + state.warm || at >= end) return;
    // Warm pages are backed already: backing them again would only take the system's time from the reading.
    // The backing starts where the rows first reach past them, as room before that is not written.
    if (!state.backer) {
        state.backedFrom = state.base + (at - state.base);
        state.backer = std::make_unique<platform::process::BlockBacker>(
            state.backedFrom, static_cast<std::size_t>(end - state.backedFrom),
            RowArena::kBackingStretchBytes, RowArena::kBackingLeadBytes);
    }
    if (at >= state.backedFrom) state.backer->Reached(static_cast<std::size_t>(at - state.backedFrom));
}

}  // namespace

void* RowArena::Take(std::size_t bytes) {
    ArenaState& state = State();
    if (!state.base || bytes == 0) return nullptr;
    std::lock_guard lock(state.mutex);
    const std::size_t start = (state.next + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
    if (start > kReservedBytes || bytes > kReservedBytes - start) return nullptr;
    state.next = start + bytes;
    state.used = std::max(state.used, state.next);
    state.taken += bytes;
    state.mostTaken = std::max(state.mostTaken, state.taken);
    std::byte* block = state.base + start;
    platform::process::UnpoisonRegion(block, bytes);
    // The room between the rows reported last and this block is the end of blocks taken before, which
    // their rows did not fill (a reserve for a count that lied, say): the backing skips it.
    if (state.backer && block > state.backedFrom)
        state.backer->SkipTo(static_cast<std::size_t>(block - state.backedFrom));
    ReportReached(state, block);
    return block;
}

void RowArena::GiveBack(void* block, std::size_t bytes) {
    ArenaState& state = State();
    auto* first = static_cast<std::byte*>(block);
    platform::process::PoisonRegion(first, bytes);
    // Let go outside the lock, as letting go waits for the backing thread.
    std::unique_ptr<platform::process::BlockBacker> backer;
    std::lock_guard lock(state.mutex);
    assert(bytes <= state.taken);
    state.taken -= bytes;
    if (state.taken == 0) {
        // Every block is back: the room is handed out again from the start, over the warm pages first. A
        // live backing starts again too, where the rows next reach past the warm pages.
        state.next = 0;
        state.mostTaken = 0;
        if (state.used > kWarmBytes)
            platform::process::ReturnPages(state.base + kWarmBytes, state.used - kWarmBytes);
        state.used = state.warm = std::min(state.used, kWarmBytes);
        backer = std::move(state.backer);
        state.backedFrom = nullptr;
        return;
    }
    std::byte* const warmEnd = state.base + kWarmBytes;
    if (first + bytes > warmEnd) {
        std::byte* const cold = std::max(first, warmEnd);
        platform::process::ReturnPages(cold, static_cast<std::size_t>(first + bytes - cold));
    }
}

bool RowArena::Contains(const void* place) {
    const ArenaState& state = State();
    const auto at = reinterpret_cast<std::uintptr_t>(place);
    const auto base = reinterpret_cast<std::uintptr_t>(state.base);
    return state.base && at >= base && at - base < kReservedBytes;
}

void RowArena::Reached(const void* at) {
    ArenaState& state = State();
    std::lock_guard lock(state.mutex);
    ReportReached(state, static_cast<const std::byte*>(at));
}

std::size_t RowArena::BytesTaken() {
    ArenaState& state = State();
    std::lock_guard lock(state.mutex);
    return state.taken;
}

std::size_t RowArena::MostBytesTaken() {
    ArenaState& state = State();
    std::lock_guard lock(state.mutex);
    return state.mostTaken;
}

RowArena::Backing::Backing() {
    ArenaState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.backing) state.backing = this;
}

RowArena::Backing::~Backing() {
    ArenaState& state = State();
    // Let go outside the lock, as letting go waits for the backing thread.
    std::unique_ptr<platform::process::BlockBacker> backer;
    {
        std::lock_guard lock(state.mutex);
        if (state.backing != this) return;
        state.backing = nullptr;
        backer = std::move(state.backer);
        state.backedFrom = nullptr;
    }
}
