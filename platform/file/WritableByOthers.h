#pragma once
// Whether a file's contents can come from someone other than the current user.

namespace platform::file {

// True when the file belongs to another user (not the administrator), or when its group or all users may
// write it; false when it is the user's own or the administrator's and only theirs to write, or when it
// cannot be examined.
bool IsWritableByOthers(const char* path);

}  // namespace platform::file
