#pragma once
// Starting other programs: a program by its path, an address with the desktop's opener, and the folder of
// the module (program or library) that holds a piece of code.
#include <string>

namespace platform::process {

// Starts the program at the path, without arguments, detached from this process (it outlives it and is
// never waited for). False when the path names no file this user may run or the start fails.
bool StartProgram(const std::string& path);
// Starts the program at the path, without arguments, in a process group of its own (it outlives this
// process, which does not wait for it). False when the path names no file this user may run or the start
// fails.
bool StartInNewProcessGroup(const std::string& path);
// Opens the address (a web page) with the desktop's opener, "xdg-open". False when there is no opener or
// it cannot be started. The address is handed over as one argument, never read by a shell.
bool OpenAddress(const std::string& address);

// The folder, absolute and with a trailing "/", of the loaded file (program or shared library) that holds
// the address, with links resolved; empty when none does.
std::string ModuleFolderOf(const void* address);

// Replaces the two starts for the whole process (a test records them); null restores the system's.
class Starter {
  public:
    virtual ~Starter() = default;
    virtual bool StartProgram(const std::string& path) = 0;
    virtual bool OpenAddress(const std::string& address) = 0;
    virtual bool StartInNewProcessGroup(const std::string& path) { return StartProgram(path); }
};
void SetStarter(Starter* starter);

}  // namespace platform::process
