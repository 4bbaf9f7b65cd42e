// Towns through the OpenGL back end: run under a virtual X server (the test registration starts one). A
// part of two elements, a red square and a green one written as model files, is entered, placed and
// drawn by the town task; a camera looking straight down sees each square fill its screen box.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/world/towns/RendTown.h"
#include "client/world/towns/TownAreaActions.h"
#include "client/world/towns/tests/TownFixture.h"
#include "qn/graphics/gl/GlBackEnd.h"
#include "tests/support/GlWindow.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 240;
constexpr uint32_t kSkyColour = 0xFF3366CC;
// Colours are written as alpha, red, green and blue from the highest byte down, all of them
// opaque.
constexpr uint32_t kRed = 0xFFE02020;
constexpr uint32_t kGreen = 0xFF20C040;

// A square of side 20 around its origin in the colour.
std::vector<uint8_t> Square(uint32_t colour) {
    QnModelFrame root;
    root.name = "square";
    // The box repeats the extent of the vertices below, so the two have to be changed together.
    root.boxMin = {-10, -10, 0};
    root.boxMax = {10, 10, 0};
    QnModelMesh mesh;
    for (const auto& [x, y] : {std::pair{-10.0f, -10.0f}, {10.0f, -10.0f}, {10.0f, 10.0f}, {-10.0f, 10.0f}})
        mesh.vertices.push_back({{x, y, 0.0f}, {0, 0, 1}, colour, {0, 0}});
    // Two triangles that share the diagonal from corner 0 to corner 2.
    mesh.indices = {0, 1, 2, 0, 2, 3};
    QnModelAttribute attribute;
    // Covers all six indices; a smaller count would leave part of the square out.
    attribute.indexCount = 6;
    mesh.attributes.push_back(attribute);
    root.meshes.push_back(mesh);
    return WriteModelFile({root});
}

// Opens the scene and paints the sky colour, so it has to run before any task that draws in the
// same frame.
void BeginFrameTcb() {
    CQnGraphics& graphics = *QN::g_pGlobal->pGraphics;
    graphics.BeginScene();
    graphics.ClearScreen(kSkyColour, 3, 0);
}

void EndFrameTcb() {
    // The hierarchy holds the submitted frames until now. They have to be flushed while the scene
    // is still open.
    QN::g_pGlobal->pHierarchy->FlushRendering(0xFFFFFFFF, 0, 0);
    QN::g_pGlobal->pGraphics->EndScene();
}

// Builds graphics and hierarchy on a real OpenGL window and points the engine's globals at them
// for the length of one test.
class TownGlTest : public testing::Test {
  protected:
    void SetUp() override {
        // Saved ahead of the assertion, because TearDown also runs after a failed SetUp and copies
        // this back.
        saved_ = *QN::g_pGlobal;
        ASSERT_NE(gl.backEnd, nullptr)
            << "no display or no OpenGL: run this test under xvfb-run (ctest does): " << gl.error;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pTask = &tasks;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        g.backBufferWidth = kWidth;
        g.backBufferHeight = kHeight;
        // The window's back end moves into the graphics object. The hierarchy is built on that
        // object and so comes after it.
        graphics = std::make_unique<CQnGraphics>(gl.Take(), kWidth, kHeight);
        g.pGraphics = graphics.get();
        hierarchy = std::make_unique<CQnfHierarchy>(*graphics);
        g.pHierarchy = hierarchy.get();
        // Without lighting the vertex colours reach the screen as they are, and without culling
        // the winding of the triangles does not matter. The pixel checks rely on the first.
        files.AddFile("plain.rss", std::string_view("LIGHTING = FALSE; CULLMODE = NONE;"));
        hierarchy->SetDefaultStateBlock(u"plain.rss");
        previousView_ = &WorldViewPort::Get();
        WorldViewPort::Install(&view);
        previousPlayers_ = &PlayersPort::Get();
        PlayersPort::Install(&own);
    }
    void TearDown() override {
        // The tasks go first, while the graphics, the hierarchy and the globals they may use are
        // still there.
        tasks.DeleteAllTask();
        DestroyGameState();
        DestroyOptionSettings();
        WorldViewPort::Install(previousView_);
        PlayersPort::Install(previousPlayers_);
        // The hierarchy refers to the graphics object, so it is released before it.
        hierarchy.reset();
        graphics.reset();
        *QN::g_pGlobal = saved_;
    }

    // Declared first and so destroyed last, after the members that draw into the window.
    testsupport::GlWindow gl{u"TownGlTest", kWidth, kHeight};
    testsupport::OutputCapture output;
    CQnTask tasks;
    // Has to stand before file, which is constructed from it.
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnfHierarchy> hierarchy;
    towntest::ViewPort view;
    towntest::OwnPlayerAt own;

  private:
    tagQN_GLOBAL saved_;
    WorldViewPort* previousView_ = nullptr;
    PlayersPort* previousPlayers_ = nullptr;
};

TEST_F(TownGlTest, TwoWrittenElementsFillTheirScreenBoxes) {
    // One element of each kind, cached and permanent, so both ways of loading end in pixels.
    files.AddFile("resource/town/part.set",
                  testsupport::TownModelSetFile(
                      {{.x = -30, .name = u"red.DET", .cached = 1}, {.x = 30, .name = u"green.DET"}}));
    files.AddFile("resource/town/red.DET", Square(kRed));
    files.AddFile("resource/town/green.DET", Square(kGreen));
    files.AddFile("resource/DATA/dat_0001/PartList.ADF",
                  testsupport::TownPartListFile({{.id = 1, .z = 0.001f, .drawFlag = 1}}).bytes);

    tagQN_VIEWPORT* camera =
        graphics->CreateViewport(u"game", 1, {0, 0, int32_t(kWidth), int32_t(kHeight)}, 0);
    // A field of view of 90 degrees makes half the view's height equal to the distance, which
    // keeps the pixel sums below simple.
    camera->SetPerspectiveRH(1.5707963f, 1.0f, 1000.0f);
    camera->SetViewRH({0, 0, 101}, {0, 0, 1}, {0, 1, 0});
    graphics->SetCurrentViewport(camera);
    view.camera = camera;

    GameState& state = *GetGameState();
    // The same area number is passed to the area change handler below.
    state.areaNumber = 3;
    GetOptionSettings()->townDisplayAmount.value = 24.0f;
    // The three tasks created here are numbered in the order the frame needs: begin, the 3D
    // drawing, end.
    tagQN_TASK* begin = tasks.CreateTask(u"Begin", 0, 0x2000000, 0, 0, nullptr, nullptr);
    begin->CreateTcb(u"begin", BeginFrameTcb, 0, 0, 0, nullptr, nullptr);
    state.tasks[GameState::SlotRend3DGs] =
        tasks.CreateTask(u"Rend3DGs", 0, 0x3000000, 0, 0, nullptr, nullptr);
    tagQN_TASK* end = tasks.CreateTask(u"End", 0, 0x4000000, 0, 0, nullptr, nullptr);
    end->CreateTcb(u"end", EndFrameTcb, 0, 0, 0, nullptr, nullptr);
    state.tasks[GameState::SlotRendTown] = CreateRendTownTask();
    TownAreaChangeHandler(1, -1, 3, 0);
    // Both squares can load in the same frame, one from each list, and the remaining frames leave
    // room for placing and drawing.
    for (int frame = 0; frame < 3; ++frame) tasks.ExecuteAllTask();  // one model of each list a frame

    std::vector<uint32_t> screen;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(graphics->GetDevice()->BackEnd().ReadPixels(nullptr, screen, width, height));
    ASSERT_EQ(width, kWidth);
    const auto at = [&](uint32_t x, uint32_t y) { return screen[size_t{y} * width + x]; };
    // 100 above the squares with a vertical field of view of a quarter turn, 100 units span half the
    // screen's height: the squares' centres lie 30 / 100 of that left and right of the middle.
    const uint32_t red = kWidth / 2 - uint32_t(0.3f * (kHeight / 2));
    // 0.3 * 120 is 36 pixels, so the centres lie at x = 124 and 196. A side of 20 covers 24
    // pixels, which keeps each sample 12 pixels away from an edge.
    const uint32_t green = kWidth / 2 + uint32_t(0.3f * (kHeight / 2));
    testsupport::ExpectPixelNear(at(red, kHeight / 2), kRed, "the cached element");
    testsupport::ExpectPixelNear(at(green, kHeight / 2), kGreen, "the permanent element");
    // The red square ends near x = 136 and the green one starts near 184, so the middle at 160
    // shows sky.
    testsupport::ExpectPixelNear(at(kWidth / 2, kHeight / 2), kSkyColour, "between them");
    testsupport::ExpectPixelNear(at(4, 4), kSkyColour, "the corner");
}

}  // namespace
