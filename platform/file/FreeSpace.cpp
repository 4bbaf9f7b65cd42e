/*
 * Multiplies the blocks open to ordinary users by f_frsize, the unit statvfs counts them in.
 */
#include "platform/file/FreeSpace.h"

#include <sys/statvfs.h>

namespace platform::file {

std::optional<std::uint64_t> FreeBytesForCaller(const char* path) {
    struct statvfs info;
    if (::statvfs(path, &info) != 0) return std::nullopt;
    return std::uint64_t(info.f_bavail) * std::uint64_t(info.f_frsize);
}

}  // namespace platform::file
