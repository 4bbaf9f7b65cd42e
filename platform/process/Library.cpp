#include "platform/process/Library.h"

#include <dlfcn.h>

namespace platform::process {

void* LoadLibraryAt(const std::string& path) {
    // A name without a slash would be searched for along the library path.
    if (path.find('/') == std::string::npos) return nullptr;
    return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindLibraryEntry(void* library, const char* name) { return library ? ::dlsym(library, name) : nullptr; }

bool ReleaseLibrary(void* library) { return library && ::dlclose(library) == 0; }

}  // namespace platform::process
