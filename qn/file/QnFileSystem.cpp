/*
 * Breaks a resource path into the names below the root and compares names with ASCII letters
 * folded.
 */
#include "qn/file/QnFileSystem.h"

namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<std::vector<std::string>> QnSplitResourcePath(std::string_view path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return std::nullopt;
    if (path.size() >= 2 && path[1] == ':') return std::nullopt;
    // The machine's calls end a name at a zero byte, so "..\0x" would reach the parent folder.
    if (path.find('\0') != std::string_view::npos) return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The test is <= so that a path ending in a separator gets one last, empty part: "a//b/"
    // splits into "a", "", "b", "" and keeps "a" and "b".
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") parts.emplace_back(part);
        start = end + 1;
    }
    // A path such as "./" has only dropped parts and names nothing.
    if (parts.empty()) return std::nullopt;
    return parts;
}

bool QnSameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Bytes outside A to Z, those of multi-byte UTF-8 characters among them, must match
        // exactly.
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}
