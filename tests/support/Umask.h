#pragma once
// The mask of the bits that new files are made without, set for a scope.
#include <sys/stat.h>

namespace testsupport {

// For the object's life the process makes its new files less the bits of mask (its umask); the mask
// before comes back afterwards, whatever way the test leaves.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : before_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(before_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    const mode_t before_;
};

}  // namespace testsupport
