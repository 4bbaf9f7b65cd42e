#include "platform/process/ProgramFacts.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform::process {

namespace {

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The program's argument vector as the kernel keeps it: each element ended by a zero byte, the last
// zero taken off.
std::string ProgramPathAndArguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

}  // namespace

std::string CommandLineText() {
    std::string text = ProgramPathAndArguments();
    for (char& c : text)
        if (c == '\0') c = ' ';
    return text;
}

std::string ArgumentsText() {
    const std::string text = CommandLineText();
    const std::size_t pathEnd = ProgramPathAndArguments().find('\0');
    return pathEnd == std::string::npos ? std::string() : text.substr(pathEnd + 1);
}

std::string ProgramFolder() {
    std::error_code ec;
    const auto program = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::string() : WithSlash(program.parent_path().string());
}

std::string CurrentFolder() {
    std::error_code ec;
    const auto folder = std::filesystem::current_path(ec);
    return ec ? std::string() : WithSlash(folder.string());
}

bool SetCurrentFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    return !ec;
}

std::string TemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return LongFolderName(tmp && *tmp ? tmp : "/tmp");
}

std::string LongFolderName(const std::string& folder) {
    std::error_code ec;
    const auto full = std::filesystem::canonical(folder, ec);
    if (ec || !std::filesystem::is_directory(full, ec)) return {};
    return WithSlash(full.string());
}

std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(::getpid()); }

}  // namespace platform::process
