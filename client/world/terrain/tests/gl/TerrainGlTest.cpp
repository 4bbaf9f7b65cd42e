// The terrain through the OpenGL back end: run under a virtual X server (the test registration starts
// one). A camera looks down over 3 x 3 blocks written to the height file, one of them below the sea:
// the terrain's colour fills the ground below the horizon and the sea covers the low block.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/world/terrain/TerrainColourTable.h"
#include "client/world/terrain/TerrainGlobals.h"
#include "client/world/terrain/TerrainTask.h"
#include "client/world/terrain/tests/TerrainFixture.h"
#include "qn/QnGlobal.h"
#include "qn/formats/DdsFile.h"
#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/task/QnTask.h"
#include "tests/support/GlPixels.h"
#include "tests/support/GlScene.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/TerrainHeightFiles.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 240;
constexpr uint32_t kSkyColour = 0xFF3366CC;
constexpr uint32_t kGroundColour = 0xFF20A040;
constexpr uint32_t kSeaColour = 0xFF1030E0;

// A sea tile: one cell's square at height 0.
std::vector<uint8_t> SeaTile() {
    QnModelFrame root;
    root.name = "sea";
    QnModelMesh mesh;
    for (const auto& [x, y] :
         {std::pair{-500.0f, -500.0f}, {500.0f, -500.0f}, {500.0f, 500.0f}, {-500.0f, 500.0f}})
        mesh.vertices.push_back({{x, y, 0.0f}, {0, 0, 1}, kSeaColour, {0, 0}});
    mesh.indices = {0, 1, 2, 0, 2, 3};
    QnModelAttribute attribute;
    attribute.indexCount = 6;
    mesh.attributes.push_back(attribute);
    root.meshes.push_back(mesh);
    return WriteModelFile({root});
}

using terraintest::CameraPort;

void BeginFrameTcb() {
    CQnGraphics& graphics = *QN::g_pGlobal->pGraphics;
    graphics.BeginScene();
    graphics.ClearScreen(kSkyColour, 3, 0);
}

void EndFrameTcb() {
    QN::g_pGlobal->pHierarchy->FlushRendering(0xFFFFFFFF, 0, 0);
    QN::g_pGlobal->pGraphics->EndScene();
}

class TerrainGlTest : public testsupport::GlScene {
  protected:
    TerrainGlTest() : GlScene(u"TerrainGlTest", kWidth, kHeight) {}

    void SetUp() override {
        GlScene::SetUp();
        if (HasFatalFailure()) return;
        savedColours_ = TerrainColours();
        QN::g_pGlobal->pTask = &tasks;
        hierarchy = std::make_unique<CQnfHierarchy>(*graphics);
        QN::g_pGlobal->pHierarchy = hierarchy.get();
        files.AddFile("plain.rss", std::string_view("LIGHTING = FALSE; CULLMODE = NONE;"));
        hierarchy->SetDefaultStateBlock(u"plain.rss");
        previousPort_ = &WorldViewPort::Get();
        WorldViewPort::Install(&port);
    }
    void TearDown() override {
        TerrainStop();
        tasks.DeleteAllTask();
        // The terrain's shared values as the program starts.
        SetTerrainCentreBlock(0, 0);
        SetTerrainViewport(nullptr);
        SetTerrainRenderTask(nullptr);
        SetTerrainTransform(tagQN_3DQST{});
        DestroyGameState();
        WorldViewPort::Install(previousPort_);
        hierarchy.reset();
        TerrainColours() = savedColours_;
        GlScene::TearDown();
    }

    testsupport::OutputCapture output;
    CQnTask tasks;
    std::unique_ptr<CQnfHierarchy> hierarchy;
    CameraPort port;

  private:
    TerrainColourTable savedColours_;
    WorldViewPort* previousPort_ = nullptr;
};

TEST_F(TerrainGlTest, TheGroundLiesBelowTheHorizonAndTheSeaOverTheLowBlock) {
    TerrainColours().fill(kGroundColour);
    // The heights of cells from column 2 on in rows 1 to 3 lie below the sea, so the quad of the block
    // right of the centre block (column 2, row 1) lies below it whole.
    files.AddFile("object/terrain/au.tr", testsupport::WriteTerrainHeightRows(4, [](int column, int row) {
                      return static_cast<std::int16_t>(column >= 2 && row >= 1 ? -100 : 0);
                  }));
    files.AddFile("OBJECT/Terrain/SEA_FAR.DET", SeaTile());
    files.AddFile("OBJECT/Terrain/SEA_NEAR.DET", SeaTile());
    files.AddFile("terrain.rss", std::string_view("LIGHTING = FALSE; CULLMODE = NONE;"));
    const std::vector<uint8_t> white(32 * 32 * 4, 0xFF);
    files.AddFile("terrain_base.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 32, 32, 1, white));

    tagQN_VIEWPORT* camera =
        graphics->CreateViewport(u"game", 1, {0, 0, int32_t(kWidth), int32_t(kHeight)}, 0);
    // The sea is drawn after the camera's far clip is back, against the depths the terrain left at its
    // own far clip: with both the same, the sea 61 above the low block's ground wins.
    camera->SetPerspectiveRH(0.785398f, 1.0f, 30000.0f);
    camera->SetViewRH({500.0f, 500.0f, 300.0f}, {1500.0f, 500.0f, -39.0f}, {0.0f, 0.0f, 1.0f});
    port.camera = camera;

    GameState& state = *GetGameState();
    state.areaNumber = 3;
    // The centre block is column 1, row 1 of the height file.
    state.worldOrigin = {13301, -12002, 0};
    tagQN_TASK* begin = tasks.CreateTask(u"Begin", 0, 0x2000000, 0, 0, nullptr, nullptr);
    begin->CreateTcb(u"begin", BeginFrameTcb, 0, 0, 0, nullptr, nullptr);
    state.tasks[GameState::SlotRend3DGs] =
        tasks.CreateTask(u"Rend3DGs", 0, 0x3000000, 0, 0, nullptr, nullptr);
    tagQN_TASK* end = tasks.CreateTask(u"End", 0, 0x4000000, 0, 0, nullptr, nullptr);
    end->CreateTcb(u"end", EndFrameTcb, 0, 0, 0, nullptr, nullptr);
    ASSERT_NE(TerrainStart(), nullptr);
    ResumeTerrainTask();
    tasks.ExecuteAllTask();  // placeholders
    tasks.ExecuteAllTask();  // the blocks arrive, the sea tile loads

    const std::vector<uint32_t> screen = ReadFrame();
    ASSERT_EQ(screen.size(), size_t{kWidth} * kHeight);
    const auto at = [&](uint32_t x, uint32_t y) { return screen[size_t{y} * kWidth + x]; };
    testsupport::ExpectPixelNear(at(kWidth / 2, 4), kSkyColour, "above the horizon");
    testsupport::ExpectPixelNear(at(kWidth / 2, kHeight - 4), kGroundColour, "the ground under the camera");
    testsupport::ExpectPixelNear(at(kWidth / 2, kHeight / 2), kSeaColour, "the sea over the low block");
}

}  // namespace
