/*
 * Builds named lights for device slots, gathers them into numbered sets and copies one registered
 * set into the operate set. Data moves by copying: a set stores its own copy of a light, the
 * manager its own copy of a set, and SetOperateSet copies once more, so a later edit to a
 * registered set reaches the operate set only through another SetOperateSet. Names and slots are
 * checked in Initialize and AddNew, the count and duplicate names in AddData.
 */
#include "client/xm/XmLights.h"

#include <algorithm>

#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

namespace {

constexpr uint32_t kMostSlots = 8;

tagQN_4DVECTOR Vector(const D3DCOLORVALUE& c) { return {c.r, c.g, c.b, c.a}; }

bool Same(const tagQN_4DVECTOR& a, const tagQN_4DVECTOR& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Directions are compared after normalising, so (0, 0, 2) equals (0, 0, 1). The other values must
// match exactly, with no tolerance.
bool SameLight(const D3DLIGHT9& a, const D3DLIGHT9& b) {
    const auto unit = [](const D3DVECTOR& v) {
        const tagQN_3DVECTOR n = tagQN_3DVECTOR{v.x, v.y, v.z}.Normalized();
        return D3DVECTOR{n.x, n.y, n.z};
    };
    return a.Type == b.Type && a.Diffuse == b.Diffuse && a.Specular == b.Specular && a.Ambient == b.Ambient &&
           a.Position == b.Position && unit(a.Direction) == unit(b.Direction) && a.Range == b.Range &&
           a.Falloff == b.Falloff && a.Attenuation0 == b.Attenuation0 && a.Attenuation1 == b.Attenuation1 &&
           a.Attenuation2 == b.Attenuation2 && a.Theta == b.Theta && a.Phi == b.Phi;
}

// A name with an embedded NUL is refused as well as an empty one: it would be cut short wherever
// it is read as a C string.
bool ValidName(const std::u16string& name) {
    return !name.empty() && name.find(u'\0') == std::u16string::npos;
}

}  // namespace

// Without graphics the limit is 8. A device reporting 4 gives 4, one reporting 16 gives 8; usable
// slots run from 0 to the limit minus one.
uint32_t XmLightSlotLimit() {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    const uint32_t engine = graphics ? graphics->GetDevice()->Caps().maxActiveLights : kMostSlots;
    return std::min(engine, kMostSlots);
}

void CXmLightData::Reset() {
    name = u"LIGHT";
    light = D3DLIGHT9{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Direction = {0, 0, 1};
    colours = {};
    slotIndex = 0;
    enabled = 1;
}

// Both checks come before Reset, so a refused call leaves the light as it was.
bool CXmLightData::Initialize(const std::u16string& lightName, uint16_t slot) {
    if (!ValidName(lightName)) {
        XmLog().Report(xm_error::kNameNotFound, u"CXmLightData::Initialize", u"LightName = %s", {lightName});
        return false;
    }
    if (slot >= XmLightSlotLimit()) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmLightData::Initialize", u"LightIndex = %d",
                       {int32_t(slot)});
        return false;
    }
    Reset();
    name = lightName;
    slotIndex = slot;
    return true;
}

void CXmLightData::SetParameters(const D3DLIGHT9& parameters) {
    light = parameters;
    const tagQN_3DVECTOR direction =
        tagQN_3DVECTOR{parameters.Direction.x, parameters.Direction.y, parameters.Direction.z}.Normalized();
    // A direction of (0, 0, 5) is stored as (0, 0, 1). The name, slot and enabled flag are
    // untouched, which lets AddNew call this after Initialize.
    light.Direction = {direction.x, direction.y, direction.z};
    colours[0] = Vector(light.Ambient);
    colours[1] = Vector(light.Diffuse);
    colours[2] = Vector(light.Specular);
}

const tagQN_4DVECTOR& CXmLightData::GetColor(uint32_t index) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const tagQN_4DVECTOR kZero{};
    if (index < colours.size()) return colours[index];
    XmLog().Report(xm_error::kOutOfRange, u"CXmLightData::GetColor", u"Index = %d", {int32_t(index)});
    return kZero;
}

bool CXmLightData::Equals(const CXmLightData& other) const {
    return name == other.name && SameLight(light, other.light) && slotIndex == other.slotIndex &&
           enabled == other.enabled &&
           std::equal(colours.begin(), colours.end(), other.colours.begin(), Same);
}

void CXmLightData::Assign(const CXmLightData& other) {
    // Equals ignores the length of the direction, so a source that differs in nothing else leaves
    // this light's own direction in place.
    if (this == &other || Equals(other)) return;
    name = other.name;
    light = other.light;
    colours = other.colours;
    slotIndex = other.slotIndex;
    enabled = other.enabled;
}

CXmLightData* CXmLightSet::AddNew(const std::u16string& name, uint16_t slot, const D3DLIGHT9* parameters) {
    if (!ValidName(name) || slot >= XmLightSlotLimit()) {
        if (Count() >= XmLightSlotLimit())
            XmLog().Report(xm_error::kListFull, u"CXmLightSet::AddNew", u"DataCount = %d",
                           {int32_t(Count())});
        else
            XmLog().Report(xm_error::kNameNotFound, u"CXmLightSet::AddNew", u"LightName = %s", {name});
        return nullptr;
    }
    CXmLightData light;
    // The result needs no check: the name and slot have just passed the same tests.
    light.Initialize(name, slot);
    if (parameters) light.SetParameters(*parameters);
    return AddData(light);
}

CXmLightData* CXmLightSet::AddData(const CXmLightData& light) {
    if (Count() >= XmLightSlotLimit()) {
        XmLog().Report(xm_error::kListFull, u"CXmLightSet::AddData", u"DataCount = %d", {int32_t(Count())});
        return nullptr;
    }
    // Names are kept distinct within a set, but slots are not compared, so two lights may share
    // one.
    if (std::any_of(lights_.begin(), lights_.end(),
                    [&](const auto& held) { return held->name == light.name; })) {
        XmLog().Report(xm_error::kNameNotFound, u"CXmLightSet::AddData", u"LightName = %s", {light.name});
        return nullptr;
    }
    auto copy = std::make_unique<CXmLightData>();
    copy->Assign(light);
    // Each light is a heap object of its own, so pointers handed out survive growth of the vector.
    // They end with Clear, Reset or an Assign from a different set.
    lights_.push_back(std::move(copy));
    return lights_.back().get();
}

CXmLightData* CXmLightSet::GetLightData(const std::u16string& name) const {
    if (!ValidName(name)) {
        XmLog().Report(xm_error::kNameNotFound, u"CXmLightSet::GetLightData", u"LightName = %s", {name});
        return nullptr;
    }
    const auto found =
        std::find_if(lights_.rbegin(), lights_.rend(), [&](const auto& held) { return held->name == name; });
    return found != lights_.rend() ? found->get() : nullptr;
}

CXmLightData* CXmLightSet::GetLightData(uint32_t index) const {
    if (index < lights_.size()) return lights_[index].get();
    XmLog().Report(xm_error::kOutOfRange, u"CXmLightSet::GetLightData", u"Index = %d", {int32_t(index)});
    return nullptr;
}

bool CXmLightSet::Equals(const CXmLightSet& other) const {
    if (id != other.id || lights_.size() != other.lights_.size()) return false;
    // Order counts: the same lights added in another order make a different set.
    for (size_t i = 0; i < lights_.size(); ++i) {
        if (!lights_[i]->Equals(*other.lights_[i])) return false;
    }
    return true;
}

void CXmLightSet::Assign(const CXmLightSet& other) {
    // The self test must precede Reset, which would empty the source. An equal source also stops
    // here, so pointers to the held lights stay valid.
    if (this == &other || Equals(other)) return;
    Reset();
    id = other.id;
    for (const auto& light : other.lights_) AddData(*light);
}

CXmLightSet* CXmLightManager::RegistSet(const CXmLightSet& set) {
    // ID -1 marks a set without a number, so it can't serve as a key.
    if (set.id == -1 || FindSet(set.id)) return nullptr;
    sets_.push_back(std::make_unique<CXmLightSet>(set));
    return sets_.back().get();
}

CXmLightSet* CXmLightManager::FindSet(int32_t id) const {
    const auto found =
        std::find_if(sets_.begin(), sets_.end(), [id](const auto& set) { return set->id == id; });
    return found != sets_.end() ? found->get() : nullptr;
}

void CXmLightManager::SetOperateSet(int32_t id) {
    if (const CXmLightSet* set = FindSet(id)) {
        operate_.Assign(*set);
        return;
    }
    XmLog().Report(xm_error::kInvalidArgument, u"CXmLightManager::SetOperateSet", u"LightSetID = %d", {id});
}

void CXmLightManager::Release() {
    sets_.clear();
    operate_.Reset();
}
