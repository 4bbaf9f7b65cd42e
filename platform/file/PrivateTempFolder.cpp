#include "platform/file/PrivateTempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform::file {

namespace {

// The folder made when missing; true when it is a folder of the user's own, open to nobody else.
bool MadePrivate(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat status {};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid() &&
           (status.st_mode & 0777) == 0700;
}

}  // namespace

std::optional<std::string> PrivateTempFolder(std::string_view own) {
    if (own == "." || own == ".." || own.find('/') != std::string_view::npos) return std::nullopt;
    const char* temp = std::getenv("TMPDIR");
    std::string folder = temp && *temp ? temp : "/tmp";
    if (folder.back() != '/') folder += '/';
    folder += "kq-" + std::to_string(::getuid());
    if (!MadePrivate(folder)) return std::nullopt;
    if (!own.empty()) {
        folder += '/';
        folder += own;
        if (!MadePrivate(folder)) return std::nullopt;
    }
    return folder + '/';
}

}  // namespace platform::file
