#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qn/formats/DeviceValues.h"

struct tagQN_MATERIAL;
struct tagQNF_MESHATTRIBUTE;

// One material of a material group: an engine material of its own, named after the name it was made from
// and its ID, and the mesh attributes it was given to, so that replacing it recolours all of them.

// Generated names: "XMtr_" + name + "_" + the ID as four or more lower-case hexadecimal digits. A name
// counts as generated when it is longer than 10 units and begins with "XMtr_".
bool XmIsGeneratedName(std::u16string_view name);
// Fails for ID -1, an empty name and a name already generated.
bool XmMakeGeneratedName(std::u16string_view name, int32_t id, std::u16string& out);
// The name it was made from and its ID (the last four digits).
bool XmParseGeneratedName(std::u16string_view name, std::u16string& original, int32_t& id);

class CXmMaterialData {
  public:
    static constexpr int32_t kNoId = -1;

    CXmMaterialData() = default;
    ~CXmMaterialData() { Release(); }
    CXmMaterialData(const CXmMaterialData&) = delete;
    CXmMaterialData& operator=(const CXmMaterialData&) = delete;

    // The name becomes the original name; then the material of the ID and values is made.
    bool Initialize(int32_t id, std::u16string_view name, const D3DMATERIAL9& values);
    // A new engine material of the ID and values for this data and every attribute it was given to; the
    // ID it already has changes nothing.
    bool ReplaceMaterial(int32_t id, const D3DMATERIAL9& values);
    // Gives the attribute this data's material; its index among the attributes (0 for none).
    uint32_t AttachMeshAttribute(tagQNF_MESHATTRIBUTE* attribute);
    // Takes the attribute out of later replacements: it gets a plain white material of its own.
    void DetachMeshAttribute(tagQNF_MESHATTRIBUTE* attribute);
    bool Equals(const CXmMaterialData& other) const;
    // Takes the other's name and material unless they are equal already.
    void CopyFrom(const CXmMaterialData& other);
    // Lets the engine material go (the attributes keep what they hold) and forgets the attributes.
    void Release();

    tagQN_MATERIAL* Material() const { return material_; }
    const std::u16string& BaseName() const { return baseName_; }
    const std::u16string& OriginalName() const { return originalName_; }
    int32_t MaterialID() const { return materialId_; }
    const std::vector<tagQNF_MESHATTRIBUTE*>& Attributes() const { return attributes_; }

  private:
    tagQN_MATERIAL* material_ = nullptr;
    std::vector<tagQNF_MESHATTRIBUTE*> attributes_;
    std::u16string baseName_ = u"MATERIAL";
    std::u16string originalName_ = u"MATERIAL";
    int32_t materialId_ = kNoId;
};
