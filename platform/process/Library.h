#pragma once
// Shared libraries loaded by path at run time, and the entries they export.
#include <string>

namespace platform::process {

// Loads the library at the path (never searched for elsewhere), its symbols bound at once and kept to
// itself; null when it cannot be loaded.
void* LoadLibraryAt(const std::string& path);
// The exported symbol of that name, or null.
void* FindLibraryEntry(void* library, const char* name);
// Releases a library that LoadLibraryAt answered; false when the release fails.
bool ReleaseLibrary(void* library);

}  // namespace platform::process
