#pragma once

#include <cstdint>
#include <memory>

#include "qn/graphics/QnDevice.h"

// Vertex and index buffers as callers hold them. Lock answers the whole buffer's memory, or null when the
// device refuses (the caller then skips its fill).
struct tagQN_VERTEXBUFFER {
    uint32_t fvf = 0;
    uint32_t count = 0;
    uint32_t stride = 0;
    std::unique_ptr<QnDeviceBuffer> buffer;

    void* Lock(uint32_t flags);
    int Unlock();
};

struct tagQN_INDEXBUFFER {
    uint32_t format = D3DFMT_INDEX16;
    uint32_t count = 0;
    std::unique_ptr<QnDeviceBuffer> buffer;

    void* Lock(uint32_t flags);
    int Unlock();
};

// A sphere's buffers (from CQnGraphics), triangle lists of 16-bit indices.
struct QnSphere {
    tagQN_VERTEXBUFFER* vertices = nullptr;
    tagQN_INDEXBUFFER* indices = nullptr;
    uint32_t vertexCount = 0;
    uint32_t primitiveCount = 0;
};

// Sphere flags: positions always; 1 adds texture coordinates, 2 unit normals.
constexpr uint32_t kQnSphereTexCoords = 1;
constexpr uint32_t kQnSphereNormals = 2;

// A sphere of the radius about the origin (z up) of slices around and stacks from pole to pole, its
// buffers made by the block's graphics object. Empty when there is none, the counts are below 3 and 2 or
// above 255, or a creation or lock fails.
QnSphere QnCreateSphere(float radius, uint32_t slices, uint32_t stacks, uint32_t flags);
