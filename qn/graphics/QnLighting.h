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

// A named material: the device material, eight further colours and a keyword set (bit n: engine keyword n).
struct tagQN_MATERIAL {
    std::u16string name;
    D3DMATERIAL9 material;
    std::array<tagQN_4DVECTOR, 8> colours{};
    uint64_t keywords = 0;
};
