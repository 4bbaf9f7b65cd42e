#pragma once
// Files read whole by paths that must not leave a folder. The kernel resolves every name and link of the
// path itself and refuses any step out of the folder, so no link can be swapped in between a check of
// the path and its opening.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::file {

// An open descriptor, closed with the object; empty when an open failed.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_), regularSize_(other.regularSize_) {
        other.fd_ = -1;
    }
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int Get() const { return fd_; }
    // Gives the descriptor up to a new owner (a stream, say); the object is then empty.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    explicit operator bool() const { return fd_ >= 0; }

    // Set by the openers below, which keep only regular files: the file's size when it was opened.
    // Unknown (no value) for a descriptor made from a number.
    std::optional<std::size_t> RegularFileSize() const { return regularSize_; }
    void SetRegularFileSize(std::size_t bytes) { regularSize_ = bytes; }

  private:
    int fd_ = -1;
    std::optional<std::size_t> regularSize_;
};

// The folder, its own links followed, for OpenBeneath.
Descriptor OpenFolder(const char* path);

// What the walk below a folder does with a link on the way.
enum class LinksBeneath {
    kRefused,   // any link fails the walk (ELOOP)
    kFollowed,  // a link is followed while it leads to a place under the folder
};

// The walk below a folder that every opening under a root takes: relative, '/'-separated names under
// folder, is opened with flags (O_PATH | O_DIRECTORY for a folder), and no name, ".." or link takes the
// way out of the folder (EXDEV; an absolute link always does). The kernel walks it in one call where it
// can (openat2); where that call is missing (ENOSYS, an older kernel) or refused (EPERM, a sandbox's
// filter) the same walk is taken name by name, each opened by itself without following a link, and
// from then on for the process. Empty with errno set otherwise.
Descriptor OpenUnder(const Descriptor& folder, std::string_view relative, int flags, LinksBeneath links);

// For tests: the walk believes the kernel's call answered ENOSYS (true) and takes the names one by one,
// or (false) tries the kernel's call again. Programs never call it.
void PretendOpenat2MissingForTests(bool missing);

// The file at relative, a path of '/'-separated names under the folder, opened for reading. Opening
// never waits (on a pipe, say), and nothing but a regular file is kept. Empty with errno set otherwise:
// EXDEV when the path or a link on it leads out of the folder (an absolute link always does), EISDIR or
// EINVAL when the path names no regular file.
Descriptor OpenBeneath(const Descriptor& folder, const char* relative);

// A regular file at a machine path, opened for reading as OpenBeneath does.
Descriptor OpenRegularFile(const char* path);

// The file's bytes from its position to its end, with roomPastTheEnd bytes of capacity beyond them. Its size
// is only a hint: a file that grows or shrinks meanwhile is read to its end all the same. No value when a
// read fails. A regular file's size found at its opening is the hint, and once that much has come a read of
// it that comes back short has met its end; any other descriptor is read until a read answers nothing.
std::optional<std::vector<std::uint8_t>> ReadToEnd(const Descriptor& file, std::size_t roomPastTheEnd);

}  // namespace platform::file
