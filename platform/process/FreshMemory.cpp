#include "platform/process/FreshMemory.h"

#include <sys/mman.h>

#include <cstdint>

#include "platform/process/Machine.h"

namespace platform::process {

namespace {
// The call's number where the system headers are older than it.
#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;
#endif
}  // namespace

void BackForWriting(void* start, std::size_t bytes) {
    const std::uintptr_t page = PageSize();
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) / page * page;
    if (end <= first) return;
    ::madvise(reinterpret_cast<void*>(first), end - first, kPopulateWrite);
}

}  // namespace platform::process
