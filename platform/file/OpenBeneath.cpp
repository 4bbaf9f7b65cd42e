/*
 * Both file openers hand the raw result of their open, even -1, to KeepRegularFile, which owns it
 * at once and so closes whatever it turns down. OpenBeneath leaves the confinement to one openat2
 * call and does not look at the path beforehand.
 */
#include "platform/file/OpenBeneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace platform::file {
namespace {

// O_NONBLOCK keeps the open of a pipe without a writer from waiting.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// The descriptor when it is a regular file's; a folder, a pipe or a device is given up.
Descriptor KeepRegularFile(int fd) {
    Descriptor file(fd);
    if (!file) return file;
    struct stat info;
    if (::fstat(fd, &info) != 0) return {};
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return {};
    }
    return file;
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0) {
        // close may change errno, and KeepRegularFile sets EISDIR or EINVAL just before this
        // destructor runs.
        const int error = errno;
        ::close(fd_);
        errno = error;
    }
}

Descriptor OpenFolder(const char* path) { return Descriptor(::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC)); }

Descriptor OpenBeneath(const Descriptor& folder, const char* relative) {
    open_how how{};
    how.flags = kReadFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    return KeepRegularFile(
        static_cast<int>(::syscall(SYS_openat2, folder.Get(), relative, &how, sizeof how)));
}

Descriptor OpenRegularFile(const char* path) { return KeepRegularFile(::open(path, kReadFlags)); }

}  // namespace platform::file
