/*
 * Opens model files through the global file object and reads the version tag and names they share.
 * The tag is read through the file itself, which moves its position; ModelFileBody then covers the
 * rest.
 */
#include "client/model/ModelFileReader.h"

#include "client/xm/XmFileBase.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"

namespace {
constexpr uint32_t kVersionUnits = 8;
}

tagQN_FILE* OpenModelFile(const char16_t* path) {
    CQnFile* files = QN::g_pGlobal->pFile;
    if (!files || !path || std::char_traits<char16_t>::length(path) > kModelPathLimit) return nullptr;
    return files->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1);
}

void CloseModelFile(tagQN_FILE* file) {
    if (CQnFile* files = QN::g_pGlobal->pFile) files->DeleteFileObject(file);
}

bool JoinObjectPath(const std::u16string& name, size_t limit, std::u16string& path) {
    // The limit applies to the whole joined path, folder included.
    return XmJoinDataPath(u"resource/OBJECT", name, path) && path.size() <= limit;
}

int CheckModelFileVersion(tagQN_FILE* file, std::u16string_view tag) {
    char16_t read[kVersionUnits] = {};
    if (!file || !file->Read(read, sizeof read)) return 0;
    // The eight units carry no terminator, so they are compared by length; a tag of any other
    // length never matches.
    return std::u16string_view(read, kVersionUnits) == tag ? 1 : 0;
}

QnByteReader ModelFileBody(tagQN_FILE& file) {
    return QnByteReader(std::span(file.GetBuffer() + file.Tell(), file.GetSize() - file.Tell()));
}

namespace {

bool ReadUnits(QnByteReader& in, uint32_t count, uint32_t maximum, std::u16string& out) {
    // Tested before the resize, so a bad count allocates nothing; 128 units need 256 bytes left.
    if (!in.Ok() || count > maximum || !in.Fits(count, 2)) return false;
    out.resize(count);
    for (char16_t& unit : out) unit = char16_t(in.U16());
    return in.Ok();
}

}  // namespace

bool ReadCountedName(QnByteReader& in, uint32_t maximum, bool mayBeEmpty, std::u16string& out) {
    const uint32_t count = in.U32();
    // A refused zero count has already been consumed from the reader.
    return (count != 0 || mayBeEmpty) && ReadUnits(in, count, maximum, out);
}

bool ReadShortCountedName(QnByteReader& in, uint32_t maximum, std::u16string& out) {
    const uint16_t count = in.U16();
    return ReadUnits(in, count, maximum, out);
}
