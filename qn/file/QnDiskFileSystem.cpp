#include "qn/file/QnDiskFileSystem.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/file/FileCopy.h"

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& name) {
    std::error_code error;
    if (fs::exists(folder / name, error)) return folder / name;
    std::vector<std::string> matches;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string candidate = entry.path().filename().string();
        if (QnSameNameIgnoringCase(candidate, name)) matches.push_back(candidate);
    }
    if (matches.empty()) return std::nullopt;
    return folder / *std::min_element(matches.begin(), matches.end());
}

// Whether the path, its symbolic links followed, still lies under the root (or is the root); the root is
// given with its own links already followed.
bool StaysUnder(const fs::path& realRoot, const fs::path& path) {
    if (realRoot.empty()) return false;
    std::error_code error;
    const fs::path real = fs::weakly_canonical(path, error);
    if (error) return false;
    const fs::path relative = real.lexically_relative(realRoot);
    return !relative.empty() && *relative.begin() != "..";
}

fs::path RealPath(const fs::path& path) {
    std::error_code error;
    fs::path real = fs::weakly_canonical(path, error);
    return error ? fs::path() : real;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty()) joined += '/';
        joined += part;
    }
    return joined;
}

}  // namespace

QnDiskFileSystem::QnDiskFileSystem(fs::path root)
    : root_(std::move(root)),
      realRoot_(RealPath(root_)),
      rootFolder_(platform::file::OpenFolder(root_.c_str())) {}

std::optional<fs::path> QnDiskFileSystem::Locate(std::string_view path) const {
    const auto parts = QnSplitResourcePath(path);
    if (!parts) return std::nullopt;
    fs::path at = root_;
    for (const std::string& part : *parts) at /= part;
    std::error_code error;
    // Names given as they are on disk need one look, not one per folder.
    if (fs::exists(at, error)) return StaysUnder(realRoot_, at) ? std::optional(at) : std::nullopt;
    at = root_;
    for (std::size_t i = 0; i < parts->size(); ++i) {
        const bool last = i + 1 == parts->size();
        auto found = FindEntry(at, (*parts)[i]);
        if (!found && !last) return std::nullopt;
        at = found ? *found : at / (*parts)[i];
    }
    // A symbolic link on the way may point anywhere: what it reaches must still be under the root.
    if (!StaysUnder(realRoot_, at)) return std::nullopt;
    return at;
}

std::optional<std::vector<uint8_t>> QnDiskFileSystem::ReadFile(std::string_view path) {
    const auto parts = QnSplitResourcePath(path);
    if (!parts) return std::nullopt;
    // A path named as it is on disk, and reached without a link out of the root, opens in one step. Any
    // other (another case, a link that leaves and comes back) is looked for part by part, then checked.
    platform::file::Descriptor file = platform::file::OpenBeneath(rootFolder_, Joined(*parts).c_str());
    if (!file) {
        const auto located = Locate(path);
        if (!located) return std::nullopt;
        file = platform::file::OpenRegularFile(located->c_str());
        if (!file) return std::nullopt;
    }
    // The room past the end lets a caller append a terminator without copying the file again.
    constexpr std::size_t kRoomPastTheEnd = 16;
    return platform::file::ReadToEnd(file, kRoomPastTheEnd);
}

uint32_t QnDiskFileSystem::Attributes(std::string_view path) {
    const auto located = Locate(path);
    std::error_code error;
    if (!located || !fs::exists(*located, error)) return kQnFileAttributeMissing;
    return fs::is_directory(*located, error) ? kQnFileAttributeDirectory : kQnFileAttributeNormal;
}

bool QnDiskFileSystem::CanWrite(std::string_view path) {
    const auto located = Locate(path);
    std::error_code error;
    return located && fs::is_directory(located->parent_path(), error) && !fs::is_directory(*located, error);
}

// The new bytes go to a file of a new name beside the target, made only where nothing stood (never
// through a link laid at that name), and take the target's place when they are all on the disk.
bool QnDiskFileSystem::ReplaceFile(std::string_view path, std::span<const uint8_t> bytes) {
    if (!CanWrite(path)) return false;
    const fs::path target = *Locate(path);
    const fs::path folder = target.parent_path();
    const platform::file::Descriptor opened =
        platform::file::OpenFolder(folder.empty() ? "." : folder.c_str());
    if (!opened) return false;
    platform::file::FileReplacement file(opened, target.filename().string());
    return file && file.Write(bytes) && file.Commit();
}

bool QnDiskFileSystem::WriteAt(std::string_view path, uint64_t offset, std::span<const uint8_t> bytes) {
    if (!CanWrite(path)) return false;
    const fs::path target = *Locate(path);
    std::error_code error;
    const char* mode = fs::exists(target, error) ? "r+b" : "w+b";
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(target.c_str(), mode));
    if (!file) return false;
    if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return false;
    return std::fflush(file.get()) == 0;
}

bool QnDiskFileSystem::CreateFolder(std::string_view path) {
    const auto located = Locate(path);
    std::error_code error;
    if (!located) return false;
    if (fs::is_directory(*located, error)) return true;
    return fs::create_directory(*located, error);
}
