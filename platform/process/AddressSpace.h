#pragma once
// Address space reserved at once and backed by the system only where written.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KQ_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KQ_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef KQ_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace platform::process {

// `bytes` of readable and writable address space that no other mapping takes, each page backed when first
// written; the system promises no backing in advance. Null when the space cannot be reserved. Never
// given back: the space lasts as long as the process.
std::byte* ReserveAddressSpace(std::size_t bytes);

// Returns the whole pages of the block, inside a reservation, to the system: they stay reserved, and read as
// zeros until written again.
void ReturnPages(std::byte* start, std::size_t bytes);

// Under the address sanitizer, marks a block of a reservation as not to be read or written until it is
// handed out again, so that a use after it was given back is caught; otherwise nothing.
inline void PoisonRegion([[maybe_unused]] void* start, [[maybe_unused]] std::size_t bytes) {
#ifdef KQ_ADDRESS_SANITIZER
    __asan_poison_memory_region(start, bytes);
#endif
}
inline void UnpoisonRegion([[maybe_unused]] void* start, [[maybe_unused]] std::size_t bytes) {
#ifdef KQ_ADDRESS_SANITIZER
    __asan_unpoison_memory_region(start, bytes);
#endif
}

}  // namespace platform::process
