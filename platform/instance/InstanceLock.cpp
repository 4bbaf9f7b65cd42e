/*
 * Maps a name to a lock file and takes an exclusive flock on it without waiting. The open
 * descriptor is the hold: Acquire stores it in fd_ only once the lock is taken, and the destructor
 * closes it. Any earlier exit leaves fd_ at -1.
 */
#include "platform/instance/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

// A folder we may keep lock files in: a real folder (not a link), owned by us, closed to everybody else.
bool IsPrivateDirectory(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::string InstanceLock::RuntimeDirectory() {
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg && IsPrivateDirectory(xdg)) return xdg;
    const char* tmp = std::getenv("TMPDIR");
    std::string base = (tmp && *tmp) ? tmp : "/tmp";
    std::string dir = base + "/kqclient-" + std::to_string(getuid());
    // An existing folder is accepted here because the check below decides whether it is fit.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return IsPrivateDirectory(dir) ? dir : std::string{};
}

std::string InstanceLock::FileNameFor(std::u16string_view name) {
    std::string file;
    for (char16_t c : name) {
        bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                     c == u'_' || c == u'-';
        file += plain ? static_cast<char>(c) : '_';
    }
    return file + ".lock";
}

InstanceLock::InstanceLock(std::u16string_view name) { Acquire(name, RuntimeDirectory()); }

InstanceLock::InstanceLock(std::u16string_view name, const std::string& directory) {
    Acquire(name, directory);
}

InstanceLock::~InstanceLock() {
    // The file itself stays: if it were removed, a newcomer could lock a fresh file while another
    // process still held the old one.
    if (fd_ >= 0) close(fd_);
}

void InstanceLock::Acquire(std::u16string_view name, const std::string& directory) {
    if (directory.empty()) return;
    path_ = directory + "/" + FileNameFor(name);
    int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    struct stat st {};
    // Checked on the open descriptor, so the file judged is the file locked.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
        close(fd);
        return;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Any other flock error leaves this false, so Valid() is false too.
        alreadyExists_ = (errno == EWOULDBLOCK);
        close(fd);
        return;
    }
    fd_ = fd;
}

}  // namespace platform
