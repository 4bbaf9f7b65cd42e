#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qn/formats/DeviceValues.h"

// Resource-definer scripts (".rdr"): named lights and fogs, each a block of "KEY = values;" statements.
//
//   # a comment runs to the end of the line
//   LIGHT "LIT_SPACE" {
//       TYPE = DIRECTIONAL;               # POINT, SPOT or DIRECTIONAL
//       DIFFUSE = 1.0 0.95 0.9 1.0;       # r g b a
//       SPECULAR = 1 1 1 1;
//       AMBIENT = 0.2 0.2 0.25 1;
//       POSITION = 0 100 0;
//       DIRECTION = 0 -1 0.5;
//       RANGE = 1000;  FALLOFF = 1;  ATTENUATION = 1 0 0;  THETA = 0.5;  PHI = 1.0;
//       COLOR3 = 0.5 0.5 0.5 1;           # colour slots 0 to 7 (0 ambient, 1 diffuse, 2 specular)
//   }
//   FOG "FOG_SPACE" {
//       ENABLE = TRUE;  VERTEX = FALSE;  RANGE = TRUE;
//       MODE = LINEAR;                    # NONE, EXP, EXP2 or LINEAR
//       COLOR = 0xFF102040;
//       START = 100;  END = 5000;  DENSITY = 0.001;
//   }
//
//   PARTICLESET "SandDust" {
//       FLAGS = 16;  COUNT = 1000;  STATE = "3DFX_sanddust.rss";
//       GROUP {
//           EMITTER {
//               COUNT = 30;  TEXTURE = "3DFX_particle_smoke_nuke.dds";  STATE = "3DFX_nukesmoke.rss";
//               EXTENT = 5 5 0;  DIRECTION = 1 1 2;  SPEED = 5;  SPREAD = 2.5;  ACCELERATION = 0 0 -0.07;
//               SHEET = 256 256;  CELL = 64 64;  FRAMES = 15;  GRID = 4 4;  TEXEL = 0.00390625 0.00390625;
//               A = 0.5;  B = 256;  C = 0.1;  D = 3;  E = 1;  SIZE = 0.5;  LIFE = 2;
//               START = 1 1 1 1;  END = 1 1 1 0;  FLAGS = 0x10000000;  WORD = 0;
//           }
//       }
//   }
//
// Keys and words are matched without regard to case; a key left out keeps its default (a white directional
// light pointing along +z; fog off, start 0, end 1, density 1). Names are quoted, at most 255 bytes, in code
// page 932. A later definition of a name replaces the earlier one when applied. An unknown key or word, a
// value count that does not fit, or a missing brace or ";" makes the whole script unreadable.

struct QnLightDefinition {
    std::string name;
    D3DLIGHT9 light;
    std::array<D3DCOLORVALUE, 8> colours{};
    bool operator==(const QnLightDefinition&) const = default;
};

// Fog flag word: bit 0 on, bit 1 vertex fog, bit 2 range fog, bits 4 to 7 the mode (D3DFOGMODE).
constexpr uint32_t kQnFogOn = 0x1;
constexpr uint32_t kQnFogVertex = 0x2;
constexpr uint32_t kQnFogRange = 0x4;
constexpr uint32_t QnFogMode(uint32_t flags) { return (flags >> 4) & 0xF; }

struct QnFogDefinition {
    std::string name;
    uint32_t flags = 0;
    D3DCOLOR colour = 0;
    float start = 0.0f;
    float end = 1.0f;
    float density = 1.0f;
    bool operator==(const QnFogDefinition&) const = default;
};

// An emitter's settings, in the engine emitter's order (see tagQN_EMITTER for their meaning).
struct QnEmitterDefinition {
    uint32_t count = 1;
    std::string texture;
    std::string stateBlock;
    std::array<float, 3> extent{};
    std::array<float, 3> direction{0, 0, 1};
    float speed = 0.0f;
    float speedSpread = 0.0f;
    std::array<float, 3> acceleration{};
    std::array<uint32_t, 2> sheet{};
    std::array<uint32_t, 2> cell{};
    uint32_t frames = 1;
    std::array<uint32_t, 2> grid{1, 1};
    std::array<float, 2> texel{};
    float settingA = 0.0f;
    uint32_t settingB = 0;
    float settingC = 0.0f;
    float settingD = 0.0f;
    float settingE = 1.0f;
    float size = 1.0f;
    float life = 1.0f;
    D3DCOLORVALUE startColour{1, 1, 1, 1};
    D3DCOLORVALUE endColour{1, 1, 1, 1};
    uint32_t flags = 0;
    uint32_t word = 0;
    bool operator==(const QnEmitterDefinition&) const = default;
};

struct QnParticleSetDefinition {
    std::string name;
    uint32_t flags = 0;
    uint32_t count = 1000;
    std::string stateBlock;
    std::vector<std::vector<QnEmitterDefinition>> groups;
    bool operator==(const QnParticleSetDefinition&) const = default;
};

struct QnResourceDefinitions {
    std::vector<QnLightDefinition> lights;
    std::vector<QnFogDefinition> fogs;
    std::vector<QnParticleSetDefinition> particleSets;
};

QnLightDefinition QnDefaultLightDefinition();
std::optional<QnResourceDefinitions> ParseResourceDefiner(std::string_view text);
// A script ParseResourceDefiner reads back to the same definitions.
std::string WriteResourceDefiner(const QnResourceDefinitions& definitions);
