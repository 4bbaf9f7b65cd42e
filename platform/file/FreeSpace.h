#pragma once
// Room left on a file system, as a program without special rights sees it.
#include <cstdint>
#include <optional>

namespace platform::file {

// The bytes the calling user may still write on the file system that holds path (blocks kept back for
// the administrator not counted); no value when the file system cannot be asked.
std::optional<std::uint64_t> FreeBytesForCaller(const char* path);

}  // namespace platform::file
