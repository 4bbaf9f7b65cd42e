/*
 * Holds the folder lists of the resource slots and cuts paths into folder, name and extension.
 * Find builds candidate paths from a slot's list and takes the first for which the file system
 * answers attributes, so the order set through SetPath decides between files of the same name. The
 * wide path helpers share NameStart and ExtensionDot, which agree on where the file name begins.
 */
#include "qn/file/QnPath.h"

#include <string_view>

#include "platform/text/Cp932.h"
#include "platform/text/Utf8.h"
#include "qn/file/QnFileSystem.h"

namespace {

std::u16string_view View(const char16_t* text) {
    // Null becomes an empty view, so the helpers built on it treat null like an empty path.
    return text ? std::u16string_view(text) : std::u16string_view();
}

std::size_t NameStart(std::u16string_view path) {
    const std::size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string_view::npos ? 0 : slash + 1;
}

// Position of the extension's dot in the file name, or npos.
std::size_t ExtensionDot(std::u16string_view path) {
    const std::size_t dot = path.rfind(u'.');
    // A dot before the name belongs to a folder: in "a.b/c" the dot is at 1 and the name starts at
    // 4, so there is no extension. In "a.tar.gz" the last dot counts.
    return dot == std::u16string_view::npos || dot < NameStart(path) ? std::u16string_view::npos : dot;
}

bool Exists(QnFileSystem& fileSystem, const std::u16string& path) {
    // A folder has attributes too, so it also counts as existing.
    return fileSystem.Attributes(platform::Utf16ToUtf8(path)) != kQnFileAttributeMissing;
}

}  // namespace

void CQnPath::SetPath(QnPathSlot slot, const char16_t* folder, int index, int) {
    // A negative slot turns into a huge unsigned value, so the one comparison below refuses both
    // ends of the range.
    const auto s = static_cast<std::size_t>(slot);
    if (s >= kQnPathSlotCount) return;
    if (index == -1) {
        // The whole list is cleared first; otherwise entries 1 to 5 of an earlier list would still
        // be searched.
        folders_[s] = {};
        folders_[s][0] = folder;
    } else if (index >= 0 && static_cast<std::size_t>(index) < kQnPathListSize) {
        folders_[s][static_cast<std::size_t>(index)] = folder;
    }
}

std::vector<tagQN_STRING> CQnPath::Folders(QnPathSlot slot) const {
    std::vector<tagQN_STRING> set;
    const auto s = static_cast<std::size_t>(slot);
    if (s >= kQnPathSlotCount) return set;
    for (const tagQN_STRING& folder : folders_[s]) {
        if (!folder.IsEmpty()) set.push_back(folder);
    }
    return set;
}

std::optional<tagQN_STRING> CQnPath::Find(QnPathSlot slot, const char16_t* name,
                                          QnFileSystem& fileSystem) const {
    if (!QnIsValidString(name)) return std::nullopt;
    const std::u16string text(name);
    if (NameStart(text) > 0 && Exists(fileSystem, text)) return tagQN_STRING(text);
    for (const tagQN_STRING& folder : Folders(slot)) {
        // The name keeps its own folder part: "x/a.bmp" in folder "img" is tried as "img/x/a.bmp".
        // A folder already ending in "/" gives a doubled separator, which QnSplitResourcePath
        // drops.
        const std::u16string candidate = folder.str() + u"/" + text;
        if (Exists(fileSystem, candidate)) return tagQN_STRING(candidate);
    }
    return std::nullopt;
}

std::size_t QnIsValidString(const char16_t* text) {
    if (!text) return 0;
    std::size_t length = 0;
    while (length <= kQnMaxValidString && text[length]) ++length;
    // The loop looks at no more than 0x8000 units, which bounds the scan of an unterminated text.
    // A length of 0x7FFF is still accepted; one unit more gives 0.
    return length > kQnMaxValidString ? 0 : length;
}

std::size_t QnIsValidString(const char* text) {
    if (!text) return 0;
    std::size_t length = 0;
    while (length <= kQnMaxValidString && text[length]) ++length;
    // Counted in bytes, so a two-byte character takes two of the allowed length.
    return length > kQnMaxValidString ? 0 : length;
}

tagQN_STRING QnGetFilePath(const char16_t* path) {
    const std::u16string_view text = View(path);
    return tagQN_STRING(text.substr(0, NameStart(text)));
}

tagQN_STRING QnGetFileName(const char16_t* path, const void*) {
    const std::u16string_view text = View(path);
    return tagQN_STRING(text.substr(NameStart(text)));
}

std::string QnGetFileName(const char* path, const void*) {
    const std::string_view text = path ? std::string_view(path) : std::string_view();
    // A trail byte of a two-byte character can equal "\", so the narrow form walks character by character,
    // pairing bytes as the decoder does: a lead byte before a "/" stands alone and the "/" still separates.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In the bytes 83 5C the second equals "\" but is half of a character; stepping over the
        // pair keeps it from being taken as a separator.
        if (platform::IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() &&
            platform::IsCp932TrailByte(static_cast<unsigned char>(text[i + 1]))) {
            ++i;
        } else if (text[i] == '/' || text[i] == '\\') {
            start = i + 1;
        }
    }
    return std::string(text.substr(start < text.size() ? start : text.size()));
}

tagQN_STRING QnGetFileExtension(const char16_t* path) {
    const std::u16string_view text = View(path);
    const std::size_t dot = ExtensionDot(text);
    return dot == std::u16string_view::npos ? tagQN_STRING() : tagQN_STRING(text.substr(dot + 1));
}

tagQN_STRING QnRemoveFileExtension(const char16_t* path) {
    const std::u16string_view text = View(path);
    // Without an extension the position is npos, and substr then keeps the whole text.
    return tagQN_STRING(text.substr(0, ExtensionDot(text)));
}

tagQN_STRING QnSetFullPath(const char16_t* folder) {
    if (!QnIsValidString(folder)) return {};
    const auto parts = QnSplitResourcePath(platform::Utf16ToUtf8(folder));
    if (!parts || parts->empty()) return {};
    std::string full;
    // Each part brings its own "/", so "a\b" becomes "a/b/" with the closing separator included.
    for (const std::string& part : *parts) full += part + "/";
    return tagQN_STRING(platform::Utf8ToUtf16(full));
}
