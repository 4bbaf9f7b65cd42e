#include "platform/file/WritableByOthers.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform::file {

bool IsWritableByOthers(const char* path) {
    struct stat status {};
    if (::stat(path, &status) != 0) return false;
    return status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace platform::file
