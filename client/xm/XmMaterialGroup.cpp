/*
 * Finds the material behind each mesh attribute of a draw element and ties it to a shared entry in
 * a group, looked up by name without keywords. XmRegistMaterial attaches attributes, making
 * entries as needed; ReplaceLoadData changes or adds entries from a file, and the changes reach
 * attributes already attached; AnalyzeMaterial detaches them again. Both walks over an element go
 * through WalkAttributes, which looks at the first mesh of a frame only. Loading before
 * registering also works, since attributes then pick up the loaded entries by name.
 */
#include "client/xm/XmMaterialGroup.h"

#include "client/xm/XmFileBase.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/string/QnCodePage.h"
#include "qn/string/QnKeyword.h"

namespace {

// The material an attribute draws with: the engine material given to it, or the one its model named,
// whose keywords are written in its name.
struct AttributeMaterial {
    // Stays false when the attribute has neither an assigned material nor a material name, which
    // ends the walk.
    bool present = false;
    std::u16string name;
    D3DMATERIAL9 values;
    uint64_t keywords = 0;
};

AttributeMaterial MaterialOf(const tagQNF_MESHATTRIBUTE& attribute) {
    // An assigned material wins over the name from the model, so an attribute that was registered
    // or detached earlier is known by what it holds now.
    if (const tagQN_MATERIAL* m = attribute.assignedMaterial.get())
        return {true, m->name, m->material, m->keywords};
    if (attribute.materialName.empty()) return {};
    const std::u16string named = QnMultiByteToWide(attribute.materialName);
    return {true, CQnKeyword::ExceptKeyword(named, u"_", u"_"), attribute.material,
            CQnKeyword::KeywordsOf(named, u"_", u"_")};
}

// The name a material is known by in a group: a generated name stands for the name it was made from.
std::u16string GroupName(const AttributeMaterial& material) {
    // "XMtr_skin_001a" becomes "skin". Without this an element registered before would miss its
    // entry, and making a new one would fail because generated names are refused.
    std::u16string original;
    int32_t id = 0;
    return XmParseGeneratedName(material.name, original, id) ? original : material.name;
}

// Base names carry no keywords, so a name that still has some is found only by the second try.
CXmMaterialData* Lookup(const CXmMaterialGroup& group, const std::u16string& name) {
    if (CXmMaterialData* found = group.GetMaterial(name)) return found;
    return group.GetMaterial(CQnKeyword::ExceptKeyword(name, u"_", u"_"));
}

// Every attribute of the first mesh of each frame with meshes, in order; false (reported under the
// method) at the first attribute without a material, or when visit refuses one.
template <class Visit>
bool WalkAttributes(tagQNF_DRAWELEMENT* element, const char16_t* method, Visit visit) {
    for (tagQNF_FRAME* frame : element->frames) {
        // Frames without meshes are passed over; they must be, as the next line takes the front
        // mesh.
        if (frame->meshes.empty()) continue;
        for (tagQNF_MESHATTRIBUTE& attribute : frame->meshes.front().attributes) {
            const AttributeMaterial material = MaterialOf(attribute);
            if (!material.present) {
                XmLog().Report(xm_error::kInvalidArgument, method,
                               u"Souce Name = %s , Frame Name = %s , Material = NULL",
                               {element->name, frame->name});
                return false;
            }
            // Attributes visited before a stop keep their changes; nothing is rolled back.
            if (!visit(attribute, material)) return false;
        }
    }
    return true;
}

// A record takes 4 + 2 + 2 * length + 68 bytes, so a name of 4 units makes 82. The 68 are four
// colours of 16 bytes and the 4 of Power. The length is checked before the name is sized by it.
bool ReadRecord(tagQN_FILE* file, uint32_t& id, std::u16string& name, D3DMATERIAL9& values) {
    uint16_t length = 0;
    if (!XmRead(file, id) || !XmRead(file, length) || length > CXmFileBase::kMaxString) return false;
    name.assign(length, u'\0');
    if (length && !file->Read(name.data(), 2u * length)) return false;
    // The order of the colours is the file's order, and Power follows them; changing it would mix
    // up the values read.
    for (D3DCOLORVALUE* colour : {&values.Diffuse, &values.Ambient, &values.Specular, &values.Emissive}) {
        if (!XmRead(file, colour->r) || !XmRead(file, colour->g) || !XmRead(file, colour->b) ||
            !XmRead(file, colour->a))
            return false;
    }
    return XmRead(file, values.Power);
}

}  // namespace

CXmMaterialData* CXmMaterialGroup::GetMaterial(std::u16string_view baseName) const {
    if (baseName.empty()) {
        XmLog().Report(xm_error::kNameNotFound, u"CXmMaterialGroup::GetMaterial", u"MaterialName = %s",
                       {u""});
        return nullptr;
    }
    for (const auto& material : materials_) {
        if (material->BaseName() == baseName) return material.get();
    }
    return nullptr;
}

CXmMaterialData* CXmMaterialGroup::AddMaterial(const CXmMaterialData& source) {
    // Both ID and base name must match to refuse. An entry with a known base name but a new ID is
    // appended, yet GetMaterial still returns the earlier one.
    for (const auto& material : materials_) {
        if (material->MaterialID() == source.MaterialID() && material->BaseName() == source.BaseName())
            return nullptr;
    }
    auto copy = std::make_unique<CXmMaterialData>();
    copy->CopyFrom(source);
    materials_.push_back(std::move(copy));
    return materials_.back().get();
}

CXmMaterialData* CXmMaterialGroup::CreateMaterialData(int32_t id, std::u16string_view name,
                                                      const D3DMATERIAL9& values) {
    // A temporary: AddMaterial makes the stored copy with an engine material of its own, and this
    // one lets its own go on return. Null can therefore mean bad arguments or an entry already
    // there.
    CXmMaterialData made;
    if (!made.Initialize(id, name, values)) return nullptr;
    return AddMaterial(made);
}

bool CXmMaterialGroup::ReplaceLoadData(const char16_t* path) {
    return XmReadDataFile(path, u"XMTG", u"CXmMaterialGroup::ReplaceLoadData",
                          [this](tagQN_FILE* file) { return ReplaceLoadData(file); });
}

bool CXmMaterialGroup::ReplaceLoadData(tagQN_FILE* file) {
    constexpr const char16_t* kMethod = u"CXmMaterialGroup::ReplaceLoadData";
    if (!file) {
        XmLog().Report(xm_error::kNoFile, kMethod, u"File Null");
        return false;
    }
    uint16_t version = 0, count = 0;
    if (!XmRead(file, version)) return false;
    // Only the exact version is read; older and newer files are both refused.
    if (version != kFileVersion) {
        XmLog().Report(xm_error::kVersion, kMethod, u"LoadVersion = %d CurrentVersion = %d",
                       {int32_t(version), int32_t(kFileVersion)});
        return false;
    }
    if (!XmRead(file, count)) return false;
    for (uint16_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        std::u16string name;
        D3DMATERIAL9 values;
        if (!ReadRecord(file, id, name, values)) return false;
        // The record's name loses its keywords first, to compare with base names. ReplaceMaterial
        // ignores an ID the entry already has: entries made by XmRegistMaterial have ID 0, so a
        // record needs another ID to recolour them.
        if (CXmMaterialData* found = GetMaterial(CQnKeyword::ExceptKeyword(name, u"_", u"_"))) {
            if (!found->ReplaceMaterial(int32_t(id), values)) return false;
            continue;
        }
        auto added = std::make_unique<CXmMaterialData>();
        // An ID of 0xffffffff turns into -1, the "no ID" value, and ends the load with false, as
        // does an empty name.
        if (!added->Initialize(int32_t(id), name, values)) return false;
        materials_.push_back(std::move(added));
    }
    return true;
}

bool CXmMaterialGroup::AnalyzeMaterial(tagQNF_DRAWELEMENT* element) {
    if (!element) return false;
    return WalkAttributes(element, u"CXmMaterialGroup::AnalyzeMaterial",
                          [this](tagQNF_MESHATTRIBUTE& attribute, const AttributeMaterial& material) {
                              // An attribute whose material has no entry, or that was not attached
                              // to the entry found, is left as it is and the walk goes on.
                              if (CXmMaterialData* data = Lookup(*this, GroupName(material)))
                                  data->DetachMeshAttribute(&attribute);
                              return true;
                          });
}

bool XmRegistMaterial(CXmMaterialGroup* group, tagQNF_DRAWELEMENT* element) {
    if (!group || !element) return false;
    return WalkAttributes(element, u"XmRegistMaterial",
                          [group](tagQNF_MESHATTRIBUTE& attribute, const AttributeMaterial& material) {
                              // The first attribute of a name decides the values of a new entry.
                              // Later ones of that name find the entry and take its material,
                              // whatever values they had.
                              const std::u16string name = GroupName(material);
                              CXmMaterialData* data = Lookup(*group, name);
                              if (!data) {
                                  // MaterialOf split the keywords off a model's material name, so
                                  // they are joined on again here. The entry then keeps them in
                                  // its original name, while its base name goes without.
                                  const std::u16string keywords =
                                      CQnKeyword::ConstructKeywordString(material.keywords, u"_");
                                  data = group->CreateMaterialData(
                                      0, keywords.empty() ? name : name + u"_" + keywords, material.values);
                              }
                              if (!data) return false;
                              data->AttachMeshAttribute(&attribute);
                              return true;
                          });
}

void XmSetMaterialIndex(tagQNF_FRAME* frame, uint32_t index, const char16_t* pattern, const char16_t* second,
                        bool recursive) {
    if (!frame) return;
    // Comes before the mesh test, so a frame without meshes still passes the call to its children.
    // Siblings of the starting frame are not visited.
    if (recursive) {
        for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling)
            XmSetMaterialIndex(child, index, pattern, second, true);
    }
    if (frame->meshes.empty()) return;
    const bool hasPattern = QnIsValidString(pattern) != 0, hasSecond = QnIsValidString(second) != 0;
    const auto contains = [](const std::u16string& name, const char16_t* part) {
        return name.find(part) != std::u16string::npos;
    };
    for (tagQNF_MESHATTRIBUTE& attribute : frame->meshes.front().attributes) {
        const tagQN_MATERIAL* given = attribute.assignedMaterial.get();
        // The full name is searched, with any keywords or generated prefix still in it, unlike the
        // names used for group lookup.
        const std::u16string name = given ? given->name : QnMultiByteToWide(attribute.materialName);
        // A pattern is searched for only after QnIsValidString accepted it. With "face" and "skin"
        // a name needs both; with only the second given, "skin" is enough.
        const bool chosen = hasPattern ? contains(name, pattern) && (!hasSecond || contains(name, second))
                                       : !hasSecond || contains(name, second);
        // 0xffff is stored as 65535, while 0x10000 gives -1.
        if (chosen) attribute.materialIndex = index >= 0x10000 ? -1 : int32_t(index);
    }
}
