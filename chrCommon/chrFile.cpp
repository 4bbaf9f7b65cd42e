#include "chrCommon/chrFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "chrCommon/chrPath.h"

namespace devUZI {
namespace {

constexpr std::size_t kMaxFullPathBytes = 259;

int AccessFlags(std::uint32_t flags) {
    switch (flags & chrFileAccessMask) {
        case chrFileWrite:
            return O_WRONLY;
        case chrFileReadWrite:
            return O_RDWR;
        default:
            return O_RDONLY;  // read, or no access: a descriptor needs some access mode
    }
}

bool LetsOthersRead(std::uint32_t flags) {
    const std::uint32_t share = flags & chrFileShareMask;
    return share == chrFileShareRead || share == chrFileShareReadWrite;
}

bool MayWrite(std::uint32_t flags) {
    const std::uint32_t access = flags & chrFileAccessMask;
    return access == chrFileWrite || access == chrFileReadWrite;
}

// Closes a descriptor without losing the error that made us give it up.
void CloseKeepingError(int fd) {
    const int error = errno;
    ::close(fd);
    errno = error;
}

std::int64_t Nanoseconds(const statx_timestamp& time) {
    return std::int64_t(time.tv_sec) * 1000000000 + std::int64_t(time.tv_nsec);
}

std::uint32_t LowPart(off_t position) {
    return position < 0 ? chrFile::kInvalidPosition : std::uint32_t(std::uint64_t(position));
}

void CopyPath(chrMString& out, const char* path) {
    out.FreeBuffer();
    out.Assign(path);
}

}  // namespace

chrFile::~chrFile() {
    if (handle_ != kInvalidHandle && owns_) chrFile::Close();
}

std::uint32_t chrFile::Tell(std::int32_t* high) {
    const off_t position = handle_ == kInvalidHandle ? -1 : ::lseek(handle_, 0, SEEK_CUR);
    if (position < 0) return kInvalidPosition;
    if (high) *high = std::int32_t(std::uint64_t(position) >> 32);
    return LowPart(position);
}

void chrFile::GetNameAndExtension(chrMString& out) {
    chrFileStatus status;
    GetStatus(status);
    chrSplitNameAndExtension(status.fullPath, out);
}

void chrFile::GetBaseName(chrMString& out) {
    chrFileStatus status;
    GetStatus(status);
    chrSplitBaseName(status.fullPath, out);
}

void chrFile::GetFullPath(chrMString& out) {
    chrFileStatus status;
    GetStatus(status);
    CopyPath(out, status.fullPath);
}

void chrFile::SetFullPath(const char* path) { CopyPath(fullPath_, path); }

bool chrFile::Open(const char* name, std::uint32_t flags) {
    if (handle_ != kInvalidHandle) ::close(handle_);
    owns_ = 0;
    handle_ = kInvalidHandle;
    fullPath_.FreeBuffer();
    if (!name) {
        errno = EINVAL;
        return false;
    }

    if (!chrGetFullPathName(fullPath_, name) || std::size_t(fullPath_.GetLength()) > kMaxFullPathBytes) {
        fullPath_.FreeBuffer();
        fullPath_.AssignBytes(std::int32_t(strnlen(name, kMaxFullPathBytes)), name);
    }

    int openFlags = AccessFlags(flags);
    if (flags & chrFileNoInherit) openFlags |= O_CLOEXEC;
    if (flags & chrFileCreate) openFlags |= O_CREAT;
    // Never O_TRUNC: a file is cut only once its lock is held.
    const int fd = ::open(name, openFlags, 0666);
    if (fd < 0) return false;

    // A folder opens for reading here, but it is no file.
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return false;
    }
    const int lock = (MayWrite(flags) || !LetsOthersRead(flags)) ? LOCK_EX : LOCK_SH;
    if (::flock(fd, lock | LOCK_NB) != 0) {
        CloseKeepingError(fd);
        return false;
    }
    const bool createAnew = (flags & chrFileCreate) && !(flags & chrFileKeepExisting);
    if (createAnew && ::ftruncate(fd, 0) != 0) {
        CloseKeepingError(fd);
        return false;
    }
    handle_ = fd;
    owns_ = 1;
    return true;
}

std::uint32_t chrFile::Seek(std::int32_t offset, std::int32_t origin, std::int32_t high) {
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (handle_ == kInvalidHandle || origin < 0 || origin > 2) return kInvalidPosition;
    const std::int64_t distance =
        std::int64_t((std::uint64_t(std::uint32_t(high)) << 32) | std::uint32_t(offset));
    return LowPart(::lseek(handle_, off_t(distance), kWhence[origin]));
}

bool chrFile::Truncate(std::uint32_t length) {
    if (Seek(std::int32_t(length), 0) == kInvalidPosition) return false;
    return ::ftruncate(handle_, off_t(length)) == 0;
}

std::uint32_t chrFile::GetSize() {
    const std::uint32_t position = Seek(0, 1);
    const std::uint32_t size = Seek(0, 2);
    Seek(std::int32_t(position), 0);
    return size;
}

std::uint32_t chrFile::Read(void* buffer, std::uint32_t count) {
    if (count == 0 || handle_ == kInvalidHandle) return 0;
    auto* bytes = static_cast<char*>(buffer);
    std::uint32_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(handle_, bytes + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += std::uint32_t(got);
    }
    return done;
}

std::uint32_t chrFile::Write(const void* buffer, std::uint32_t count) {
    if (count == 0 || handle_ == kInvalidHandle) return 0;
    const auto* bytes = static_cast<const char*>(buffer);
    std::uint32_t done = 0;
    while (done < count) {
        const ssize_t put = ::write(handle_, bytes + done, count - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += std::uint32_t(put);
    }
    return done;
}

void chrFile::Abandon() {
    if (handle_ != kInvalidHandle) {
        ::close(handle_);
        handle_ = kInvalidHandle;
    }
    fullPath_.FreeBuffer();
}

bool chrFile::Flush() { return handle_ != kInvalidHandle && ::fsync(handle_) == 0; }

void chrFile::Close() {
    if (handle_ == kInvalidHandle) return;
    ::close(handle_);
    handle_ = kInvalidHandle;
    owns_ = 0;
    fullPath_.FreeBuffer();
}

bool chrFile::GetStatus(chrFileStatus& out) const {
    out = chrFileStatus();
    const std::size_t pathBytes = strnlen(fullPath_.GetText(), kMaxFullPathBytes);
    std::memcpy(out.fullPath, fullPath_.GetText(), pathBytes);
    if (handle_ == kInvalidHandle) return true;

    struct statx info;
    if (::statx(handle_, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) return false;
    if (info.stx_mask & STATX_BTIME) out.creationTime = Nanoseconds(info.stx_btime);
    out.lastAccessTime = Nanoseconds(info.stx_atime);
    out.lastWriteTime = Nanoseconds(info.stx_mtime);
    out.size = std::uint32_t(info.stx_size);
    if (pathBytes > 0) {
        std::uint8_t attributes = 0;
        if (S_ISDIR(info.stx_mode)) attributes |= chrFileAttributeDirectory;
        if (!(info.stx_mode & S_IWUSR)) attributes |= chrFileAttributeReadOnly;
        chrMString name;
        chrSplitNameAndExtension(out.fullPath, name);
        if (name.GetText()[0] == '.') attributes |= chrFileAttributeHidden;
        out.attributes = attributes ? attributes : std::uint8_t(chrFileAttributeNormal);
    }
    return true;
}

// ---- chrStdioFile

chrStdioFile::~chrStdioFile() {
    if (stream_ && owns_) chrStdioFile::Close();
}

std::uint32_t chrStdioFile::Tell(std::int32_t*) {
    return stream_ ? LowPart(std::ftell(stream_)) : kInvalidPosition;
}

bool chrStdioFile::Open(const char* name, std::uint32_t flags) {
    if (stream_) Close();
    stream_ = nullptr;
    if (!chrFile::Open(name, flags & ~std::uint32_t(chrFileText))) return false;

    // The stream modes of the flags; POSIX streams know no text mode, so the "t" is not passed on.
    const bool write = flags & chrFileWrite;
    char mode[4] = {};
    if (flags & chrFileCreate) {
        mode[0] = (flags & chrFileKeepExisting) ? 'a' : 'w';
    } else {
        mode[0] = write ? 'a' : 'r';
    }
    const bool readWrite = (flags & chrFileAccessMask) == chrFileReadWrite;
    if ((mode[0] == 'r' && readWrite) || (mode[0] != 'r' && !write)) mode[1] = '+';

    stream_ = ::fdopen(handle_, mode);
    if (!stream_) {
        chrFile::Abandon();
        owns_ = 0;
        return false;
    }
    text_ = !(flags & chrFileBinary);
    return true;
}

std::uint32_t chrStdioFile::Seek(std::int32_t offset, std::int32_t origin, std::int32_t) {
    if (!stream_ || std::fseek(stream_, offset, origin) != 0) return kInvalidPosition;
    return LowPart(std::ftell(stream_));
}

bool chrStdioFile::Truncate(std::uint32_t length) {
    if (Seek(std::int32_t(length), 0) == kInvalidPosition || std::fflush(stream_) != 0) return false;
    return ::ftruncate(::fileno(stream_), off_t(length)) == 0;
}

std::uint32_t chrStdioFile::GetSize() {
    const std::uint32_t position = Seek(0, 1);
    const std::uint32_t size = Seek(0, 2);
    Seek(std::int32_t(position), 0);
    return size;
}

std::uint32_t chrStdioFile::Read(void* buffer, std::uint32_t count) {
    if (count == 0 || !stream_) return 0;
    return std::uint32_t(std::fread(buffer, 1, count, stream_));
}

std::uint32_t chrStdioFile::Write(const void* buffer, std::uint32_t count) {
    if (!stream_) return 0;
    return std::uint32_t(std::fwrite(buffer, 1, count, stream_));
}

void chrStdioFile::Abandon() {
    if (!stream_) return chrFile::Abandon();
    if (owns_) std::fclose(stream_);
    stream_ = nullptr;
    handle_ = kInvalidHandle;
    owns_ = 0;
}

bool chrStdioFile::Flush() { return stream_ && std::fflush(stream_) == 0; }

void chrStdioFile::Close() {
    if (!stream_) return;
    std::fclose(stream_);
    stream_ = nullptr;
    handle_ = kInvalidHandle;
    owns_ = 0;
}

int chrStdioFile::PutText(const char* text) { return stream_ && text ? std::fputs(text, stream_) : EOF; }

bool chrStdioFile::ReadLine(chrMString& out) {
    static constexpr std::int32_t kPiece = 128;
    out.FreeBuffer();
    if (!stream_) return false;
    char* buffer = out.EnsureCapacity(kPiece);
    buffer[0] = '\0';
    std::int32_t length = 0;
    bool delivered = false;
    for (;;) {
        const std::int32_t room = out.GetCapacity() - length;
        if (!std::fgets(buffer + length, room + 1, stream_)) break;
        delivered = true;
        const auto piece = std::int32_t(std::strlen(buffer + length));
        length += piece;
        if (piece < room || buffer[length - 1] == '\n') break;
        buffer = out.EnsureCapacity(out.GetCapacity() + kPiece);
    }
    if (length > 0 && buffer[length - 1] == '\n') {
        buffer[--length] = '\0';
        if (text_ && length > 0 && buffer[length - 1] == '\r') buffer[--length] = '\0';
    }
    // True whenever this call read something, also when the stream ended right after a full piece.
    return delivered;
}

char* chrStdioFile::ReadText(char* buffer, int size) {
    return stream_ ? std::fgets(buffer, size, stream_) : nullptr;
}

}  // namespace devUZI
