#include "qn/graphics/QnGlobalMaterial.h"

#include <vector>

#include "qn/file/QnResourceFile.h"

// Never destroyed: the table lives as long as the process, with nothing to release at its end.
CQnGlobalMaterial& CQnGlobalMaterial::GetInstance() {
    static CQnGlobalMaterial* const table = new CQnGlobalMaterial;
    return *table;
}

bool CQnGlobalMaterial::ReadGlobalMaterial(const char16_t* path) {
    const auto bytes = QnReadFile(path);
    std::vector<QnGlobalMaterialEntry> read;
    if (!bytes || !ReadGlobalMaterialFile(*bytes, read)) return false;
    entries_.clear();
    for (QnGlobalMaterialEntry& entry : read) entries_.emplace(entry.index, std::move(entry));
    return true;
}

const QnGlobalMaterialEntry* CQnGlobalMaterial::Find(std::int32_t index) const {
    if (index < 0 || index > 0xFFFF) return nullptr;
    const auto found = entries_.find(std::uint16_t(index));
    return found == entries_.end() ? nullptr : &found->second;
}
