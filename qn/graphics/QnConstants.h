#pragma once

#include <array>
#include <cstdint>

#include "qn/math/QnMath.h"

// The table of four-float values shaders read (g_CBSems). Entry k is the address of value k; callers write
// the numbered ones (per light slot, wind, clouds, day phase, data-driven indices), the engine the named
// semantics, which take indices no data uses (above 240), and the matrices.
constexpr uint32_t kQnCBSemsCount = 256;

enum QnSemantic : uint32_t {
    QnSemEyePosition = 241,
    QnSemViewDirection = 242,
    QnSemMaterialAmbient = 243,
    QnSemMaterialDiffuse = 244,
    QnSemMaterialSpecular = 245,  // w: the power
    QnSemMaterialEmissive = 246,
    QnSemMaterialExtra0 = 247,  // to 254: the material's eight extra colours
};

struct tagQN_CBSEMS {
    std::array<tagQN_4DVECTOR, kQnCBSemsCount> values{};
    tagQN_4DMATRIX projection;
    tagQN_4DMATRIX view;
    tagQN_4DMATRIX inverseView;
    tagQN_4DMATRIX world;
    tagQN_4DMATRIX worldView;            // view * world
    tagQN_4DMATRIX worldViewProjection;  // projection * view * world

    // The address of entry k (k below kQnCBSemsCount), or null.
    float* Entry(uint32_t k) { return k < kQnCBSemsCount ? &values[k].x : nullptr; }
    void Set(uint32_t k, float x, float y, float z, float w);
    // The camera's matrices, eye and direction (w 1 and 0); the world products follow.
    void SetCamera(const tagQN_4DMATRIX& p, const tagQN_4DMATRIX& v, const tagQN_4DMATRIX& inverseV,
                   const tagQN_3DVECTOR& eye, const tagQN_3DVECTOR& direction);
    void SetWorld(const tagQN_4DMATRIX& w);
};

extern tagQN_CBSEMS g_CBSems;
