#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "qn/formats/DeviceValues.h"
#include "qn/formats/ResourceDefiner.h"
#include "qn/math/QnMath.h"

// A named light: the device light and eight colour slots (0 ambient, 1 diffuse, 2 specular) shaders read.
// Callers may derive their own lights from it.
struct tagQN_LIGHT {
    virtual ~tagQN_LIGHT() = default;

    std::u16string name;
    uint32_t word = 0;
    D3DLIGHT9 light;
    uint32_t words[3] = {};
    std::array<tagQN_4DVECTOR, 8> colours{};
};

// A named fog: flags as kQnFogOn, kQnFogVertex, kQnFogRange and the mode in bits 4 to 7.
struct tagQN_FOG {
    std::u16string name;
    uint32_t word = 0;
    uint32_t flags = 0;
    D3DCOLOR colour = 0;
    float start = 0.0f;
    float end = 1.0f;
    float density = 1.0f;
};

class CQnGraphics;

// A named material: the device material, eight further colours and a keyword set (bit n: engine keyword n).
// A material of a graphics object lives while its creator or a mesh attribute holds it: DeleteMaterial
// lets the creator's hold go, and the material goes with its last holder.
struct tagQN_MATERIAL {
    std::u16string name;
    D3DMATERIAL9 material;
    std::array<tagQN_4DVECTOR, 8> colours{};
    uint64_t keywords = 0;
    CQnGraphics* owner = nullptr;  // null for the default material, which nothing holds
    uint32_t holders = 1;
};

// A further holder of the material, and a holder letting it go (null does nothing).
void QnHoldMaterial(tagQN_MATERIAL* material);
void QnReleaseMaterial(tagQN_MATERIAL* material);

// One hold on a material; a copy holds it once more.
class QnMaterialHold {
  public:
    QnMaterialHold() = default;
    QnMaterialHold(const QnMaterialHold& other) : material_(other.material_) { QnHoldMaterial(material_); }
    QnMaterialHold& operator=(const QnMaterialHold& other) {
        Reset(other.material_);
        return *this;
    }
    ~QnMaterialHold() { QnReleaseMaterial(material_); }

    void Reset(tagQN_MATERIAL* material) {
        QnHoldMaterial(material);
        QnReleaseMaterial(material_);
        material_ = material;
    }
    tagQN_MATERIAL* get() const { return material_; }

  private:
    tagQN_MATERIAL* material_ = nullptr;
};
