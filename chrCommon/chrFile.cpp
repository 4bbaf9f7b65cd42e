#include "chrCommon/chrFile.h"

#include <cerrno>
#include <cstring>

#include "chrCommon/chrPath.h"
#include "platform/file/SharedFile.h"

namespace devUZI {
namespace {

constexpr std::size_t kMaxFullPathBytes = 259;

platform::file::OpenRequest Request(std::uint32_t flags) {
    platform::file::OpenRequest request;
    switch (flags & chrFileAccessMask) {
        case chrFileWrite:
            request.access = platform::file::Access::Write;
            break;
        case chrFileReadWrite:
            request.access = platform::file::Access::ReadWrite;
            break;
        default:
            break;  // read, or no access: a descriptor needs some access mode
    }
    const std::uint32_t share = flags & chrFileShareMask;
    request.othersMayRead = share == chrFileShareRead || share == chrFileShareReadWrite;
    request.create = flags & chrFileCreate;
    request.keepExisting = flags & chrFileKeepExisting;
    request.inheritable = !(flags & chrFileNoInherit);
    return request;
}

std::uint32_t LowPart(std::int64_t position) {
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
    const std::int64_t position = platform::file::Seek(handle_, 0, 1);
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
    platform::file::Close(handle_);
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

    const int fd = platform::file::OpenShared(name, Request(flags));
    if (fd < 0) return false;
    handle_ = fd;
    owns_ = 1;
    return true;
}

std::uint32_t chrFile::Seek(std::int32_t offset, std::int32_t origin, std::int32_t high) {
    const std::int64_t distance =
        std::int64_t((std::uint64_t(std::uint32_t(high)) << 32) | std::uint32_t(offset));
    return LowPart(platform::file::Seek(handle_, distance, origin));
}

bool chrFile::Truncate(std::uint32_t length) {
    if (Seek(std::int32_t(length), 0) == kInvalidPosition) return false;
    return platform::file::Truncate(handle_, length);
}

std::uint32_t chrFile::GetSize() {
    const std::uint32_t position = Seek(0, 1);
    const std::uint32_t size = Seek(0, 2);
    Seek(std::int32_t(position), 0);
    return size;
}

std::uint32_t chrFile::Read(void* buffer, std::uint32_t count) {
    if (count == 0 || handle_ == kInvalidHandle) return 0;
    return platform::file::ReadFully(handle_, buffer, count);
}

std::uint32_t chrFile::Write(const void* buffer, std::uint32_t count) {
    if (count == 0 || handle_ == kInvalidHandle) return 0;
    return platform::file::WriteFully(handle_, buffer, count);
}

void chrFile::Abandon() {
    platform::file::Close(handle_);
    handle_ = kInvalidHandle;
    fullPath_.FreeBuffer();
}

bool chrFile::Flush() { return handle_ != kInvalidHandle && platform::file::Sync(handle_); }

void chrFile::Close() {
    if (handle_ == kInvalidHandle) return;
    platform::file::Close(handle_);
    handle_ = kInvalidHandle;
    owns_ = 0;
    fullPath_.FreeBuffer();
}

bool chrFile::GetStatus(chrFileStatus& out) const {
    out = chrFileStatus();
    const std::size_t pathBytes = strnlen(fullPath_.GetText(), kMaxFullPathBytes);
    std::memcpy(out.fullPath, fullPath_.GetText(), pathBytes);
    if (handle_ == kInvalidHandle) return true;

    platform::file::Status info;
    if (!platform::file::GetStatus(handle_, info)) return false;
    out.creationTime = info.creationTime;
    out.lastAccessTime = info.lastAccessTime;
    out.lastWriteTime = info.lastWriteTime;
    out.size = std::uint32_t(info.size);
    if (pathBytes > 0) {
        std::uint8_t attributes = 0;
        if (info.directory) attributes |= chrFileAttributeDirectory;
        if (info.readOnly) attributes |= chrFileAttributeReadOnly;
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

    stream_ = platform::file::OpenStream(handle_, mode);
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
    if (Seek(std::int32_t(length), 0) == kInvalidPosition) return false;
    return platform::file::TruncateStream(stream_, length);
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
