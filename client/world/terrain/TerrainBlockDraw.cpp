/*
 * Puts a terrain block on screen in two steps. ScheduleRender stitches the block's seams, drops
 * far blocks with no corner in view and queues a TCB on the terrain render task; when that TCB
 * runs, Draw hands matrices, eye position and vertex buffer to the device. Both steps place the
 * block with the same BlockWorld matrix, so culling and drawing agree on its position. The TCB
 * keeps a bare pointer, so the block must outlive it.
 */
#include "client/world/terrain/TerrainBlock.h"

#include <cstdlib>

#include "client/world/terrain/MatrixProduct.h"
#include "client/world/terrain/TerrainGlobals.h"
#include "client/world/terrain/TerrainManager.h"
#include "client/world/terrain/TerrainTask.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnBuffer.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/task/QnTask.h"

namespace {

// What a "render_terrain" TCB draws.
struct RenderTerrainWork {
    TerrainBlock* block;
    std::int32_t dx;
    std::int32_t dy;
};

// The block placed at its offset from the centre block; offsets grow downwards in y.
tagQN_4DMATRIX BlockWorld(std::int32_t dx, std::int32_t dy) {
    // With a block size of 1000, offset (2, 3) is placed at (2000, -3000, 0).
    return tagQN_4DMATRIX::Translation(
        {TerrainBlock::kSize * static_cast<float>(dx), -TerrainBlock::kSize * static_cast<float>(dy), 0.0f});
}

tagQN_4DVECTOR Apply(const tagQN_4DMATRIX& m, const tagQN_4DVECTOR& p) {
    tagQN_4DVECTOR c;
    float* out[4] = {&c.x, &c.y, &c.z, &c.w};
    for (int i = 0; i < 4; ++i)
        *out[i] = m.m[i][0] * p.x + m.m[i][1] * p.y + m.m[i][2] * p.z + m.m[i][3] * p.w;
    return c;
}

void RenderTerrainTcb() {
    const RenderTerrainWork& work = CurrentWork<RenderTerrainWork>();
    work.block->Draw(work.dx, work.dy);
    // The TCB removes itself, so one scheduling gives one draw.
    QnDeleteCurrentTcb();
}

}  // namespace

tagQN_TCB* TerrainBlock::ScheduleRender(std::int32_t dx, std::int32_t dy, std::uint32_t priority) {
    // Stitching comes before the early returns, so a block that is culled this time still gets its
    // seams.
    StitchRightEdge();
    StitchBottomEdge();
    StitchCorner();
    // The centre block and its eight neighbours skip the view test.
    if ((std::abs(dx) > 1 || std::abs(dy) > 1) && !IsInView(GetTerrainViewport(), dx, dy)) return nullptr;
    tagQN_TASK* render = GetTerrainRenderTask();
    if (!render || !HasGeometry()) return nullptr;
    return render->CreateTcbWith<RenderTerrainWork>(u"render_terrain", priority, RenderTerrainTcb, this, dx,
                                                    dy);
}

bool TerrainBlock::IsInView(const tagQN_VIEWPORT* viewport, std::int32_t dx, std::int32_t dy) const {
    if (!viewport) return true;
    tagQN_4DMATRIX pv, m;
    // The result is the middle argument: pv = P * V, then m = pv * world, all for column vectors.
    MultiplyMatrix4(viewport->P, pv, viewport->V);
    MultiplyMatrix4(pv, m, BlockWorld(dx, dy));
    for (const tagQN_4DVECTOR& corner : corners_) {
        tagQN_4DVECTOR c = Apply(m, corner);
        // A zero w has its own branch because the division below cannot take it.
        if (c.w == 0.0f) {
            c = {};
        } else if (c.w != 1.0f) {
            const float w = c.w;
            c = {c.x / w, c.y / w, c.z / w, c.w / w};
        }
        // One corner inside the clip volume is enough; z runs from 0 to w, as Direct3D has it.
        if (-c.w <= c.x && c.x <= c.w && -c.w <= c.y && c.y <= c.w && 0.0f <= c.z && c.z <= c.w) return true;
    }
    return false;
}

void TerrainBlock::Draw(std::int32_t dx, std::int32_t dy) {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    if (!graphics || !vertices_) return;
    const tagQN_4DMATRIX world = BlockWorld(dx, dy);
    if (owner_ && record_.heightMin <= GetSeaLevel())
        MarkOceanCell(*owner_, static_cast<std::int32_t>(world.m[0][3]),
                      static_cast<std::int32_t>(world.m[1][3]));

    QnDevice& device = *graphics->GetDevice();
    // The device takes row-vector matrices.
    const tagQN_4DMATRIX deviceWorld = world.Transposed();
    device.SetTransform(D3DTS_WORLD, &deviceWorld);
    const tagQN_VIEWPORT* viewport = GetTerrainViewport();
    const tagQN_4DMATRIX projection = viewport ? viewport->P : tagQN_4DMATRIX{};
    const tagQN_4DMATRIX view = viewport ? viewport->V : tagQN_4DMATRIX{};
    tagQN_4DMATRIX viewWorld, all;
    MultiplyMatrix4(view, viewWorld, world);
    MultiplyMatrix4(projection, all, viewWorld);
    // Each matrix fills four registers, one row in each: 0 to 3, 4 to 7 and 8 to 11. The eye
    // follows in 12.
    device.SetVertexShaderConstantF(0, &all.m[0][0], 4);
    device.SetVertexShaderConstantF(4, &world.m[0][0], 4);
    device.SetVertexShaderConstantF(8, &viewWorld.m[0][0], 4);
    tagQN_3DVECTOR camera;
    GetTerrainCameraPosition(camera);
    const float eye[4] = {camera.x, camera.y, camera.z, 1.0f};
    device.SetVertexShaderConstantF(12, eye, 1);
    device.SetStreamSource(0, vertices_->buffer.get(), 0, vertices_->stride);
    // Four strip indices give 4 - 2 = 2 triangles. The index buffer is not set here and must
    // already be on the device.
    device.DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, kVertexCount, 0,
                                TerrainManager::kQuadIndexCount - 2);
}
