#include "platform/file/PrivateTempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform::file {

std::optional<std::string> PrivateTempFolder() {
    const char* temp = std::getenv("TMPDIR");
    std::string folder = temp && *temp ? temp : "/tmp";
    if (folder.back() != '/') folder += '/';
    const uid_t user = ::getuid();
    folder += "kq-" + std::to_string(user);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != user ||
        (status.st_mode & 0777) != 0700)
        return std::nullopt;
    return folder + '/';
}

}  // namespace platform::file
