#pragma once

#include "platform/file/ReadBeneath.h"

namespace testsupport {

// For the object's life the walk below a folder goes name by name, as on a system whose kernel lacks
// openat2 (with false: the kernel's call, as normally); afterwards the kernel's call is tried again.
class WalkByNames {
  public:
    explicit WalkByNames(bool byNames = true) { platform::file::PretendOpenat2MissingForTests(byNames); }
    ~WalkByNames() { platform::file::PretendOpenat2MissingForTests(false); }
    WalkByNames(const WalkByNames&) = delete;
    WalkByNames& operator=(const WalkByNames&) = delete;
};

// Both walks, for a loop over them.
inline constexpr bool kBothWalks[] = {false, true};

}  // namespace testsupport
