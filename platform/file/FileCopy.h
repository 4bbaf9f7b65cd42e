#pragma once
// A file made anew beside its place and then renamed into it, so that its place holds either the old
// file or the whole new one, never a part. Failures leave errno set.
#include "platform/file/ReadBeneath.h"

namespace platform::file {

// A new regular file at path, open for writing, made only when nothing of that name exists (a link of
// that name is not followed); mode 0666 less the umask. Empty otherwise, errno EEXIST when the name is
// taken.
Descriptor CreateExclusive(const char* path);

// Every byte of from, read from its current position to its end, written to to, which then takes from's
// permission bits and is flushed to the disk.
bool CopyBytes(const Descriptor& from, const Descriptor& to);

// Puts the file at from in the place of to in one step, replacing what was there; both lie on one file
// system.
bool Rename(const char* from, const char* to);

// Removes the file (not a folder) at path.
bool RemoveFile(const char* path);

}  // namespace platform::file
