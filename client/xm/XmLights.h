#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qn/graphics/QnLighting.h"

// The asset library's light sets: numbered sets of named lights, one of which is copied as the set the
// renderer operates on. A set holds at most as many lights as the device has light slots, and never more
// than 8.
uint32_t XmLightSlotLimit();

// A light the library builds itself: the engine light with the slot it is meant for. Colours 0 to 2
// mirror its ambient, diffuse and specular.
class CXmLightData : public tagQN_LIGHT {
  public:
    CXmLightData() { Reset(); }

    // The defaults (a directional light along +z) under the name, for the slot.
    bool Initialize(const std::u16string& lightName, uint16_t slot);
    // The light's parameters, the direction normalised and the colours mirrored.
    void SetParameters(const D3DLIGHT9& parameters);
    const tagQN_4DVECTOR& GetColor(uint32_t index) const;
    void Assign(const CXmLightData& other);
    bool Equals(const CXmLightData& other) const;

    uint16_t slotIndex = 0;
    uint8_t enabled = 1;

  private:
    void Reset();
};

class CXmLightSet {
  public:
    CXmLightSet() = default;
    CXmLightSet(const CXmLightSet& other) { Assign(other); }
    CXmLightSet& operator=(const CXmLightSet& other) {
        Assign(other);
        return *this;
    }

    // A light of the name for the slot with the parameters (or the defaults); the stored copy or none.
    CXmLightData* AddNew(const std::u16string& name, uint16_t slot, const D3DLIGHT9* parameters);
    CXmLightData* AddData(const CXmLightData& light);
    CXmLightData* GetLightData(const std::u16string& name) const;
    CXmLightData* GetLightData(uint32_t index) const;
    void Clear() { lights_.clear(); }
    // No ID and no lights.
    void Reset() {
        id = -1;
        Clear();
    }
    void Assign(const CXmLightSet& other);
    bool Equals(const CXmLightSet& other) const;
    uint32_t Count() const { return uint32_t(lights_.size()); }

    int32_t id = -1;

  private:
    std::vector<std::unique_ptr<CXmLightData>> lights_;
};

class CXmLightManager {
  public:
    // A copy of the set under its ID; none for ID -1 or an ID registered already (the first set stays).
    CXmLightSet* RegistSet(const CXmLightSet& set);
    CXmLightSet* FindSet(int32_t id) const;
    // The operate set becomes a copy of the registered set of the ID; an unknown ID keeps it.
    void SetOperateSet(int32_t id);
    CXmLightSet& OperateSet() { return operate_; }
    // Every registered set gone and the operate set reset.
    void Release();

  private:
    std::vector<std::unique_ptr<CXmLightSet>> sets_;
    CXmLightSet operate_;
};
