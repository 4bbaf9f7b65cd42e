#include "patch_lib/DiskPath.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "patch_lib/commonUtilFunc.h"
#include "platform/text/Utf8.h"

namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

std::string Join(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    return folder.back() == '/' ? folder + std::string(name) : folder + "/" + std::string(name);
}

// The entry of the folder whose name equals name ignoring case; of several, the first in byte order, so
// the choice does not depend on the order the file system lists them in.
std::optional<std::string> FindIgnoringCase(const std::string& folder, std::string_view name) {
    const std::u16string wanted = platform::Utf8ToUtf16(name);
    std::optional<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        const std::u16string wide = platform::Utf8ToUtf16(entry);
        if (platform::Utf16ToUtf8(wide) != entry || !PathEqualsNoCase(wide, wanted)) continue;
        if (!found || entry < *found) found = entry;
    }
    return found;
}

// The names of exact, '/'-separated, found one by one under resolved (the disk path they lie below) and
// appended to it.
std::string ResolveNames(std::string resolved, const std::string& exact) {
    bool searching = true;
    for (std::size_t start = 0; start <= exact.size();) {
        const std::size_t end = std::min(exact.find('/', start), exact.size());
        const std::string_view name = std::string_view(exact).substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        std::string next = Join(resolved, name);
        if (searching && name != "." && name != ".." && !Exists(next)) {
            const std::optional<std::string> found = FindIgnoringCase(resolved, name);
            if (found) {
                next = Join(resolved, *found);
            } else {
                searching = false;  // nothing further down can exist either
            }
        }
        resolved = std::move(next);
    }
    return resolved;
}

std::string SlashSeparated(std::u16string_view path) {
    std::string exact = platform::Utf16ToUtf8(path);
    std::replace(exact.begin(), exact.end(), '\\', '/');
    return exact;
}

}  // namespace

std::string DiskPath(std::u16string_view path) {
    const std::string exact = SlashSeparated(path);
    if (exact.empty()) return ".";
    if (Exists(exact)) return exact;
    std::string resolved = ResolveNames(exact.front() == '/' ? "/" : "", exact);
    if (exact.back() == '/' && resolved.back() != '/') resolved += '/';
    return resolved;
}

std::string DiskPathBelow(std::u16string_view root, std::u16string_view relative) {
    const std::string exact = SlashSeparated(relative);
    if (exact.empty()) return exact;
    const std::string top = DiskPath(root);
    if (Exists(Join(top, exact))) return exact;
    const std::string resolved = ResolveNames(top, exact);
    return resolved.substr(top.back() == '/' ? top.size() : top.size() + 1);
}
