#include "platform/file/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform::file {

Descriptor CreateExclusive(const char* path) {
    return Descriptor(::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
}

bool CopyBytes(const Descriptor& from, const Descriptor& to) {
    char bytes[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from.Get(), bytes, sizeof bytes);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to.Get(), bytes + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
    }
    struct stat info;
    return ::fstat(from.Get(), &info) == 0 && ::fchmod(to.Get(), info.st_mode & 0777) == 0 &&
           ::fsync(to.Get()) == 0;
}

bool Rename(const char* from, const char* to) { return std::rename(from, to) == 0; }

bool RemoveFile(const char* path) { return ::unlink(path) == 0; }

}  // namespace platform::file
