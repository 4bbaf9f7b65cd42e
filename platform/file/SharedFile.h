#pragma once
// Files on descriptors, with the sharing rules of the system's file wrappers. Failures leave errno set.
#include <cstdint>
#include <cstdio>

namespace platform::file {

enum class Access { Read, Write, ReadWrite };

struct OpenRequest {
    Access access = Access::Read;
    // Whether others may read the file meanwhile.
    bool othersMayRead = false;
    bool create = false;
    // With create: keep what the file holds; without it the file is cut to nothing.
    bool keepExisting = false;
    bool inheritable = true;
};

// Sharing is kept with advisory locks (flock, per open file description, never waiting): an open that
// lets nobody else in, or that may write, holds the file exclusively; a read that lets others read holds
// it shared. When the lock cannot be had the open fails, and a file that is created anew is cut only
// after its lock is held, so a failed open never damages a file someone else holds. A folder is no file.
// The descriptor, or -1.
int OpenShared(const char* path, const OpenRequest& request);
void Close(int fd);

// Times are nanoseconds since 1970-01-01 UTC; 0 when unknown.
struct Status {
    std::int64_t creationTime = 0;
    std::int64_t lastAccessTime = 0;
    std::int64_t lastWriteTime = 0;
    std::uint64_t size = 0;
    bool directory = false;
    bool readOnly = false;
};
bool GetStatus(int fd, Status& out);

// origin 0 start, 1 current position, 2 end; the new position or -1.
std::int64_t Seek(int fd, std::int64_t distance, int origin);
bool Truncate(int fd, std::uint64_t length);
// As many bytes as the file gives or takes, up to count.
std::uint32_t ReadFully(int fd, void* buffer, std::uint32_t count);
std::uint32_t WriteFully(int fd, const void* buffer, std::uint32_t count);
bool Sync(int fd);

// A stream over the descriptor, which it then owns; null when it cannot be made.
std::FILE* OpenStream(int fd, const char* mode);
bool TruncateStream(std::FILE* stream, std::uint64_t length);

}  // namespace platform::file
