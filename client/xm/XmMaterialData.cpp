/*
 * Keeps one engine material per data object and pushes it to the mesh attributes attached to it.
 * Initialize sets the original name and hands over to ReplaceMaterial, which makes the engine
 * material under a generated name and gives it to the attributes attached so far. Attributes are
 * held as plain pointers that ReplaceMaterial writes through, so they must stay alive and in place
 * until detached or until Release.
 */
#include "client/xm/XmMaterialData.h"

#include <algorithm>

#include "client/xm/XmRootManager.h"
#include "platform/text/CheckedFormat.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/string/QnKeyword.h"

namespace {

constexpr std::u16string_view kGeneratedPrefix = u"XMtr_";
constexpr size_t kGeneratedSuffix = 5;  // "_" and four digits
// Prefix 5, at least one unit of name, suffix 5: "XMtr_a_0001" is the shortest, with 11 units.
constexpr size_t kShortestGenerated = 11;
constexpr size_t kSpareAttributes = 16;

CQnGraphics* Graphics() { return QN::g_pGlobal->pGraphics; }

D3DMATERIAL9 White() {
    D3DMATERIAL9 white;
    white.Diffuse = {1, 1, 1, 1};
    return white;
}

}  // namespace

// Only the length and prefix are tested; the digits are checked in XmParseGeneratedName.
bool XmIsGeneratedName(std::u16string_view name) {
    return name.size() >= kShortestGenerated && name.substr(0, kGeneratedPrefix.size()) == kGeneratedPrefix;
}

// Name "skin" with ID 26 gives "XMtr_skin_001a". Refusing generated names keeps prefixes from
// stacking, and a refusal leaves the output alone.
bool XmMakeGeneratedName(std::u16string_view name, int32_t id, std::u16string& out) {
    if (id == CXmMaterialData::kNoId || name.empty() || XmIsGeneratedName(name)) return false;
    out = std::u16string(kGeneratedPrefix) + std::u16string(name) +
          platform::FormatDataText(u"_%04x", {uint32_t(id)});
    return true;
}

bool XmParseGeneratedName(std::u16string_view name, std::u16string& original, int32_t& id) {
    if (!XmIsGeneratedName(name)) return false;
    // For the 14 units of "XMtr_skin_001a" this takes 14 - 5 - 5 = 4 units from position 5,
    // "skin"; the loop then reads 001a as 26. The split matches XmMakeGeneratedName for IDs from 0
    // to 0xffff. The outputs count only when the result is true, as they are written before the
    // digits are checked.
    original = name.substr(kGeneratedPrefix.size(), name.size() - kGeneratedPrefix.size() - kGeneratedSuffix);
    id = 0;
    for (const char16_t c : name.substr(name.size() - 4)) {
        const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                          : c >= u'a' && c <= u'f' ? c - u'a' + 10
                          : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                   : -1;
        if (digit < 0) return false;
        id = id * 16 + digit;
    }
    return true;
}

bool CXmMaterialData::Initialize(int32_t id, std::u16string_view name, const D3DMATERIAL9& values) {
    // Releasing first resets the ID, so ReplaceMaterial can't take its same-ID exit, and a failed
    // call leaves no old material behind. The name must not be a view of this object's own
    // original name, which Release overwrites.
    Release();
    if (id == kNoId) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmMaterialData::Initialize", u"MaterialID = %d", {id});
        return false;
    }
    if (name.empty()) {
        XmLog().Report(xm_error::kNameNotFound, u"CXmMaterialData::Initialize", u"OriginalName = %s", {u""});
        return false;
    }
    originalName_ = name;
    return ReplaceMaterial(id, values);
}

bool CXmMaterialData::ReplaceMaterial(int32_t id, const D3DMATERIAL9& values) {
    if (id == kNoId) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmMaterialData::ReplaceMaterial", u"MaterialID = %d",
                       {id});
        return false;
    }
    if (id == materialId_) return true;
    std::u16string name;
    CQnGraphics* graphics = Graphics();
    if (!graphics || !XmMakeGeneratedName(originalName_, id, name)) return false;
    // The new material is made before the old one is let go, so a failure up to here keeps the old
    // material, ID and attributes in use.
    tagQN_MATERIAL* made = graphics->CreateMaterial(name.c_str(), values, nullptr, 1);
    if (!made) return false;
    graphics->DeleteMaterial(material_);
    material_ = made;
    materialId_ = id;
    baseName_ = CQnKeyword::ExceptKeyword(originalName_, u"_", u"_");
    for (tagQNF_MESHATTRIBUTE* attribute : attributes_) attribute->AssignMaterial(material_, 1);
    return true;
}

uint32_t CXmMaterialData::AttachMeshAttribute(tagQNF_MESHATTRIBUTE* attribute) {
    if (!attribute || !material_) return 0;
    attribute->AssignMaterial(material_, 1);
    // An attribute is listed once however often it is attached, so a single erase in
    // DetachMeshAttribute is enough.
    const auto known = std::find(attributes_.begin(), attributes_.end(), attribute);
    if (known != attributes_.end()) return uint32_t(known - attributes_.begin());
    attributes_.push_back(attribute);
    return uint32_t(attributes_.size() - 1);
}

void CXmMaterialData::DetachMeshAttribute(tagQNF_MESHATTRIBUTE* attribute) {
    const auto known = std::find(attributes_.begin(), attributes_.end(), attribute);
    if (known == attributes_.end()) return;
    // Later attributes move down by one, so indices returned earlier by AttachMeshAttribute may no
    // longer fit.
    attributes_.erase(known);
    if (attributes_.capacity() > attributes_.size() + kSpareAttributes) attributes_.shrink_to_fit();
    CQnGraphics* graphics = Graphics();
    if (!graphics) return;
    // The attribute is the white material's only holder: it goes with the attribute or its next material.
    tagQN_MATERIAL* white = graphics->CreateMaterial(originalName_.c_str(), White(), nullptr, 1);
    attribute->AssignMaterial(white, 1);
    graphics->DeleteMaterial(white);
}

bool CXmMaterialData::Equals(const CXmMaterialData& other) const {
    if (materialId_ != other.materialId_ || originalName_ != other.originalName_ ||
        baseName_ != other.baseName_)
        return false;
    // When either side has no engine material, the ID and names alone decide. Attached attributes
    // are never compared.
    if (!material_ || !other.material_) return true;
    const tagQN_MATERIAL& a = *material_;
    const tagQN_MATERIAL& b = *other.material_;
    const auto sameColour = [](const tagQN_4DVECTOR& x, const tagQN_4DVECTOR& y) {
        return x.x == y.x && x.y == y.y && x.z == y.z && x.w == y.w;
    };
    return a.name == b.name && a.material == b.material && a.keywords == b.keywords &&
           std::equal(a.colours.begin(), a.colours.end(), b.colours.begin(), sameColour);
}

// The copy gets an engine material of its own, made from the other's values; the other's
// attributes are not taken over.
void CXmMaterialData::CopyFrom(const CXmMaterialData& other) {
    if (Equals(other) || !other.material_) return;
    originalName_ = other.originalName_;
    ReplaceMaterial(other.materialId_, other.material_->material);
}

void CXmMaterialData::Release() {
    // The destructor comes through here too, possibly when graphics is already gone, hence the
    // test.
    if (CQnGraphics* graphics = Graphics()) graphics->DeleteMaterial(material_);
    material_ = nullptr;
    baseName_ = originalName_ = u"MATERIAL";
    materialId_ = kNoId;
    attributes_.clear();
}
