/*
 * Puts a magic text and a version in front of a serial archive and leaves everything after them to
 * a callback, so each file format supplies only its own body.
 */
#include "client/ui/files/UiDataFile.h"

#include <string>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "serial/serializer.h"

bool UiReadDataFile(const char16_t* fileName, const char* magic, uint32_t version,
                    const std::function<bool(serializer&)>& read) {
    CQnFile* files = QN::g_pGlobal->pFile;
    if (!fileName || !files) return false;
    tagQN_FILE* file = files->CreateFileObject(fileName, kQnGenericRead, kQnOpenExisting, 0, 1);
    if (!file) return false;
    serialbuffer buffer(file->GetBuffer(), file->GetSize());
    files->DeleteFileObject(file);
    serializer in;
    std::string readMagic;
    uint32_t readVersion = 0;
    // The checks run left to right: the version is read only after the magic matched, so a
    // rejected file never reaches the callback.
    if (!in.BeginRead(buffer) || !in.ReadString(readMagic) || readMagic != magic ||
        !in.ReadUInt32(readVersion) || readVersion != version)
        return false;
    // End runs only when read succeeded, and its own failure also makes the result false.
    return read(in) && in.End();
}

std::vector<uint8_t> UiWriteDataFile(const char* magic, uint32_t version,
                                     const std::function<void(serializer&)>& write) {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    out.WriteString(magic);
    out.WriteUInt32(version);
    write(out);
    out.End();
    return buffer.Bytes();
}
