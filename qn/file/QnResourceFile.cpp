/*
 * Reads whole files by two routes: a resource name is resolved through the slot's folders and read
 * straight from the file system, while a plain path goes through a short-lived file object.
 */
#include "qn/file/QnResourceFile.h"

#include "platform/text/Utf8.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnFileSystem.h"

std::optional<std::vector<uint8_t>> QnReadResourceFile(QnPathSlot slot, const char16_t* name) {
    tagQN_GLOBAL* block = QN::g_pGlobal;
    if (!name || !block || !block->pFileSystem) return std::nullopt;
    std::optional<tagQN_STRING> found;
    if (block->pPath) found = block->pPath->Find(slot, name, *block->pFileSystem);
    // When the search finds nothing, the name itself is tried from the root.
    return block->pFileSystem->ReadFile(platform::Utf16ToUtf8(found ? found->str() : std::u16string(name)));
}

std::optional<std::vector<uint8_t>> QnReadFile(const char16_t* path) {
    CQnFile* files = QN::g_pGlobal ? QN::g_pGlobal->pFile : nullptr;
    tagQN_FILE* file =
        files && path ? files->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1) : nullptr;
    if (!file) return std::nullopt;
    // Copied before the object is deleted, since GetBuffer points into it.
    std::vector<uint8_t> bytes(file->GetBuffer(), file->GetBuffer() + file->GetSize());
    files->DeleteFileObject(file);
    return bytes;
}
