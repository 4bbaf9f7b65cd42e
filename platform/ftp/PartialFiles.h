#pragma once
// The names under which a get writes a file until it is whole ("<name>.part<n>"), and the removal of
// those that a run killed in mid-transfer left behind.
#include <string>

#include "platform/file/ReadBeneath.h"

namespace platform::ftp {

// The temporary name of a file being fetched, for the nth try to create one.
std::string PartialName(const std::string& final, int attempt);

// Removes every file of the open folder's tree whose name is a temporary name of a get. The tree is
// walked from the folder name by name, each folder opened below the one before it; a link, whatever its
// name, is passed over: neither followed nor removed.
void RemovePartialFiles(const file::Descriptor& folder);

}  // namespace platform::ftp
