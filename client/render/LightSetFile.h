#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qn/formats/DeviceValues.h"

class CXmLightSet;

// One light of a ".lit" file.
struct LightSetRow {
    std::u16string name;
    // Counted from 0 (the file counts from 1).
    int32_t index = 0;
    D3DLIGHT9 light;
};

// ".lit" light sets (text in code page 932, lines of at most 1023 bytes): a line with the count C of the
// lines that follow, the first of them a header; each further line a light of 24 comma-separated fields:
// name, index from 1, diffuse r g b a, ambient r g b, specular r g b, type (1 point, 2 spot,
// 3 directional), attenuations 0 1 2, falloff, phi, theta, range, an unused field, direction x y z. Rows
// of fewer fields are skipped; numbers that do not parse count as 0. Ambient and specular alpha are 0,
// the position 0, the direction normalised.
std::vector<LightSetRow> ReadLightSetFile(std::span<const uint8_t> bytes);

// Fills the set from the file (1). Without the file the set keeps what it holds and gains "DummyLight" at
// index 0, a directional light downwards (0).
int LoadLightSetFile(const char16_t* path, CXmLightSet& set);
