/*
 * Wraps locking of vertex and index buffers and builds sphere meshes. Lock and Unlock turn device
 * results into a pointer or null and into 1 or 0. QnCreateSphere computes vertices and indices in
 * memory first, then has the global graphics object make both buffers, and gives back either a
 * full sphere or an empty one.
 */
#include "qn/graphics/QnBuffer.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

void* tagQN_VERTEXBUFFER::Lock(uint32_t flags) {
    // Offset 0 with size 0 asks the device for the whole buffer.
    void* data = nullptr;
    return buffer && SUCCEEDED(buffer->Lock(0, 0, &data, flags)) ? data : nullptr;
}

int tagQN_VERTEXBUFFER::Unlock() { return buffer && SUCCEEDED(buffer->Unlock()) ? 1 : 0; }

void* tagQN_INDEXBUFFER::Lock(uint32_t flags) {
    void* data = nullptr;
    return buffer && SUCCEEDED(buffer->Lock(0, 0, &data, flags)) ? data : nullptr;
}

int tagQN_INDEXBUFFER::Unlock() { return buffer && SUCCEEDED(buffer->Unlock()) ? 1 : 0; }

QnSphere QnCreateSphere(float radius, uint32_t slices, uint32_t stacks, uint32_t flags) {
    CQnGraphics* graphics = QN::g_pGlobal ? QN::g_pGlobal->pGraphics : nullptr;
    // At 255 by 255 there are 256 * 256 = 65536 vertices, so the highest index is 65535, the last
    // that fits 16 bits.
    if (!graphics || slices < 3 || stacks < 2 || slices > 255 || stacks > 255) return {};
    const bool normals = flags & kQnSphereNormals, texCoords = flags & kQnSphereTexCoords;
    const uint32_t fvf = D3DFVF_XYZ | (normals ? D3DFVF_NORMAL : 0) | (texCoords ? D3DFVF_TEX1 : 0);
    // The last column repeats the first one's positions, because the seam needs texture coordinate
    // 1 on one side and 0 on the other.
    const uint32_t rows = stacks + 1, columns = slices + 1;

    std::vector<float> vertices;
    for (uint32_t row = 0; row < rows; ++row) {
        const float polar = std::numbers::pi_v<float> * float(row) / float(stacks);
        for (uint32_t column = 0; column < columns; ++column) {
            const float around = 2.0f * std::numbers::pi_v<float> * float(column) / float(slices);
            const float nx = std::sin(polar) * std::cos(around), ny = std::sin(polar) * std::sin(around);
            const float nz = std::cos(polar);
            vertices.insert(vertices.end(), {nx * radius, ny * radius, nz * radius});
            // The position, normal, texture coordinate order must stay as it is, since that is how
            // the FVF lays a vertex out.
            if (normals) vertices.insert(vertices.end(), {nx, ny, nz});
            if (texCoords)
                vertices.insert(vertices.end(), {float(column) / float(slices), float(row) / float(stacks)});
        }
    }
    std::vector<uint16_t> indices;
    for (uint32_t row = 0; row < stacks; ++row) {
        for (uint32_t column = 0; column < slices; ++column) {
            // a is a corner and b the one below it in the next row. With 4 slices a row has 5
            // columns, so the first cell gives triangles 0, 5, 1 and 1, 5, 6.
            const auto a = uint16_t(row * columns + column), b = uint16_t(a + columns);
            indices.insert(indices.end(), {a, b, uint16_t(a + 1), uint16_t(a + 1), b, uint16_t(b + 1)});
        }
    }

    QnSphere sphere;
    const uint32_t vertexCount = rows * columns;
    sphere.vertices = graphics->CreateVertexBuffer(fvf, vertexCount, vertices.data(), D3DUSAGE_WRITEONLY,
                                                   D3DPOOL_MANAGED, 1);
    sphere.indices = graphics->CreateIndexBuffer(D3DFMT_INDEX16, uint32_t(indices.size()), indices.data(),
                                                 D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED, 1);
    // One buffer may exist without the other; both are handed back so a half-made sphere leaves
    // nothing behind.
    if (!sphere.vertices || !sphere.indices) {
        graphics->DeleteVertexBuffer(sphere.vertices);
        graphics->DeleteIndexBuffer(sphere.indices);
        return {};
    }
    sphere.vertexCount = vertexCount;
    sphere.primitiveCount = uint32_t(indices.size() / 3);
    return sphere;
}
