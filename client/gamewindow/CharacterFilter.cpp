/*
 * Loads a set of permitted UTF-16 units from a file and removes all others from a text.
 */
#include "client/gamewindow/CharacterFilter.h"

#include <span>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"

int32_t CharacterFilter::Load(const char16_t* fileName) {
    CQnFile* files = QN::g_pGlobal->pFile;
    tagQN_FILE* file =
        files ? files->CreateFileObject(fileName, kQnGenericRead, kQnOpenExisting, 0, 1) : nullptr;
    if (!file) return 0;
    bool read = bits_.ReadFile(std::span<const uint8_t>(file->GetBuffer(), file->GetSize()));
    files->DeleteFileObject(file);
    // Follows the bits, not the read result: a set without bits leaves Strip inactive. A file that
    // cannot be opened returns earlier, keeping the previous bits and flag.
    hasBits_ = !bits_.None();
    return read ? 1 : 0;
}

void CharacterFilter::Strip(tagQN_STRING& text) const {
    if (!hasBits_) return;
    const std::u16string& units = text.str();
    bool allAllowed = true;
    for (char16_t unit : units) allAllowed = allAllowed && Allows(unit);
    if (allAllowed) return;
    std::u16string kept;
    for (char16_t unit : units)
        if (Allows(unit)) kept += unit;
    text = tagQN_STRING(std::move(kept));
}
