#pragma once
// The start program: one instance per edition, the updater library loaded from the program's own folder,
// and the operation the command line asks for; after a self-update the new library is put in place of
// the old one and run again.
#include <cstdint>
#include <string>

#include "updater_dll/EditionTable.h"

namespace updater {

struct StartContext {
    // The folder the program's file lies in, and the temporary folder a new library is downloaded to
    // (empty: unknown, and the program does not start).
    std::string programFolder;
    std::string temporaryFolder;
    // The arguments after the program's path, joined by blanks; the switches "/df" and "/version" are
    // looked for anywhere in them (never in the path, whose folders are separated by "/" here).
    std::string arguments;
    // Where the instance locks lie; empty: the user's runtime folder.
    std::string lockDirectory;
    // Handed to RunUpdater.
    void* instance = nullptr;
};

// The whole program: 0 or -1 as its exit code.
std::int32_t RunStartProgram(const UpdaterEdition& edition, const StartContext& context);

// Composed paths longer than this are not opened.
inline constexpr std::size_t kLongestPath = 4095;

}  // namespace updater
