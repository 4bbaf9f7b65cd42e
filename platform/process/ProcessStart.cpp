#include "platform/process/ProcessStart.h"

#include <link.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

extern char** environ;

namespace platform::process {

namespace {

std::atomic<Starter*> installed{nullptr};

// Runs the script with the arguments through /bin/sh as "$1", "$2", ... (never as shell text) and waits for
// the shell, which puts the real start in the background; its exit code, or -1 when it could not run.
int RunShell(const char* script, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(script),
                            const_cast<char*>("sh")};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t shell = 0;
    if (posix_spawn(&shell, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    while (waitpid(shell, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool SystemStartProgram(const std::string& path) {
    if (path.empty() || ::access(path.c_str(), X_OK) != 0) return false;
    return RunShell("\"$1\" </dev/null >/dev/null 2>&1 &", {path}) == 0;
}

bool SystemStartInNewProcessGroup(const std::string& path) {
    if (path.empty() || ::access(path.c_str(), X_OK) != 0) return false;
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return false;
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> argv{const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    const bool started = posix_spawn(&child, path.c_str(), nullptr, &attributes, argv.data(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
    return started;
}

bool SystemOpenAddress(const std::string& address) {
    return RunShell(
               "command -v xdg-open >/dev/null 2>&1 || exit 127; xdg-open \"$1\" </dev/null >/dev/null 2>&1 "
               "&",
               {address}) == 0;
}

}  // namespace

bool StartProgram(const std::string& path) {
    if (Starter* starter = installed.load()) return starter->StartProgram(path);
    return SystemStartProgram(path);
}

bool StartInNewProcessGroup(const std::string& path) {
    if (Starter* starter = installed.load()) return starter->StartInNewProcessGroup(path);
    return SystemStartInNewProcessGroup(path);
}

bool OpenAddress(const std::string& address) {
    if (Starter* starter = installed.load()) return starter->OpenAddress(address);
    return SystemOpenAddress(address);
}

std::string ModuleFolderOf(const void* address) {
    struct Search {
        std::uintptr_t address;
        std::optional<std::string> file;
    } search{reinterpret_cast<std::uintptr_t>(address), std::nullopt};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& wanted = *static_cast<Search*>(data);
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
                if (segment.p_type != PT_LOAD || wanted.address < start ||
                    wanted.address - start >= segment.p_memsz)
                    continue;
                // The program itself is listed without a name.
                wanted.file = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : "/proc/self/exe";
                return 1;
            }
            return 0;
        },
        &search);
    if (!search.file) return {};
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(*search.file, error);
    if (error) return {};
    return file.parent_path().string() + "/";
}

void SetStarter(Starter* starter) { installed = starter; }

}  // namespace platform::process
