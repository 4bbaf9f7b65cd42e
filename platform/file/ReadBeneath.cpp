#include "platform/file/ReadBeneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <deque>
#include <string>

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

// The links a walk follows before it gives up (ELOOP), as the kernel does.
constexpr int kMostLinks = 40;

// Set once the kernel's call was missing or refused; the walk then goes name by name for good.
std::atomic<bool> walkByNames{false};
std::atomic<bool> pretendMissing{false};

// The '/'-separated names of a path, empty ones and "." left out.
std::deque<std::string> NamesOf(std::string_view path) {
    std::deque<std::string> names;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (!name.empty() && name != ".") names.emplace_back(name);
        start = end + 1;
    }
    return names;
}

// The walk taken name by name: each name opened by itself under the folder reached so far without
// following it; a link is read and its names walked in its place, ".." goes back one folder but never
// above the first. The last name is opened with flags.
Descriptor WalkNameByName(int root, std::string_view relative, int flags, LinksBeneath links) {
    if (relative.empty()) {
        errno = ENOENT;
        return {};
    }
    std::deque<std::string> names = NamesOf(relative);
    std::vector<Descriptor> folders;  // below the root, the innermost last
    int followed = 0;
    for (;;) {
        const int at = folders.empty() ? root : folders.back().Get();
        if (names.empty()) return Descriptor(::openat(at, ".", flags | O_CLOEXEC));
        const std::string name = std::move(names.front());
        names.pop_front();
        if (name == "..") {
            if (folders.empty()) {
                errno = EXDEV;
                return {};
            }
            folders.pop_back();
            continue;
        }
        Descriptor step(::openat(at, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat info;
        if (!step || ::fstat(step.Get(), &info) != 0) return {};
        if (S_ISLNK(info.st_mode)) {
            if (links == LinksBeneath::kRefused || ++followed > kMostLinks) {
                errno = ELOOP;
                return {};
            }
            char target[PATH_MAX];
            const ssize_t length = ::readlinkat(step.Get(), "", target, sizeof target);
            if (length < 0) return {};
            if (length > 0 && target[0] == '/') {
                errno = EXDEV;
                return {};
            }
            std::deque<std::string> inner =
                NamesOf(std::string_view(target, static_cast<std::size_t>(length)));
            names.insert(names.begin(), inner.begin(), inner.end());
            continue;
        }
        if (names.empty()) {
            if ((flags & O_DIRECTORY) != 0 && !S_ISDIR(info.st_mode)) {
                errno = ENOTDIR;
                return {};
            }
            // A link swapped in since the look is refused, not followed.
            if ((flags & O_PATH) != 0) return step;
            return Descriptor(::openat(at, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC));
        }
        if (!S_ISDIR(info.st_mode)) {
            errno = ENOTDIR;
            return {};
        }
        folders.push_back(std::move(step));
    }
}

}  // namespace

Descriptor OpenUnder(const Descriptor& folder, std::string_view relative, int flags, LinksBeneath links) {
    if (!walkByNames.load()) {
        open_how how{};
        how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS |
                      (links == LinksBeneath::kRefused ? RESOLVE_NO_SYMLINKS : 0);
        const std::string path(relative);
        int fd = -1;
        if (pretendMissing.load()) {
            errno = ENOSYS;
        } else {
            fd = static_cast<int>(::syscall(SYS_openat2, folder.Get(), path.c_str(), &how, sizeof how));
        }
        if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return Descriptor(fd);
        walkByNames.store(true);
    }
    return WalkNameByName(folder.Get(), relative, flags, links);
}

void PretendOpenat2MissingForTests(bool missing) {
    pretendMissing.store(missing);
    walkByNames.store(false);
}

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
    return KeepRegularFile(OpenUnder(folder, relative, kReadFlags, LinksBeneath::kFollowed).Release());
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
