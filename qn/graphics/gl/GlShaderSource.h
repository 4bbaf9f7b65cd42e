#pragma once

#include <array>
#include <cstdint>
#include <string>

// The program that stands for the fixed-function pipeline: vertex formats, transforms (or pre-transformed
// screen positions), up to eight lights with the material, vertex and range fog, point sizes, then eight
// texture stages with their operations and arguments, the specular sum, alpha testing and pixel fog.
// Attribute locations: 0 position, 1 normal, 2 diffuse, 3 specular, 4 point size, 5 to 12 texture
// coordinate sets 0 to 7.
//
// A program is made for one key: the state that decides which of the pipeline's paths run. Those values
// are constants in its source, so the compiler drops every path the key does not take; the other values
// stay uniforms, sent as the state changes. The vertex program keeps those that change only with the
// state in the uniform block named below, bound at binding 0.

// The callers put pixel centres on whole coordinates, half a pixel left and up of ours. The shift is a
// little short of a half so that a pixel centre never lies on an edge: their rule takes the top and
// left edges, ours would take the bottom one.
constexpr float kQnGlPixelShift = 0.5f - 1.0f / 64.0f;

constexpr const char* kQnGlStateBlock = "QnVertexState";

struct QnGlProgramKey {
    bool preTransformed = false;
    bool hasNormal = false;
    bool hasDiffuse = false;
    bool hasSpecular = false;
    bool lighting = false;
    // Per light slot: 0 off, else the light's type. This and the material's sources count only with
    // lighting (all 0 without).
    std::array<uint8_t, 8> lightTypes{};
    std::array<uint8_t, 4> materialSource{};
    bool colorVertex = false;
    bool localViewer = false;
    bool specularEnable = false;
    // The fog modes count only with fog enabled (0 without).
    bool fogEnable = false;
    uint8_t fogVertexMode = 0;
    uint8_t fogTableMode = 0;
    bool rangeFog = false;
    // Points are drawn (the program gives them their size), growing with nearness with point scaling,
    // textured across with point sprites.
    bool points = false;
    bool pointScale = false;
    bool pointSprite = false;
    // The stages before the first disabled one: their textures, coordinate sets (or the camera-space
    // normal, position or reflection vector generated in their place: 1 to 3), transforms, operations and
    // arguments (all 0 past the last).
    uint8_t stageCount = 0;
    std::array<bool, 8> hasTexture{};
    std::array<uint8_t, 8> textureIndex{};
    std::array<uint8_t, 8> textureGeneration{};
    std::array<uint16_t, 8> textureTransform{};
    std::array<uint8_t, 8> colorOp{};
    std::array<uint8_t, 8> colorArg1{};
    std::array<uint8_t, 8> colorArg2{};
    std::array<uint8_t, 8> alphaOp{};
    std::array<uint8_t, 8> alphaArg1{};
    std::array<uint8_t, 8> alphaArg2{};
    bool alphaTest = false;

    bool operator==(const QnGlProgramKey&) const = default;
};

std::string QnGlVertexShaderSource(const QnGlProgramKey& key);
std::string QnGlFragmentShaderSource(const QnGlProgramKey& key);
