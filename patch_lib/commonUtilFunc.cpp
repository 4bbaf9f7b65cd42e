#include "patch_lib/commonUtilFunc.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "patch_lib/DiskPath.h"
#include "patch_lib/RelativeName.h"
#include "patch_lib/WildcardMatch.h"
#include "platform/file/FileCopy.h"
#include "platform/file/SharedFile.h"
#include "platform/text/Cp932.h"
#include "platform/text/Utf8.h"

namespace {

namespace fs = std::filesystem;

// Paths are split at either separator: the lists' paths take backslashes, the disk's slashes.
constexpr std::u16string_view kSeparators = u"\\/";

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

// The folder that holds relative under root, reached name by name without following a link (its missing
// folders made with create), and relative's last name on the disk. No folder, errno set, when relative
// is no plain relative name or its way cannot be taken: ELOOP when a name on it is a link.
struct PlaceUnderRoot {
    platform::file::Descriptor folder;
    std::string name;
};

// A root spelt from the current folder (".\INFO\") is taken from "." on, its own names put before
// relative, so that a link among them is refused like one on relative's way.
struct WayUnderRoot {
    std::u16string_view root;
    std::u16string relative;
};

WayUnderRoot FromCurrentFolder(std::u16string_view root, std::u16string_view relative) {
    if (root.size() <= 2 || root[0] != u'.' || (root[1] != u'\\' && root[1] != u'/'))
        return {root, std::u16string(relative)};
    std::u16string names(root.substr(2));
    if (names.back() != u'\\' && names.back() != u'/') names += u'\\';
    return {root.substr(0, 2), names + std::u16string(relative)};
}

PlaceUnderRoot OpenPlaceUnderRoot(std::u16string_view givenRoot, std::u16string_view givenRelative,
                                  bool create) {
    const WayUnderRoot way = FromCurrentFolder(givenRoot, givenRelative);
    const std::u16string_view root = way.root;
    const std::u16string_view relative = way.relative;
    if (!IsPlainRelativeName(relative)) {
        errno = EINVAL;
        return {};
    }
    const platform::file::Descriptor top = platform::file::OpenFolder(DiskPath(root).c_str());
    if (!top) return {};
    const std::string below = DiskPathBelow(root, relative);
    const std::size_t slash = below.rfind('/');
    const std::string_view folders =
        slash == std::string::npos ? std::string_view() : std::string_view(below).substr(0, slash);
    return {platform::file::OpenFolderBeneath(top, folders, create), below.substr(slash + 1)};
}

// The place of OpenPlaceUnderRoot with the root and every folder on the way made when missing.
PlaceUnderRoot OpenMadePlaceUnderRoot(std::u16string_view root, std::u16string_view relative) {
    if (!root.empty() && !CreateFolderChain(root)) return {};
    return OpenPlaceUnderRoot(root, relative, true);
}

}  // namespace

bool WriteWholeFile(const serialObject& object, std::u16string_view path) {
    serialbuffer buffer;
    if (!object.SerializeToBuffer(buffer)) return false;
    const PlaceUnderRoot place = OpenPlaceUnderRoot(FolderOfPath(path), FileNameOfPath(path), false);
    if (!place.folder) return false;
    platform::file::FileReplacement file(place.folder, place.name);
    return file && file.Write({buffer.Data(), buffer.Size()}) && file.Commit();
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
    const std::size_t slash = path.find_last_of(kSeparators);
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string FolderOfPath(std::u16string_view path) {
    const std::size_t slash = path.find_last_of(kSeparators);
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
    if (path.back() == u'\\' || path.back() == u'/') path.remove_suffix(1);
    if (path.empty()) return IsFolder("/");
    if (IsFolder(DiskPath(path))) return true;
    const std::size_t slash = path.find_last_of(kSeparators);
    // A path right under the root has the root, which exists, as its parent.
    if (slash != std::u16string_view::npos && slash != 0 && !CreateFolderChain(path.substr(0, slash)))
        return false;
    std::error_code error;
    const std::string disk = DiskPath(path);  // its parent may only just have been made
    return fs::create_directory(disk, error) && !error;
}

bool CopyFileCreatingFolders(std::u16string_view source, std::u16string_view destination) {
    return CopyFileCreatingFolders(source, destination, {});
}

bool CopyFileCreatingFolders(std::u16string_view source, std::u16string_view destination,
                             const std::function<bool(std::u16string_view copy)>& accept) {
    return CopyFileUnderRoot(source, FolderOfPath(destination), FileNameOfPath(destination), accept);
}

bool CopyFileUnderRoot(std::u16string_view source, std::u16string_view givenRoot,
                       std::u16string_view givenRelative,
                       const std::function<bool(std::u16string_view copy)>& accept) {
    const WayUnderRoot way = FromCurrentFolder(givenRoot, givenRelative);
    const std::u16string_view root = way.root;
    const std::u16string_view relative = way.relative;
    const PlaceUnderRoot place = OpenMadePlaceUnderRoot(root, relative);
    if (!place.folder) return false;
    const platform::file::Descriptor from = platform::file::OpenRegularFile(DiskPath(source).c_str());
    if (!from) return false;
    // Made with every permission bit the umask allows, then given those of the file it replaces.
    platform::file::FileReplacement copy(place.folder, place.name, 0777);
    if (!copy || !platform::file::CopyBytes(from, copy.File()) ||
        !platform::file::GiveInstalledMode(place.folder, place.name, from, copy.File()))
        return false;
    if (!accept) return copy.Commit();
    std::u16string copyPath(root);
    if (!copyPath.empty() && copyPath.back() != u'\\' && copyPath.back() != u'/') copyPath += u'\\';
    copyPath += FolderOfPath(relative);
    copyPath += platform::Utf8ToUtf16(copy.TemporaryName());
    return accept(copyPath) && copy.Commit();
}

platform::file::Descriptor MakeFolderOfFileUnderRoot(std::u16string_view root, std::u16string_view relative) {
    const WayUnderRoot way = FromCurrentFolder(root, relative);
    return OpenMadePlaceUnderRoot(way.root, way.relative).folder;
}

platform::file::Descriptor OpenFolderUnderRoot(std::u16string_view givenRoot,
                                               std::u16string_view givenRelative) {
    const WayUnderRoot way = FromCurrentFolder(givenRoot, givenRelative);
    const platform::file::Descriptor top = platform::file::OpenFolder(DiskPath(way.root).c_str());
    if (!top) return {};
    std::string below = way.relative.empty() ? std::string() : DiskPathBelow(way.root, way.relative);
    if (!below.empty() && below.back() == '/') below.pop_back();
    return platform::file::OpenFolderBeneath(top, below, false);
}

bool DeleteFileUnderRoot(std::u16string_view root, std::u16string_view relative) {
    const PlaceUnderRoot place = OpenPlaceUnderRoot(root, relative, false);
    return place.folder && platform::file::RemoveFileIn(place.folder.Get(), place.name);
}

bool WayUnderRootPassesNoLink(std::u16string_view root, std::u16string_view relative) {
    if (!IsPlainRelativeName(relative)) return false;
    return OpenPlaceUnderRoot(root, relative, false).folder || errno != ELOOP;
}

bool DeleteTreeRecursive(std::u16string_view folder) {
    // A folder whose way from the current folder passes a link is left alone (as any link below it).
    const WayUnderRoot way = FromCurrentFolder(folder, {});
    if (!way.relative.empty() && !OpenFolderUnderRoot(way.root, way.relative)) return false;
    return DeleteEmptyFolders(DiskPath(WithBackslash(folder)));
}
