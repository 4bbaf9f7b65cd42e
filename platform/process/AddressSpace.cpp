#include "platform/process/AddressSpace.h"

#include <sys/mman.h>

#include <cstdint>

#include "platform/process/Machine.h"

namespace platform::process {

std::byte* ReserveAddressSpace(std::size_t bytes) {
    void* start =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return start == MAP_FAILED ? nullptr : static_cast<std::byte*>(start);
}

void ReturnPages(std::byte* start, std::size_t bytes) {
    // The system refuses a start inside a page and rounds an end inside one up: only the whole pages inside
    // go, as a page the block covers in part may hold another block.
    const std::uintptr_t page = PageSize();
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) / page * page;
    if (end <= first) return;
    madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

}  // namespace platform::process
