/*
 * Builds the shared vertex and index buffers for an effect's instances and draws them in one call.
 * The constructor repeats the index pattern, and a textured template if given, for every possible
 * instance. After that an effect locks the vertices, writes them, unlocks and calls Draw with the
 * number of live instances.
 */
#include "client/render/effects/EffectGeometry.h"

#include <vector>

#include "client/model/MaterialConstants.h"
#include "client/render/DeviceBindings.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

namespace {

CQnGraphics* Graphics() { return QN::g_pGlobal->pGraphics; }

}  // namespace

void SetQuadCell(std::span<TexturedEffectVertex> quad, uint32_t frame, CellCorners corners,
                 uint32_t cellsPerRow) {
    const float c = 1.0f / float(cellsPerRow);
    // Cells are counted along the rows: frame 10 in a sheet of 8 per row is column 2, row 1, so cu
    // is 0.25 and cv 0.125. The frame is not wrapped, so it must be below cellsPerRow squared.
    const float cu = float(frame % cellsPerRow) * c, cv = float(frame / cellsPerRow) * c;
    const float across[4][2] = {{cu + c, cv + c}, {cu, cv + c}, {cu + c, cv}, {cu, cv}};
    const float along[4][2] = {{cu, cv + c}, {cu, cv}, {cu + c, cv + c}, {cu + c, cv}};
    const auto& uv = corners == CellCorners::Across ? across : along;
    for (size_t i = 0; i < 4 && i < quad.size(); ++i) {
        quad[i].u = uv[i][0];
        quad[i].v = uv[i][1];
    }
}

EffectGeometryBatch::EffectGeometryBatch(uint32_t fvf, uint32_t verticesPer,
                                         std::span<const uint16_t> indices,
                                         std::span<const EffectTemplateVertex> texturedTemplate)
    : fvf_(fvf), verticesPer_(verticesPer), trianglesPer_(uint32_t(indices.size() / 3)) {
    CQnGraphics* graphics = Graphics();
    if (!graphics) return;
    const uint32_t copies = kEffectInstanceLimit;
    vertices_ = graphics->CreateVertexBuffer(fvf, copies * verticesPer, nullptr,
                                             D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, D3DPOOL_DEFAULT, 1);
    indices_ = graphics->CreateIndexBuffer(D3DFMT_INDEX16, copies * uint32_t(indices.size()), nullptr,
                                           D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED, 1);
    if (auto* out = indices_ ? static_cast<uint16_t*>(indices_->Lock(D3DLOCK_NOSYSLOCK)) : nullptr) {
        // Each copy's indices move on by its first vertex: with 16 vertices per copy, index 3
        // becomes 19 in copy 1. The sum must fit 16 bits, which 100 copies of 16 vertices do, with
        // 1599 the highest.
        for (uint32_t k = 0; k < copies; ++k)
            for (uint16_t index : indices) *out++ = uint16_t(index + k * verticesPer);
        indices_->Unlock();
    }
    if (texturedTemplate.empty()) return;
    std::span<TexturedEffectVertex> out = Lock<TexturedEffectVertex>();
    for (uint32_t i = 0; i < out.size(); ++i) {
        // The remainder repeats the template, which must therefore have verticesPer entries to
        // stay in step with the indices: with 16, vertex 17 is point 1 of copy 1.
        const EffectTemplateVertex& t = texturedTemplate[i % texturedTemplate.size()];
        out[i] = {{t.x, t.y, t.z}, 0xFFFFFFFF, t.u, t.v};
    }
    if (!out.empty()) Unlock();
}

EffectGeometryBatch::~EffectGeometryBatch() {
    CQnGraphics* graphics = Graphics();
    // The graphics object may be gone before the batch; its buffers are then left alone.
    if (!graphics) return;
    graphics->DeleteVertexBuffer(vertices_);
    graphics->DeleteIndexBuffer(indices_);
}

void* EffectGeometryBatch::LockBytes() {
    // Discard lets the driver hand out new memory instead of waiting for a draw that still reads
    // the old; it needs the dynamic usage set at creation.
    locked_ = vertices_ ? vertices_->Lock(D3DLOCK_DISCARD) : nullptr;
    return locked_;
}

// Does nothing after a failed lock, and the span from Lock must not be used afterwards.
void EffectGeometryBatch::Unlock() {
    if (locked_) vertices_->Unlock();
    locked_ = nullptr;
}

// The count must not exceed the 100 copies the buffers hold; it is not clamped here.
void EffectGeometryBatch::Draw(uint32_t instances, tagQN_STATEBLOCK* block, tagQN_TEXTURE* texture) {
    CQnGraphics* graphics = Graphics();
    if (instances == 0 || !graphics) return;
    QnDevice& device = *graphics->GetDevice();
    // The block goes first, so that the settings made after it hold over whatever it sets.
    graphics->MakeStateBlockCurrent(0, block);
    device.SetFVF(fvf_);
    SetStreamBuffer(0, vertices_, 0);
    device.SetIndices(indices_ ? indices_->buffer.get() : nullptr);
    device.SetVertexShader(nullptr);
    device.SetPixelShader(nullptr);
    SetMaterialConstants(nullptr);
    SetStageTexture(0, texture);
    SetWorldTransform(tagQN_4DMATRIX{});
    // Live instances must fill the front of the buffer, as drawing starts at copy 0. Three
    // instances of four quads are 48 vertices and 24 triangles.
    device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, instances * verticesPer_, 0,
                                instances * trianglesPer_);
}
