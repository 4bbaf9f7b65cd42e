#pragma once
// What a program knows of its own start: its command line as one text, its folder, the current and the
// temporary folder, and which process it is.
#include <cstdint>
#include <string>

namespace platform::process {

// The program path and its arguments joined by blanks, as the system handed them over.
std::string CommandLineText();
// The arguments alone, after the program path, joined by blanks.
std::string ArgumentsText();
// The folder of the running program's file, absolute, links resolved, with a trailing "/"; empty when
// it cannot be told.
std::string ProgramFolder();
// The current folder with a trailing "/"; empty when it cannot be told.
std::string CurrentFolder();
bool SetCurrentFolder(const std::string& folder);
// $TMPDIR when it is set, else "/tmp", in its long form (links resolved) with a trailing "/"; empty when
// that folder does not exist.
std::string TemporaryFolder();
// The folder in its long form (absolute, links resolved) with a trailing "/"; empty when it does not exist.
std::string LongFolderName(const std::string& folder);

// The process's id; a child forked from the process has an id of its own.
std::uint32_t CurrentProcessId();

}  // namespace platform::process
