#include "platform/ftp/PartialFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "platform/file/FileCopy.h"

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

void RemovePartialFiles(const file::Descriptor& folder) {
    // The names are read first and the folder changed afterwards, so the listing sees a folder at rest.
    file::Descriptor opened(::openat(folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened) return;
    // The listing takes the descriptor only when it is made.
    DIR* listing = ::fdopendir(opened.Get());
    if (listing == nullptr) return;
    opened.Release();
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(listing);
    for (const std::string& name : names) {
        struct stat info;
        if (::fstatat(folder.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            // A folder swapped for a link since the look is refused here.
            if (const file::Descriptor inner = file::OpenFolderBeneath(folder, name, false))
                RemovePartialFiles(inner);
        } else if (S_ISREG(info.st_mode) && IsPartialName(name)) {
            file::RemoveFileIn(folder.Get(), name);
        }
    }
}

}  // namespace platform::ftp
