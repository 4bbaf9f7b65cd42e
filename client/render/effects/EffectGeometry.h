#pragma once

#include <cstdint>
#include <span>

#include "client/render/effects/EffectInstances.h"
#include "qn/formats/DeviceValues.h"
#include "qn/math/QnMath.h"

struct tagQN_INDEXBUFFER;
struct tagQN_STATEBLOCK;
struct tagQN_TEXTURE;
struct tagQN_VERTEXBUFFER;

// The meshes of the effects: every live instance's copy of the effect's template in one dynamic vertex
// buffer, drawn by one indexed call over an index buffer filled once for all 100 copies.

struct TexturedEffectVertex {
    static constexpr uint32_t kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    tagQN_3DVECTOR position;
    uint32_t colour = 0xFFFFFFFF;
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(TexturedEffectVertex) == 24);

struct ColouredEffectVertex {
    static constexpr uint32_t kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;
    tagQN_3DVECTOR position;
    uint32_t colour = 0;
};
static_assert(sizeof(ColouredEffectVertex) == 16);

// A template vertex: where it lies in the instance's frame, and where in its texture cell.
struct EffectTemplateVertex {
    float x, y, z, u, v;
};

// Four quads of two triangles each (first, second, fourth and first, fourth, third vertex).
inline constexpr uint16_t kFourQuadIndices[24] = {0, 1, 3,  0, 3,  2,  4,  5,  7,  4,  7,  6,
                                                  8, 9, 11, 8, 11, 10, 12, 13, 15, 12, 15, 14};

// Where a kind of four-quad effect puts the template's points, for an instance of size 1.
struct FourQuadShape {
    tagQN_3DVECTOR points[16];
};

// The cell of a frame in a square sheet of cells (8 x 8 unless said), spread over a quad's four vertices:
// across puts the sheet's u axis along the quad's x, along puts it along the quad's length.
enum class CellCorners : uint8_t { Across, Along };
void SetQuadCell(std::span<TexturedEffectVertex> quad, uint32_t frame, CellCorners corners,
                 uint32_t cellsPerRow = 8);

// The point scaled by the transform's scale, rotated by its rotation (q p q*, taken as the equal
// p + 2w (u x p) + 2 u x (u x p) of a unit q = (u, w)) and moved by its translation.
inline tagQN_3DVECTOR TransformPointByQst(const tagQN_3DVECTOR& point, const tagQN_3DQST& transform) {
    const tagQN_3DVECTOR p{point.x * transform.scale.x, point.y * transform.scale.y,
                           point.z * transform.scale.z};
    const tagQN_QUATERNION& q = transform.rotation;
    const tagQN_3DVECTOR u{q.x, q.y, q.z};
    const tagQN_3DVECTOR c = u.Cross(p) * 2.0f;
    return p + c * q.w + u.Cross(c) + transform.translation;
}

class EffectGeometryBatch {
  public:
    // Buffers for 100 copies of a template of verticesPer vertices of the format and of the indices. A
    // textured template's vertices (TexturedEffectVertex) fill the vertex buffer once with their copies.
    EffectGeometryBatch(uint32_t fvf, uint32_t verticesPer, std::span<const uint16_t> indices,
                        std::span<const EffectTemplateVertex> texturedTemplate = {});
    ~EffectGeometryBatch();
    EffectGeometryBatch(const EffectGeometryBatch&) = delete;
    EffectGeometryBatch& operator=(const EffectGeometryBatch&) = delete;

    // The whole vertex buffer, locked with discard; empty when it cannot be locked.
    template <class Vertex>
    std::span<Vertex> Lock() {
        void* bytes = LockBytes();
        return {static_cast<Vertex*>(bytes), bytes ? verticesPer_ * kEffectInstanceLimit : 0};
    }
    void Unlock();
    // Draws the first instances copies (none: nothing happens) with the block current, no shaders, no
    // material, the texture (or none) on stage 0 and the world (the device's and the shader
    // constants') at identity.
    void Draw(uint32_t instances, tagQN_STATEBLOCK* block, tagQN_TEXTURE* texture);

  private:
    void* LockBytes();

    uint32_t fvf_;
    uint32_t verticesPer_;
    uint32_t trianglesPer_;
    tagQN_VERTEXBUFFER* vertices_ = nullptr;
    tagQN_INDEXBUFFER* indices_ = nullptr;
    void* locked_ = nullptr;
};
