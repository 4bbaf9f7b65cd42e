#include "client/ui/files/UiLayoutLoader.h"

#include <string>

#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "serial/serializer.h"

bool CUiLayoutLoader::Load(CUiLayoutRegistry& registry, const char16_t* fileName) {
    CQnFile* files = QN::g_pGlobal->pFile;
    if (!fileName || !files) return false;
    tagQN_FILE* file = files->CreateFileObject(fileName, kQnGenericRead, kQnOpenExisting, 0, 1);
    if (!file) return false;
    serialbuffer buffer(file->GetBuffer(), file->GetSize());
    files->DeleteFileObject(file);
    serializer in;
    std::string magic;
    uint32_t version = 0;
    if (!in.BeginRead(buffer) || !in.ReadString(magic) || magic != kUiLayoutMagic ||
        !in.ReadUInt32(version) || version != kUiLayoutVersion)
        return false;
    return registry.ReadLayouts(in) && in.End();
}

const char16_t* UiGameLayoutFile(int32_t nation) { return nation == 1 ? kLayoutTsFile : kLayoutVornFile; }

std::vector<uint8_t> UiWriteLayoutFile(const std::vector<const CUiLayout*>& layouts) {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    out.WriteString(kUiLayoutMagic);
    out.WriteUInt32(kUiLayoutVersion);
    out.WriteUInt32(uint32_t(layouts.size()));
    for (const CUiLayout* layout : layouts) layout->Write(out);
    out.End();
    return buffer.Bytes();
}
