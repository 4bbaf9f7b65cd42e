/*
 * Checks paths, opens files and runs the load and save steps around the bodies that derived
 * records read and write. The path form of LoadData opens the file, fetches the version word if
 * asked and hands over to the file form, which clears, checks and reads. XmReadDataFile does the
 * opening and closing for a reader passed in as a function.
 */
#include "client/xm/XmFileBase.h"

#include <algorithm>
#include <bit>

#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnPath.h"

// The files are little-endian, as the machines the client runs on.
static_assert(std::endian::native == std::endian::little);

int32_t CXmCheckFilePath(const char16_t* path, const char16_t* tag) {
    if (QnIsValidString(path) == 0) return xm_error::kInvalidPath;
    if (!tag) return 0;
    tagQN_STRING extension = QnGetFileExtension(path);
    if (extension.str().empty()) return xm_error::kNoExtension;
    return extension.Upper().str() == tag ? 0 : xm_error::kWrongExtension;
}

bool XmStaysUnderRoot(std::u16string_view part) {
    if (part.find(u'\0') != std::u16string_view::npos || part.find(u':') != std::u16string_view::npos)
        return false;
    if (!part.empty() && (part.front() == u'/' || part.front() == u'\\')) return false;
    // Looks at whole steps between separators: "a/../b" gives "a", then ".." and is refused, while
    // "a..b" is one step and passes. After the last step, end is the size, so at becomes size + 1
    // and the loop stops.
    for (size_t at = 0; at <= part.size();) {
        const size_t end = std::min(part.find_first_of(u"/\\", at), part.size());
        if (part.substr(at, end - at) == u"..") return false;
        at = end + 1;
    }
    return true;
}

bool XmJoinDataPath(std::u16string_view folder, std::u16string_view name, std::u16string& path) {
    if (name.empty() || !XmStaysUnderRoot(folder) || !XmStaysUnderRoot(name)) return false;
    // The "." for an empty folder also keeps back() below valid: "" and "x" give "./x". The name
    // must not be a view into path, which is overwritten here before the name is appended.
    path.assign(folder.empty() ? u"." : folder);
    if (path.back() != u'/' && path.back() != u'\\') path += u'/';
    path += name;
    return true;
}

bool XmReadDataFile(const char16_t* path, const char16_t* tag, const char16_t* method,
                    const std::function<bool(tagQN_FILE*)>& read) {
    if (const int32_t result = CXmCheckFilePath(path, tag)) {
        XmLog().Report(result, method, u"FilePath = %s", {path ? path : u""});
        return false;
    }
    CQnFile* files = QN::g_pGlobal->pFile;
    tagQN_FILE* file = files ? files->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1) : nullptr;
    if (!file) {
        XmLog().Report(xm_error::kOpenFailed, method, u"FilePath = %s", {path});
        return false;
    }
    const bool loaded = read(file);
    files->DeleteFileObject(file);
    return loaded;
}

void XmMakeIndent(uint16_t depth, std::u16string& out) { out.assign(depth, u' '); }

// LoadData returns without a report of its own when this fails, so an override has to report the
// refusal itself.
bool CXmFileBase::CheckFilePath(const char16_t* path) {
    const int32_t result = CXmCheckFilePath(path, nullptr);
    if (result == 0) return true;
    XmLog().Report(result, u"CXmFileBase::LoadData", u"FilePath = %s", {path ? path : u""});
    return false;
}

bool CXmFileBase::LoadData(const char16_t* path, uint8_t readVersion) {
    if (!CheckFilePath(path)) return false;
    CQnFile* files = QN::g_pGlobal->pFile;
    tagQN_FILE* file = files ? files->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1) : nullptr;
    if (!file) {
        XmLog().Report(xm_error::kOpenFailed, u"CXmFileBase::LoadData", u"FilePath = %s", {path});
        return false;
    }
    // Stays 0 when no version word is read, which makes the file form skip the version check. If
    // the word cannot be read, that form is not called and the old contents remain.
    uint16_t version = 0;
    const bool loaded = (readVersion != 1 || file->Read(&version, 2)) && LoadData(file, version);
    files->DeleteFileObject(file);
    return loaded;
}

bool CXmFileBase::LoadData(tagQN_FILE* file, uint16_t version) {
    if (!file) {
        XmLog().Report(xm_error::kNoFile, u"CXmFileBase::LoadData", u"File is Null");
        return false;
    }
    // Comes before the version check, so a refused version leaves the record cleared, while a null
    // file leaves it untouched.
    Clear();
    if (version != 0 && !CheckVersion(version)) return false;
    return ReadBody(file, version);
}

bool CXmFileBase::SaveData(tagQN_FILE* file, uint16_t version) {
    if (!file) {
        XmLog().Report(xm_error::kNoFile, u"CXmFileBase::SaveData", u"File is Null");
        return false;
    }
    // The version is checked and passed on, but not written here.
    if (version != 0 && !CheckVersion(version)) return false;
    return WriteBody(file, version);
}

bool CXmFileBase::ReadString(tagQN_FILE* file, std::u16string& out) {
    uint16_t count = 0;
    if (!file || !file->Read(&count, 2)) return false;
    if (count > kMaxString) return false;
    std::u16string text(count, u'\0');
    uint32_t read = 0;
    const bool whole = count == 0 || file->Read(text.data(), 2u * count, &read);
    // Only whole units are kept: with a count of 5, 10 bytes are asked for, and if 7 arrive the
    // text has 3 units. The result is still false.
    if (!whole) text.resize(read / 2);
    out = std::move(text);
    return whole;
}

bool CXmFileBase::WriteString(tagQN_FILE* file, const std::u16string& text) {
    // Refused before anything is written, so the count always fits its 16 bits and ReadString
    // accepts it.
    if (!file || text.size() > kMaxString) return false;
    const auto count = static_cast<uint16_t>(text.size());
    if (!file->Write(&count, 2)) return false;
    return count == 0 || file->Write(text.data(), 2u * count);
}
