/*
 * Creates, replaces, copies and removes files by name relative to an open folder. A
 * FileReplacement opens a temporary file beside the target, takes the content through Write, and
 * puts it in place with Commit; if destroyed uncommitted, it deletes the temporary. Failures show
 * as false or an empty Descriptor.
 */
#include "platform/file/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/file/SharedFile.h"

namespace platform::file {
namespace {

// Names beside the file tried before the write gives up: only files left by runs that were killed in
// mid-write hold them.
constexpr int kTemporaryNames = 100;

bool IsOneName(const std::string& name) { return !name.empty() && name.find('/') == std::string::npos; }

// The folder of one name below folder, never through a link and never out of it.
Descriptor OpenOneFolder(const Descriptor& folder, const std::string& name) {
    // O_PATH is enough for a descriptor that only serves as the base of further calls, and does
    // not need read permission on the folder.
    return OpenUnder(folder, name, O_PATH | O_DIRECTORY, LinksBeneath::kRefused);
}

}  // namespace

Descriptor OpenFolderBeneath(const Descriptor& folder, std::string_view relative, bool create) {
    // Starts from a descriptor of its own, so the caller's stays open and an empty path yields the
    // folder itself.
    Descriptor current = OpenOneFolder(folder, ".");
    for (std::size_t start = 0; current && start < relative.size();) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string name(relative.substr(start, end - start));
        start = end + 1;
        // Doubled or trailing slashes give empty names: "a//b/" opens a, then b.
        if (name.empty()) continue;
        // A name taken by anything, a link among them, is left as it is and then opened or refused.
        if (create && ::mkdirat(current.Get(), name.c_str(), 0777) != 0 && errno != EEXIST) return {};
        current = OpenOneFolder(current, name);
    }
    return current;
}

FileReplacement::FileReplacement(const Descriptor& folder, std::string name, unsigned mode)
    : folder_(folder.Get()), name_(std::move(name)) {
    if (!IsOneName(name_)) {
        errno = EINVAL;
        return;
    }
    for (int attempt = 0; !file_ && attempt < kTemporaryNames; ++attempt) {
        temporary_ = name_ + ".new" + std::to_string(attempt);
        // O_EXCL refuses a name already in use, so the loop goes from ".new0" to ".new1" and so
        // on; any other error stops it at once.
        file_ = Descriptor(::openat(folder_, temporary_.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode));
        if (!file_ && errno != EEXIST) return;
    }
}

FileReplacement::~FileReplacement() {
    if (file_ && !committed_) {
        // The clean-up may change errno, so the caller's reason for the failure is kept across it.
        const int error = errno;
        ::unlinkat(folder_, temporary_.c_str(), 0);
        errno = error;
    }
}

// On false, part of the bytes may already be written; Commit does not know this, so the caller
// must not call it then.
bool FileReplacement::Write(std::span<const std::uint8_t> bytes) {
    if (!file_) return false;
    // WriteFully takes at most 4 GiB at a time.
    for (std::span<const std::uint8_t> rest = bytes; !rest.empty();) {
        // 5 GiB goes out as 4294967295 bytes and then 1073741825.
        const auto part = static_cast<std::uint32_t>(std::min<std::size_t>(rest.size(), UINT32_MAX));
        if (WriteFully(file_.Get(), rest.data(), part) != part) return false;
        rest = rest.subspan(part);
    }
    return true;
}

bool FileReplacement::Commit() {
    // The data is flushed before the rename, so the final name does not come to stand for content
    // that is not yet on disk.
    committed_ = file_ && ::fsync(file_.Get()) == 0 &&
                 ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) == 0;
    return committed_;
}

Descriptor CreateExclusiveIn(int folder, const std::string& name) {
    Descriptor file(::openat(folder, name.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
    struct stat info;
    // O_EXCL reports EEXIST for a link too; changing it to ELOOP lets the caller tell a link from
    // an existing file.
    if (!file && errno == EEXIST && ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(info.st_mode))
        errno = ELOOP;
    return file;
}

bool RenameIn(int folder, const std::string& from, const std::string& to) {
    return ::renameat(folder, from.c_str(), folder, to.c_str()) == 0;
}

bool CopyBytes(const Descriptor& from, const Descriptor& to) {
    std::uint8_t bytes[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from.Get(), bytes, sizeof bytes);
        // An interrupted read has taken nothing and is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        if (WriteFully(to.Get(), bytes, static_cast<std::uint32_t>(got)) != static_cast<std::uint32_t>(got))
            return false;
    }
    return true;
}

bool GiveInstalledMode(const Descriptor& folder, const std::string& name, const Descriptor& from,
                       const Descriptor& made) {
    struct stat info;
    // An existing regular file passes on its permission bits; the mask 0777 drops set-user-id and
    // the like.
    if (::fstatat(folder.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
        return ::fchmod(made.Get(), info.st_mode & 0777) == 0;
    if (::fstat(made.Get(), &info) != 0) return false;
    std::uint8_t head[4] = {};
    // pread leaves the read position alone, so this can run before or after CopyBytes on the same
    // source.
    const ssize_t got = ::pread(from.Get(), head, sizeof head, 0);
    const bool program =
        (got == 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') ||
        (got >= 2 && head[0] == '#' && head[1] == '!');
    // Execute bits survive only for an ELF file or a "#!" script: 0755 stays 0755 for those and
    // becomes 0644 otherwise.
    return ::fchmod(made.Get(), info.st_mode & (program ? 0777 : 0666)) == 0;
}

bool RemoveFileIn(int folder, const std::string& name) {
    if (!IsOneName(name)) {
        errno = EINVAL;
        return false;
    }
    // With flags 0 a link is removed itself, not its target, and a folder is refused.
    return ::unlinkat(folder, name.c_str(), 0) == 0;
}

}  // namespace platform::file
