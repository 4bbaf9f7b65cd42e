#include "patch_lib/commonUtilFunc.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "patch_lib/DiskPath.h"
#include "patch_lib/WildcardMatch.h"
#include "platform/file/FileCopy.h"
#include "platform/file/SharedFile.h"
#include "platform/text/Cp932.h"
#include "platform/text/Utf8.h"

namespace {

namespace fs = std::filesystem;

// A folder's entry as the walks see it: its name, whether it is a folder (links followed) and whether it
// is a link.
struct Entry {
    std::u16string name;
    bool folder = false;
    bool link = false;
};

// The entries of a folder, ordered by folded name; names that are no UTF-8 or hold a backslash cannot be
// written in a list path and are left out. No value when the folder cannot be searched.
std::optional<std::vector<Entry>> ListFolder(const std::string& disk) {
    std::error_code error;
    fs::directory_iterator it(disk, error);
    if (error) return std::nullopt;
    std::vector<Entry> entries;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) return std::nullopt;
        const std::string name = it->path().filename().string();
        Entry entry{platform::Utf8ToUtf16(name)};
        if (platform::Utf16ToUtf8(entry.name) != name || entry.name.find(u'\\') != std::u16string::npos)
            continue;
        std::error_code ignored;
        entry.link = it->is_symlink(ignored);
        entry.folder = it->is_directory(ignored);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const auto folded = [](char16_t x, char16_t y) { return FoldPathUnit(x) < FoldPathUnit(y); };
        if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                         folded)) {
            return true;
        }
        if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(),
                                         folded)) {
            return false;
        }
        return a.name < b.name;
    });
    return entries;
}

std::u16string WithBackslash(std::u16string_view folder) {
    std::u16string d(folder);
    if (d.empty() || d.back() != u'\\') d += u'\\';
    return d;
}

void AppendFiles(const std::u16string& folder, const std::string& disk, const std::vector<Entry>& entries,
                 std::vector<std::u16string>& paths) {
    for (const Entry& entry : entries) {
        if (!entry.folder) {
            paths.push_back(folder + entry.name);
        } else if (!entry.link) {
            const std::string below = disk + platform::Utf16ToUtf8(entry.name) + "/";
            if (const auto inner = ListFolder(below))
                AppendFiles(folder + entry.name + u"\\", below, *inner, paths);
        }
    }
}

bool IsFolder(const std::string& disk) {
    std::error_code ignored;
    return fs::is_directory(disk, ignored);
}

// The folder's tree without its empty folders; false when the folder stays.
bool DeleteEmptyFolders(const std::string& disk) {
    const auto entries = ListFolder(disk);
    if (!entries) return false;
    bool removable = true;
    for (const Entry& entry : *entries) {
        // A file, or a link of any kind, keeps the folder; a link is never followed.
        if (!entry.folder || entry.link ||
            !DeleteEmptyFolders(disk + platform::Utf16ToUtf8(entry.name) + "/")) {
            removable = false;
        }
    }
    std::error_code error;
    return removable && fs::remove(disk, error) && !error;
}

}  // namespace

bool WriteWholeFile(const serialObject& object, std::u16string_view path) {
    serialbuffer buffer;
    if (!object.SerializeToBuffer(buffer)) return false;
    const int fd = platform::file::OpenShared(
        DiskPath(path).c_str(),
        {.access = platform::file::Access::Write, .create = true, .inheritable = false});
    if (fd < 0) return false;
    const auto size = static_cast<std::uint32_t>(buffer.Size());
    const bool written = platform::file::WriteFully(fd, buffer.Data(), size) == size;
    platform::file::Close(fd);
    return written;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFileBytes(std::u16string_view path) {
    const int fd = platform::file::OpenShared(DiskPath(path).c_str(), {.inheritable = false});
    if (fd < 0) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes;
    platform::file::Status status;
    if (platform::file::GetStatus(fd, status)) {
        bytes.emplace(static_cast<std::uint32_t>(status.size));
        bytes->resize(
            platform::file::ReadFully(fd, bytes->data(), static_cast<std::uint32_t>(bytes->size())));
    }
    platform::file::Close(fd);
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadFileHead(std::u16string_view path, std::size_t limit) {
    const int fd = platform::file::OpenShared(DiskPath(path).c_str(), {.inheritable = false});
    if (fd < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(limit);
    bytes.resize(platform::file::ReadFully(fd, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    platform::file::Close(fd);
    return bytes;
}

bool ReadWholeFile(serialObject& object, std::u16string_view path) {
    auto bytes = ReadWholeFileBytes(path);
    if (!bytes) return false;
    serialbuffer buffer(std::move(*bytes));
    return object.DeserializeFromBuffer(buffer);
}

std::size_t FindFilesRecursive(std::u16string_view folder, std::vector<std::u16string>& paths) {
    const std::u16string d = WithBackslash(folder);
    const std::string disk = DiskPath(d);
    const auto entries = ListFolder(disk);
    if (!entries) return 0;
    AppendFiles(d, disk.back() == '/' ? disk : disk + "/", *entries, paths);
    return paths.size();
}

std::size_t FindFilesMatching(std::u16string_view pattern, std::vector<std::u16string>& names) {
    names.clear();
    const std::u16string namePattern = FileNameOfPath(pattern);
    const auto entries = ListFolder(DiskPath(FolderOfPath(pattern)));
    if (!entries) return 0;
    for (const Entry& entry : *entries) {
        if (!entry.folder && WildcardMatches(namePattern, entry.name)) names.push_back(entry.name);
    }
    return names.size();
}

std::u16string FileNameOfPath(std::u16string_view path) {
    const std::size_t slash = path.rfind(u'\\');
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string FolderOfPath(std::u16string_view path) {
    const std::size_t slash = path.rfind(u'\\');
    return slash == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(0, slash + 1));
}

void AnsiFromWide(std::u16string_view text, std::string& out) {
    out = platform::Utf16ToCp932(text.substr(0, text.find(u'\0')));
}

void WideFromAnsi(std::string_view text, std::u16string& out) {
    out = platform::Cp932ToUtf16(text.substr(0, text.find('\0')));
}

bool CreateFolderChain(std::u16string_view path) {
    if (path.empty()) return false;
    if (path.back() == u'\\') path.remove_suffix(1);
    if (path.empty()) return IsFolder("/");
    if (IsFolder(DiskPath(path))) return true;
    const std::size_t slash = path.rfind(u'\\');
    // A path right under the root has the root, which exists, as its parent.
    if (slash != std::u16string_view::npos && slash != 0 && !CreateFolderChain(path.substr(0, slash)))
        return false;
    std::error_code error;
    const std::string disk = DiskPath(path);  // its parent may only just have been made
    return fs::create_directory(disk, error) && !error;
}

bool CopyFileCreatingFolders(std::u16string_view source, std::u16string_view destination) {
    return CopyFileCreatingFolders(source, destination, [](std::u16string_view) { return true; });
}

bool CopyFileCreatingFolders(std::u16string_view source, std::u16string_view destination,
                             const std::function<bool(std::u16string_view copy)>& accept) {
    const std::u16string folder = FolderOfPath(destination);
    if (!folder.empty() && !CreateFolderChain(folder)) return false;
    const platform::file::Descriptor from = platform::file::OpenRegularFile(DiskPath(source).c_str());
    if (!from) return false;
    const std::string target = DiskPath(destination);
    // A name beside the destination that nothing else holds: a copy cut short never takes its place.
    std::string temporary;
    platform::file::Descriptor to;
    for (int attempt = 0; !to && attempt < 100; ++attempt) {
        temporary = target + ".new" + std::to_string(attempt);
        to = platform::file::CreateExclusive(temporary.c_str());
        if (!to && errno != EEXIST) return false;
    }
    if (!to) return false;
    if (platform::file::CopyBytes(from, to) && accept(platform::Utf8ToUtf16(temporary)) &&
        platform::file::Rename(temporary.c_str(), target.c_str())) {
        return true;
    }
    platform::file::RemoveFile(temporary.c_str());
    return false;
}

bool DeleteTreeRecursive(std::u16string_view folder) {
    return DeleteEmptyFolders(DiskPath(WithBackslash(folder)));
}
