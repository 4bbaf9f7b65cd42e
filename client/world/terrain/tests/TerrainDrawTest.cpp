/*
 * Draws terrain blocks through a recording device and looks at what reached it: shader constants,
 * transforms, the draw call and the state left behind. The fixture aims the camera along +x and
 * hands it and the render task to the terrain before a test builds a block. Offsets given to a
 * block count in blocks of 1000 units, with y turned round, so (2, -1) lies at (2000, 1000). The
 * last test starts the terrain task for a whole frame instead of handling single blocks, and
 * compares the state after it with the state before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "client/world/terrain/MatrixProduct.h"
#include "client/world/terrain/OceanGrid.h"
#include "client/world/terrain/TerrainBlock.h"
#include "client/world/terrain/TerrainGlobals.h"
#include "client/world/terrain/TerrainManager.h"
#include "client/world/terrain/tests/TerrainFixture.h"
#include "qn/graphics/QnLighting.h"
#include "tests/support/TerrainHeightFiles.h"

namespace {

// Two pointers pick the vector's range constructor, so this copies the 16 floats in memory order.
std::vector<float> Values(const tagQN_4DMATRIX& m) { return {&m.m[0][0], &m.m[0][0] + 16}; }

class TerrainDrawTest : public terraintest::TerrainTest {
  protected:
    TerrainDrawTest() {
        camera->SetViewRH({500.0f, -500.0f, 100.0f}, {10000.0f, -500.0f, 100.0f}, {0.0f, 0.0f, 1.0f});
        SetTerrainViewport(camera);
        SetTerrainRenderTask(render);
    }
    // The first upload that starts at the given register, or null. The pointer goes into
    // recorder->calls and may not survive a clear or a further recorded call.
    const QnDeviceCall* Constants(std::uint32_t start) const {
        for (const QnDeviceCall& call : recorder->calls)
            if (call.kind == QnDeviceCallKind::SetVertexShaderConstantF && call.args[0] == start)
                return &call;
        return nullptr;
    }
    KQ_TerrainMesh Record(std::int16_t heightMin) const {
        KQ_TerrainMesh record;
        record.heightMin = record.heightMax = heightMin;
        return record;
    }
};

TEST_F(TerrainDrawTest, ABlockIsDrawnAsOneStripWithItsTransformsInTheConstants) {
    TerrainManager manager;
    TerrainBlock block(&manager, Record(10), 5, 5);
    recorder->calls.clear();
    block.Draw(2, -1);

    const tagQN_4DMATRIX world = tagQN_4DMATRIX::Translation({2000.0f, 1000.0f, 0.0f});
    tagQN_4DMATRIX viewWorld, all;
    // The result is the middle argument: viewWorld = V * world, then all = P * viewWorld. The
    // shader constants take these as they are, while the device's world transform is the
    // transposed one.
    MultiplyMatrix4(camera->V, viewWorld, world);
    MultiplyMatrix4(camera->P, all, viewWorld);
    ASSERT_NE(Constants(0), nullptr);
    EXPECT_EQ(Constants(0)->args[1], 4u);
    EXPECT_EQ(Constants(0)->values, Values(all));
    EXPECT_EQ(Constants(4)->values, Values(world));
    EXPECT_EQ(Constants(8)->values, Values(viewWorld));
    ASSERT_NE(Constants(12), nullptr);
    EXPECT_EQ(Constants(12)->values[3], 1.0f);

    const auto draw = std::find_if(
        recorder->calls.begin(), recorder->calls.end(),
        [](const QnDeviceCall& call) { return call.kind == QnDeviceCallKind::DrawIndexedPrimitive; });
    ASSERT_NE(draw, recorder->calls.end());
    EXPECT_EQ(draw->args, (std::vector<std::uint32_t>{D3DPT_TRIANGLESTRIP, 0, 0, 81, 0, 2}));
    const auto world0 =
        std::find_if(recorder->calls.begin(), recorder->calls.end(), [](const QnDeviceCall& call) {
            return call.kind == QnDeviceCallKind::SetTransform && call.args[0] == D3DTS_WORLD;
        });
    ASSERT_NE(world0, recorder->calls.end());
    EXPECT_EQ(world0->values, Values(world.Transposed())) << "the device takes row vectors";
}

TEST_F(TerrainDrawTest, ABlockAtSeaLevelMarksItsSeaCellAndOneAboveDoesNot) {
    TerrainManager manager;
    // The limit lies between these two: a block at -39 marks a cell, one at -38 does not. The
    // higher one is drawn first, so the mark found at the end can come from the low one alone. Its
    // y offset of 2 becomes -2 in the ocean grid.
    TerrainBlock low(&manager, Record(-39), 5, 5);
    TerrainBlock high(&manager, Record(-38), 6, 5);
    high.Draw(1, 2);
    EXPECT_TRUE(manager.Ocean()->MarkedCells().empty());
    low.Draw(1, 2);
    EXPECT_EQ(manager.Ocean()->MarkedCells(), (std::vector<std::uint32_t>{OceanGrid::CellIndex(1, -2)}));
}

TEST_F(TerrainDrawTest, OutsideTheNineAroundTheCentreOnlyBlocksInTheCamerasOwnViewAreDrawn) {
    TerrainManager manager;
    TerrainBlock block(&manager, Record(0), 0, 0);
    // The eye is at x = 500: block 3 starts 2500 ahead, block 7 starts 6500 ahead, and block -3
    // ends at -2000, behind it.
    EXPECT_TRUE(block.IsInView(camera, 3, 0)) << "ahead";
    EXPECT_FALSE(block.IsInView(camera, 7, 0)) << "past the camera's far clip of 5000";
    EXPECT_FALSE(block.IsInView(camera, -3, 0)) << "behind";
    // Block -1 is behind the eye as well and is scheduled all the same, because it is one of the
    // nine.
    EXPECT_NE(block.ScheduleRender(-1, 0, 388), nullptr) << "the nine are never tested";
    EXPECT_EQ(block.ScheduleRender(-3, 0, 388), nullptr);
    EXPECT_EQ(block.ScheduleRender(7, 0, 388), nullptr);
    tagQN_TCB* drawn = block.ScheduleRender(3, 0, 388);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->name, u"render_terrain");
    EXPECT_EQ(drawn->order, 388u);
    Frame();
    EXPECT_TRUE(render->Tcbs().empty()) << "one-shot";
}

TEST_F(TerrainDrawTest, AfterThePassesTheCamerasFarClipTheFormatAndTheDefaultMaterialAreBack) {
    files.AddFile("object/terrain/au.tr",
                  testsupport::WriteTerrainHeightRows(1, [](int, int) { return -50; }));
    GetGameState()->worldOrigin = {13310, -12001, 0};
    TerrainStart();
    ResumeTerrainTask();
    QnDevice& device = *graphics->GetDevice();
    // A format other than the terrain's, so that finding it again after the frame means it was put
    // back.
    device.SetFVF(0x112);
    const tagQN_4DMATRIX projection = camera->P;
    Frame();

    EXPECT_EQ(camera->farClip, 5000.0f);
    EXPECT_EQ(Values(camera->P), Values(projection));
    std::uint32_t fvf = 0;
    device.GetFVF(&fvf);
    EXPECT_EQ(fvf, 0x112u);
    EXPECT_EQ(graphics->CurrentMaterial(), nullptr);
    D3DMATERIAL9 material;
    device.GetMaterial(&material);
    EXPECT_EQ(std::memcmp(&material, &graphics->DefaultMaterial()->material, sizeof material), 0);
    tagQN_4DMATRIX stage1;
    device.GetTransform(D3DTS_TEXTURE1, &stage1);
    EXPECT_EQ(Values(stage1), Values(tagQN_4DMATRIX{}));

    // Meanwhile the blocks were drawn with the terrain's format, material and far clip.
    const auto setFvf =
        std::find_if(recorder->calls.begin(), recorder->calls.end(), [](const QnDeviceCall& call) {
            return call.kind == QnDeviceCallKind::SetFVF && call.args[0] == kTerrainVertexFvf;
        });
    // The checks above would hold in a frame that drew no terrain too; this shows that the terrain
    // format was really set in it.
    EXPECT_NE(setFvf, recorder->calls.end());
    const auto terrainMaterial =
        std::find_if(recorder->calls.begin(), recorder->calls.end(),
                     [](const QnDeviceCall& call) { return call.kind == QnDeviceCallKind::SetMaterial; });
    EXPECT_NE(terrainMaterial, recorder->calls.end());
}

}  // namespace
