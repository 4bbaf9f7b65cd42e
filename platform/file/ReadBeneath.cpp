#include "platform/file/ReadBeneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform::file {
namespace {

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
    file.SetRegularFileSize(static_cast<std::size_t>(info.st_size));
    return file;
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        regularSize_ = other.regularSize_;
        other.fd_ = -1;
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0) {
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

std::optional<std::vector<std::uint8_t>> ReadToEnd(const Descriptor& file, std::size_t roomPastTheEnd) {
    // A short read of a regular file that has given at least the size found at its opening has met the
    // file's end: the read that would answer nothing is saved (one call of the six a small file costs).
    const bool regular = file.RegularFileSize().has_value();
    std::size_t hint = file.RegularFileSize().value_or(0);
    struct stat info;
    if (!regular && ::fstat(file.Get(), &info) == 0) hint = static_cast<std::size_t>(info.st_size);
    std::vector<std::uint8_t> bytes(hint + roomPastTheEnd);
    std::size_t size = 0;
    for (;;) {
        if (size == bytes.size()) bytes.resize(std::max<std::size_t>(bytes.size() * 2, 4096));
        const std::size_t asked = bytes.size() - size;
        const ssize_t got = ::read(file.Get(), bytes.data() + size, asked);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
        if (regular && static_cast<std::size_t>(got) < asked && size >= hint) break;
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace platform::file
