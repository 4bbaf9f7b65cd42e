#pragma once

#include "chrCommon/chrMString.h"

namespace devUZI {

// The absolute, normalised form of a name (joined to the working folder; nothing is resolved on disk).
// False when none can be made; out then holds the name itself.
bool chrGetFullPathName(chrMString& out, const char* name);

// Path splitting accepts "/" and "\" as folder separators; each part is cut to 255 bytes.
// The base name: no folder, no extension.
void chrSplitBaseName(const char* path, chrMString& out);
// The base name, "." and the extension (just the base name when there is no extension).
void chrSplitNameAndExtension(const char* path, chrMString& out);

// Splits a path into its folder (with its trailing separator) and base name and extension (without the
// dot). There are no drive letters here.
struct chrPathParts {
    chrMString folder;
    chrMString baseName;
    chrMString extension;
};
chrPathParts chrSplitPath(const char* path);

// The program file's own path. Read from the system (/proc/self/exe) unless one was set: the library
// log lives beside this path, so a host (or a test) that wants it elsewhere sets another path first.
chrMString chrGetProgramPath();
// An empty or null path goes back to the system's answer.
void chrSetProgramPath(const char* path);

}  // namespace devUZI
