#pragma once
// The names under which a get writes a file until it is whole ("<name>.part<n>"), and the removal of
// those that a run killed in mid-transfer left behind.
#include <string>

namespace platform::ftp {

// The temporary name of a file being fetched, for the nth try to create one.
std::string PartialName(const std::string& final, int attempt);

// Removes every file of the folder's tree whose name is a temporary name of a get; symbolic links are
// removed as names, never followed. A missing folder has none.
void RemovePartialFiles(const std::string& folder);

}  // namespace platform::ftp
