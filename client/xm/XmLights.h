#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qn/graphics/QnLighting.h"

// The asset library's light sets: numbered sets of lights read from the ".lit" files, one of which the
// light manager operates on.
class CXmLightSet {
  public:
    CXmLightSet() = default;
    CXmLightSet(const CXmLightSet& other);
    CXmLightSet& operator=(const CXmLightSet& other);

    uint32_t id = 0;

    void Clear() { lights_.clear(); }
    // A new light of the name at the index with the parameters; the set owns it.
    tagQN_LIGHT* AddNew(const std::u16string& name, int32_t index, const D3DLIGHT9& parameters);
    // The set stops being operated on (its lights stay).
    void Release() { released_ = true; }
    bool IsReleased() const { return released_; }

    struct Entry {
        int32_t index = 0;
        std::unique_ptr<tagQN_LIGHT> light;
    };
    const std::vector<Entry>& Lights() const { return lights_; }
    // The light at the index, or null.
    const tagQN_LIGHT* Find(int32_t index) const;

  private:
    std::vector<Entry> lights_;
    bool released_ = false;
};

class CXmLightManager {
  public:
    // Keeps a copy of the set; a set whose id is registered already is not registered again.
    void RegistSet(const CXmLightSet& set);
    // The set of the id becomes the operated one (none when no set has the id).
    void SetOperateSet(uint32_t id);
    CXmLightSet* OperateSet() { return operated_; }

  private:
    std::vector<std::unique_ptr<CXmLightSet>> sets_;
    CXmLightSet* operated_ = nullptr;
};
