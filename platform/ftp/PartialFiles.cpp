#include "platform/ftp/PartialFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform::ftp {

namespace {

constexpr std::string_view kPartialMark = ".part";

bool IsPartialName(std::string_view name) {
    const std::size_t mark = name.rfind(kPartialMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view number = name.substr(mark + kPartialMark.size());
    return !number.empty() && number.size() <= 2 && std::all_of(number.begin(), number.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

}  // namespace

std::string PartialName(const std::string& final, int attempt) {
    return final + std::string(kPartialMark) + std::to_string(attempt);
}

void RemovePartialFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> partial;
    for (fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && entry != end; entry.increment(error)) {
        if (!entry->is_directory(error) && IsPartialName(entry->path().filename().string()))
            partial.push_back(entry->path());
    }
    for (const fs::path& path : partial) fs::remove(path, error);
}

}  // namespace platform::ftp
