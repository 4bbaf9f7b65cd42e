/*
 * Fills the UI manager's face registry from two face files. UiLoadFacePass clears the registry,
 * loads both files into one temporary tree and builds the registry from it only when both loads
 * succeed.
 */
#include "client/ui/UiFaceLoader.h"

#include "client/ui/UiFaceRegistry.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "serial/serializer.h"

bool CUiFaceLoader::Load(CUiFaceTree& tree, const char16_t* fileName) {
    CQnFile* files = QN::g_pGlobal->pFile;
    if (!fileName || !files) return false;
    tagQN_FILE* file = files->CreateFileObject(fileName, kQnGenericRead, kQnOpenExisting, 0, 1);
    if (!file) return false;
    serialbuffer buffer(file->GetBuffer(), file->GetSize());
    files->DeleteFileObject(file);
    serializer in;
    // The chain stops at the first failure, and End runs only after all entries were read.
    return in.BeginRead(buffer) && UiReadFaceHeader(in) && ReadEntries(tree, in) && in.End();
}

bool CUiFaceLoader::ReadEntries(CUiFaceTree& tree, serializer& in) {
    uint32_t count = 0;
    if (!in.ReadUInt32(count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        CUiFaceEntry entry;
        // Entries added before a failed read stay in the tree, so the caller must drop the tree
        // when this answers false.
        if (!UiReadFaceEntry(in, entry)) return false;
        tree.AddEntry(entry);
    }
    return true;
}

void CUiFaceLoader::BuildRegistry(CUiFaceRegistry& registry, const CUiFaceTree& tree) {
    tree.BuildRegistry(registry);
}

const char16_t* UiGameFaceFile(int32_t nation) { return nation == 1 ? kFaceTsFile : kFaceVornFile; }

bool UiLoadFacePass(const char16_t* sceneFaceFile) {
    CUiFaceRegistry& registry = CUiManager::GetInstance().GetFaceRegistry();
    // Cleared before loading, so a failed pass leaves no earlier faces behind.
    registry.Clear();
    CUiFaceTree tree;
    CUiFaceLoader loader;
    if (!loader.Load(tree, kFaceCommonFile) || !loader.Load(tree, sceneFaceFile)) return false;
    loader.BuildRegistry(registry, tree);
    return true;
}
