#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "client/xm/XmMaterialData.h"

struct tagQN_FILE;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// The materials a 3D object's draw elements use, owned by the object's group so that its colours can be
// replaced for every mesh at once, from a material-replacement file (".XMTG": version 1, a u16 count, then
// records of a u32 ID, a counted UTF-16 name and the 68 bytes of a D3DMATERIAL9).
class CXmMaterialGroup {
  public:
    static constexpr uint16_t kFileVersion = 1;

    // The first material of the base name (exact, case-sensitive), or null.
    CXmMaterialData* GetMaterial(std::u16string_view baseName) const;
    // A copy of the template appended; null when one of its ID and base name is there already.
    CXmMaterialData* AddMaterial(const CXmMaterialData& source);
    CXmMaterialData* CreateMaterialData(int32_t id, std::u16string_view name, const D3DMATERIAL9& values);

    // The file's materials replace the group's of their base names, or join the group. Records applied
    // before a failure stay applied.
    bool ReplaceLoadData(const char16_t* path);
    bool ReplaceLoadData(tagQN_FILE* file);
    void Clear() { materials_.clear(); }

    // The element's mesh attributes leave the group's materials (each gets a white one of its own).
    bool AnalyzeMaterial(tagQNF_DRAWELEMENT* element);

    const std::vector<std::unique_ptr<CXmMaterialData>>& Materials() const { return materials_; }

  private:
    std::vector<std::unique_ptr<CXmMaterialData>> materials_;
};

// Makes the group own the materials of the element's mesh attributes: each attribute gets the group's
// material of its material's name (or of that name without its keywords), made when the group has none.
bool XmRegistMaterial(CXmMaterialGroup* group, tagQNF_DRAWELEMENT* element);

// For the frame's first mesh: the material index of every attribute whose material's name contains the
// pattern (and the second pattern when given) becomes the index (-1 from 0x10000 up). Without a pattern the
// second one alone chooses; without either every attribute is set. Recursive: the frame's subtree first.
void XmSetMaterialIndex(tagQNF_FRAME* frame, uint32_t index, const char16_t* pattern, const char16_t* second,
                        bool recursive);
