#pragma once

#include <cstdint>
#include <map>

#include "qn/formats/GlobalMaterialFile.h"

// The engine's table of global materials, read once from the global material file and kept for the
// process; the materials a mesh names by its material index.
class CQnGlobalMaterial {
  public:
    static CQnGlobalMaterial& GetInstance();

    // Replaces the table with the file's entries; false, the table as it was, when the file cannot be read
    // or is not a global material file.
    bool ReadGlobalMaterial(const char16_t* path);
    // The material under the index; null for an index that has none.
    const QnGlobalMaterialEntry* Find(std::int32_t index) const;
    void Clear() { entries_.clear(); }

  private:
    std::map<std::uint16_t, QnGlobalMaterialEntry> entries_;
};
