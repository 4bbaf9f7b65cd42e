#pragma once

#include <string>
#include <string_view>

namespace platform {

// A named, per-user marker that tells whether another process of the same user holds the same name:
// the stand-in for a named single-instance mutex. The marker is a lock file (mode 0600) in the user's
// runtime directory, held with an advisory lock for the life of the object; the lock goes away with the
// process, so a crashed client never blocks the next start.
class InstanceLock {
  public:
    // Takes the name's lock. AlreadyExists() answers true when another holder had it first; the object
    // is then valid but holds nothing. Valid() is false when no lock file could be made at all.
    explicit InstanceLock(std::u16string_view name);
    // Same, with the runtime directory given (tests point it at a private folder).
    InstanceLock(std::u16string_view name, const std::string& directory);
    ~InstanceLock();

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool Valid() const { return fd_ >= 0 || alreadyExists_; }
    bool AlreadyExists() const { return alreadyExists_; }
    const std::string& Path() const { return path_; }

    // The folder that holds the lock files: $XDG_RUNTIME_DIR when it is a private folder of this user,
    // else a private folder of this user under the temporary directory (created 0700). Empty on failure.
    static std::string RuntimeDirectory();
    // The lock file name for an instance name: characters outside [A-Za-z0-9_-] become '_'.
    static std::string FileNameFor(std::u16string_view name);

  private:
    void Acquire(std::u16string_view name, const std::string& directory);

    int fd_ = -1;
    bool alreadyExists_ = false;
    std::string path_;
};

}  // namespace platform
