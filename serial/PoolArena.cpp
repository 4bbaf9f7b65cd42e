#include "serial/PoolArena.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "platform/process/AddressSpace.h"

namespace {

// Runs given back, by their bytes: the smallest that fits is taken, its rest given back again.
using Runs = std::multimap<std::size_t, std::uint32_t>;

struct ArenaState {
    std::mutex mutex;
    // Where unused room begins, and where the arena is taken to end.
    std::size_t next = PoolArena::kPageBytes;
    std::size_t end = PoolArena::kReservedBytes;
    // Runs given back whose pages the process still holds (up to kWarmBytes of them), taken first, and
    // runs whose pages went back to the system.
    Runs warm;
    std::size_t warmBytes = 0;
    Runs cold;
    std::atomic<std::size_t> taken{0};
};

// The smallest run of `runs` that holds `bytes`, its rest left in `runs`; 0 when none does.
std::uint32_t TakeGiven(Runs& runs, std::size_t bytes) {
    const auto run = runs.lower_bound(bytes);
    if (run == runs.end()) return 0;
    const std::uint32_t offset = run->second;
    const std::size_t rest = run->first - bytes;
    runs.erase(run);
    if (rest) runs.emplace(rest, static_cast<std::uint32_t>(offset + bytes));
    return offset;
}

// Never destroyed: a pool that a static object holds may give its runs back after the static destructors.
ArenaState& State() {
    static ArenaState& state = *new ArenaState;
    return state;
}

}  // namespace

std::uint32_t PoolArena::Take(std::size_t bytes) {
    static std::once_flag reserved;
    std::call_once(reserved, [] { base_ = platform::process::ReserveAddressSpace(kReservedBytes); });
    if (!base_ || bytes == 0) return 0;
    bytes = RoundedUp(bytes);
    ArenaState& state = State();
    std::uint32_t offset = 0;
    {
        std::lock_guard lock(state.mutex);
        if ((offset = TakeGiven(state.warm, bytes))) {
            state.warmBytes -= bytes;
        } else if (!(offset = TakeGiven(state.cold, bytes))) {
            if (bytes > state.end - std::min(state.next, state.end)) return 0;
            offset = static_cast<std::uint32_t>(state.next);
            state.next += bytes;
        }
    }
    state.taken += bytes;
    platform::process::UnpoisonRegion(base_ + offset, bytes);
    return offset;
}

void PoolArena::GiveBack(std::uint32_t offset, std::size_t bytes) {
    if (offset == 0 || bytes == 0) return;
    platform::process::PoisonRegion(base_ + offset, bytes);
    ArenaState& state = State();
    state.taken -= bytes;
    {
        std::lock_guard lock(state.mutex);
        // Pools that come and go reuse the same few pages, as they would the heap's, without faulting
        // them in afresh each time.
        if (state.warmBytes + bytes <= kWarmBytes) {
            state.warm.emplace(bytes, offset);
            state.warmBytes += bytes;
            return;
        }
    }
    // The pages go back to the system: read again, they read as zeros and cost nothing until written.
    platform::process::ReturnPages(base_ + offset, bytes);
    std::lock_guard lock(state.mutex);
    state.cold.emplace(bytes, offset);
}

std::size_t PoolArena::BytesTaken() { return State().taken.load(); }

void PoolArena::LimitTo(std::size_t bytes) {
    ArenaState& state = State();
    std::lock_guard lock(state.mutex);
    state.end = std::min(bytes, kReservedBytes);
}
