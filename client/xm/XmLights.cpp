#include "client/xm/XmLights.h"

#include <algorithm>

CXmLightSet::CXmLightSet(const CXmLightSet& other) { *this = other; }

CXmLightSet& CXmLightSet::operator=(const CXmLightSet& other) {
    if (this == &other) return *this;
    id = other.id;
    released_ = other.released_;
    lights_.clear();
    for (const Entry& entry : other.lights_)
        lights_.push_back({entry.index, std::make_unique<tagQN_LIGHT>(*entry.light)});
    return *this;
}

tagQN_LIGHT* CXmLightSet::AddNew(const std::u16string& name, int32_t index, const D3DLIGHT9& parameters) {
    auto light = std::make_unique<tagQN_LIGHT>();
    light->name = name;
    light->light = parameters;
    lights_.push_back({index, std::move(light)});
    return lights_.back().light.get();
}

const tagQN_LIGHT* CXmLightSet::Find(int32_t index) const {
    const auto found =
        std::find_if(lights_.begin(), lights_.end(), [&](const Entry& e) { return e.index == index; });
    return found != lights_.end() ? found->light.get() : nullptr;
}

void CXmLightManager::RegistSet(const CXmLightSet& set) {
    const bool known =
        std::any_of(sets_.begin(), sets_.end(), [&](const auto& held) { return held->id == set.id; });
    if (!known) sets_.push_back(std::make_unique<CXmLightSet>(set));
}

void CXmLightManager::SetOperateSet(uint32_t id) {
    operated_ = nullptr;
    for (const auto& set : sets_) {
        if (set->id == id) operated_ = set.get();
    }
}
