#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qn/formats/DeviceValues.h"

// Models (".DET"): a tree of frames, each with its local transform, box and meshes.
//
// File layout (numbers little-endian; a string is a uint16 length and that many bytes, code page 932):
//   "QDET", uint16 version 1, uint16 0, uint32 frame count (at most 4096)
//   per frame, parents before their children:
//     string name (at most 255), uint32 identifier (high half, low half), uint32 flags,
//     uint32 attribute flags, int32 parent index (-1 for the root, which comes first),
//     uint32 attribute count (at most 64) and that many (int32 type, int32 value),
//     16 float32 local transform (column-vector form, row by row), 3 float32 box min, 3 float32 box max,
//     uint32 mesh count (at most 64), per mesh:
//       uint32 flags, uint32 vertex count (at most 65536) and per vertex 3 float32 position, 3 float32
//       normal, uint32 colour (ARGB), 2 float32 texture coordinates (36 bytes),
//       uint32 index count (a multiple of 3, at most 1,048,576) and that many uint16 indices below the
//       vertex count,
//       uint32 attribute count (at most 64), per attribute: string material name, the material (17
//       float32: diffuse, ambient, specular, emissive as r g b a, power), uint32 texture count (at most
//       8) and that many texture name strings, int32 material index, uint8 flag byte, uint32 first index,
//       uint32 index count (inside the mesh's indices),
//       uint32 bone count (at most 64), per bone: uint32 frame index (of this file) and 16 float32 offset
//       matrix (from the mesh's space to the bone's at the bind pose); with bones, per vertex 4 uint8 bone
//       indices (below the bone count) and 4 float32 weights
// The file ends right after the last frame.
struct QnModelVertex {
    std::array<float, 3> position{};
    std::array<float, 3> normal{};
    uint32_t colour = 0xFFFFFFFF;
    std::array<float, 2> uv{};
    bool operator==(const QnModelVertex&) const = default;
};

struct QnModelAttribute {
    std::string materialName;
    D3DMATERIAL9 material;
    std::vector<std::string> textures;
    int32_t materialIndex = -1;
    uint8_t flagByte = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool operator==(const QnModelAttribute&) const = default;
};

struct QnModelBone {
    uint32_t frame = 0;
    std::array<float, 16> offset{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool operator==(const QnModelBone&) const = default;
};

struct QnModelInfluence {
    std::array<uint8_t, 4> bones{};
    std::array<float, 4> weights{};
    bool operator==(const QnModelInfluence&) const = default;
};

struct QnModelMesh {
    uint32_t flags = 2;
    std::vector<QnModelVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<QnModelAttribute> attributes;
    // A skinned mesh's bones, and one influence per vertex.
    std::vector<QnModelBone> bones;
    std::vector<QnModelInfluence> influences;
    bool operator==(const QnModelMesh&) const = default;
};

struct QnModelFrame {
    std::string name;
    uint32_t id = 0;
    uint32_t flags = 0;
    uint32_t attributeFlags = 0;
    int32_t parent = -1;
    std::vector<std::pair<int32_t, int32_t>> attributes;
    std::array<float, 16> local{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::array<float, 3> boxMin{};
    std::array<float, 3> boxMax{};
    std::vector<QnModelMesh> meshes;
    bool operator==(const QnModelFrame&) const = default;
};

std::optional<std::vector<QnModelFrame>> ReadModelFile(std::span<const uint8_t> bytes);
std::vector<uint8_t> WriteModelFile(const std::vector<QnModelFrame>& frames);
