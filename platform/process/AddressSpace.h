#pragma once
// Address space reserved at once and backed by the system only where written.
#include <cstddef>

namespace platform::process {

// `bytes` of readable and writable address space that no other mapping takes, each page backed when first
// written; the system promises no backing in advance. Null when the space cannot be reserved. Never
// given back: the space lasts as long as the process.
std::byte* ReserveAddressSpace(std::size_t bytes);

// Returns the whole pages of the block, inside a reservation, to the system: they stay reserved, and read as
// zeros until written again.
void ReturnPages(std::byte* start, std::size_t bytes);

}  // namespace platform::process
