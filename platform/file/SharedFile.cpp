/*
 * Wraps plain descriptors, with OpenShared tying the access asked for to a flock lock. The lock
 * belongs to the open file description, so it lasts until the last descriptor on it is closed and
 * there is no unlock call. The other functions take a descriptor as it is and check no lock.
 */
#include "platform/file/SharedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::file {
namespace {

// Closes a descriptor without losing the error that made us give it up.
void CloseKeepingError(int fd) {
    const int error = errno;
    ::close(fd);
    errno = error;
}

std::int64_t Nanoseconds(const statx_timestamp& time) {
    return std::int64_t(time.tv_sec) * 1000000000 + std::int64_t(time.tv_nsec);
}

}  // namespace

int OpenShared(const char* path, const OpenRequest& request) {
    int flags = request.access == Access::Write       ? O_WRONLY
                : request.access == Access::ReadWrite ? O_RDWR
                                                      : O_RDONLY;
    if (!request.inheritable) flags |= O_CLOEXEC;
    if (request.create) flags |= O_CREAT;
    // Never O_TRUNC: a file is cut only once its lock is held.
    const int fd = ::open(path, flags, 0666);
    if (fd < 0) return -1;

    // A folder opens for reading here, but it is no file.
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        // Set after close, which could overwrite it.
        errno = EISDIR;
        return -1;
    }
    // Two opens with Read and othersMayRead share the file; Write or ReadWrite takes the exclusive
    // lock even when othersMayRead is set.
    const bool exclusive = request.access != Access::Read || !request.othersMayRead;
    // The order within the condition matters: a refused lock ends it before ftruncate is reached.
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0 ||
        (request.create && !request.keepExisting && ::ftruncate(fd, 0) != 0)) {
        CloseKeepingError(fd);
        return -1;
    }
    return fd;
}

void Close(int fd) {
    if (fd >= 0) ::close(fd);
}

bool GetStatus(int fd, Status& out) {
    struct statx info;
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) return false;
    out = Status();
    // Without a birth time from the file system the bit is clear, and creationTime stays 0.
    if (info.stx_mask & STATX_BTIME) out.creationTime = Nanoseconds(info.stx_btime);
    out.lastAccessTime = Nanoseconds(info.stx_atime);
    out.lastWriteTime = Nanoseconds(info.stx_mtime);
    out.size = info.stx_size;
    out.directory = S_ISDIR(info.stx_mode);
    out.readOnly = !(info.stx_mode & S_IWUSR);
    return true;
}

std::int64_t Seek(int fd, std::int64_t distance, int origin) {
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (fd < 0 || origin < 0 || origin > 2) return -1;
    return ::lseek(fd, off_t(distance), kWhence[origin]);
}

bool Truncate(int fd, std::uint64_t length) { return ::ftruncate(fd, off_t(length)) == 0; }

std::uint32_t ReadFully(int fd, void* buffer, std::uint32_t count) {
    auto* bytes = static_cast<char*>(buffer);
    std::uint32_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd, bytes + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        // End of file and a failed read both end the loop, so the caller sees just a short count;
        // bytes already read are still counted.
        if (got <= 0) break;
        done += std::uint32_t(got);
    }
    return done;
}

std::uint32_t WriteFully(int fd, const void* buffer, std::uint32_t count) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::uint32_t done = 0;
    while (done < count) {
        const ssize_t put = ::write(fd, bytes + done, count - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += std::uint32_t(put);
    }
    return done;
}

bool Sync(int fd) { return ::fsync(fd) == 0; }

std::FILE* OpenStream(int fd, const char* mode) { return ::fdopen(fd, mode); }

bool TruncateStream(std::FILE* stream, std::uint64_t length) {
    // Buffered bytes must go out before the cut; written after it, they could make the file longer
    // again.
    return std::fflush(stream) == 0 && Truncate(::fileno(stream), length);
}

}  // namespace platform::file
