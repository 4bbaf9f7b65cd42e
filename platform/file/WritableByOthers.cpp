#include "platform/file/WritableByOthers.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform::file {

bool IsWritableByOthers(const char* path) {
    struct stat status {};
    if (::stat(path, &status) != 0) return false;
    // A file of the system's administrator is no less safe than the user's own: a system-wide install
    // ships its files that way.
    const bool ownOrSystems = status.st_uid == ::geteuid() || status.st_uid == 0;
    return !ownOrSystems || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace platform::file
