#include "platform/process/AddressSpace.h"

#include <sys/mman.h>

namespace platform::process {

std::byte* ReserveAddressSpace(std::size_t bytes) {
    void* start =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return start == MAP_FAILED ? nullptr : static_cast<std::byte*>(start);
}

void ReturnPages(std::byte* start, std::size_t bytes) { madvise(start, bytes, MADV_DONTNEED); }

}  // namespace platform::process
