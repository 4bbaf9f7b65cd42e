// A game-scene frame through the OpenGL back end: run under a virtual X server (the test registration
// starts one). The frame's pixels are read back: the sky behind the scene, and the radar's points in the
// radar texture; and the shadow texture with a player's blob.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/gamewindow/RadarWindow.h"
#include "client/player/PlayerObject.h"
#include "client/render/CameraTask.h"
#include "client/render/PlayerShadows.h"
#include "client/render/Radar.h"
#include "client/render/RenderChains.h"
#include "client/render/tests/RenderFixture.h"
#include "client/world/GroundHeight.h"
#include "qn/formats/DdsFile.h"
#include "qn/graphics/QnTexture.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "tests/support/GlPixels.h"
#include "tests/support/GlScene.h"
#include "tests/support/RadarWindows.h"

namespace {

// A small frame is enough, as only single pixels are read back.
constexpr uint32_t kWidth = 320, kHeight = 240;
constexpr uint32_t kSkyColour = 0xFF3366CC;
constexpr uint32_t kFriendly = 0xFF80FF00;

// A wall of the colour 100 ahead along y, far wider than the view.
std::vector<uint8_t> SkyModel() {
    QnModelFrame root;
    root.name = "sky";
    QnModelMesh mesh;
    for (const auto& [x, z] :
         {std::pair{-2000.0f, -2000.0f}, {2000.0f, -2000.0f}, {2000.0f, 2000.0f}, {-2000.0f, 2000.0f}})
        mesh.vertices.push_back({{x, 100.0f, z}, {0, -1, 0}, kSkyColour, {0, 0}});
    // Two triangles share the diagonal from corner 0 to corner 2. The six indices must agree with
    // the attribute's indexCount below.
    mesh.indices = {0, 1, 2, 0, 2, 3};
    QnModelAttribute attribute;
    attribute.indexCount = 6;
    mesh.attributes.push_back(attribute);
    root.meshes.push_back(mesh);
    return WriteModelFile({root});
}

// Pixels are stored row by row. Widening y first keeps the product in size_t.
uint32_t At(const std::vector<uint32_t>& argb, uint32_t width, uint32_t x, uint32_t y) {
    return argb[size_t{y} * width + x];
}

// Adds a scheduler and a hierarchy to the OpenGL scene of the base class. They are connected in
// SetUp, not in the constructor, because the hierarchy needs the graphics object that the base's
// SetUp provides.
class RenderGlTest : public testsupport::GlScene {
  protected:
    RenderGlTest() : GlScene(u"RenderGlTest", kWidth, kHeight) {}

    void SetUp() override {
        GlScene::SetUp();
        // A fatal failure in the base returns only from the base's SetUp, so it has to be checked
        // here before graphics is used.
        if (HasFatalFailure()) return;
        QN::g_pGlobal->pTask = &tasks;
        hierarchy = std::make_unique<CQnfHierarchy>(*graphics);
        QN::g_pGlobal->pHierarchy = hierarchy.get();
        // The file must exist before it is named as the default state block. CULLMODE = NONE lets
        // triangles show whichever way they are wound.
        files.AddFile("fog.rss", std::string_view("LIGHTING = FALSE; CULLMODE = NONE;"));
        hierarchy->SetDefaultStateBlock(u"fog.rss");
    }
    void TearDown() override {
        // A test's local players and links are already destroyed when this runs, so the pointers
        // to them are dropped before the game state goes. The hierarchy is released before the
        // base, as it was built on the graphics object.
        tasks.DeleteAllTask();
        GameWindowRegistry::Destroy();
        GetGameState()->playerList.clear();
        GetGameState()->SetOwnPlayer(nullptr);
        DestroyGameState();
        DestroyClientSession();
        hierarchy.reset();
        GlScene::TearDown();
    }

    CQnTask tasks;
    std::unique_ptr<CQnfHierarchy> hierarchy;
};

TEST_F(RenderGlTest, TheSkyLiesBehindTheSceneAndTheRadarDrawsItsPoints) {
    // The only background model supplied. Its flat colour fills the view, so the middle and the
    // corner of the screen can be checked against one value.
    files.AddFile("OBJECT/terrain/EARTHSKY_BASE.DET", SkyModel());
    files.AddFile("pointsprite_3dradar.rss", std::string_view("LIGHTING = FALSE; ZENABLE = FALSE;"));
    const std::vector<uint8_t> white(32 * 32 * 4, 0xFF);
    files.AddFile("32x32.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 32, 32, 1, white));

    GameState& state = *GetGameState();
    state.areaNumber = 1;  // a ground area
    PlayerObject own;
    state.SetOwnPlayer(&own);
    state.tasks[GameState::SlotCamera] =
        tasks.CreateTask(u"Camera", 0, 0x60000, 0, 0, InitCameraTask, nullptr);
    tagQN_TASK* clear = tasks.CreateTask(u"RendClear", 0, 0x2000000, 0, 0, nullptr, nullptr);
    clear->CreateTcb(u"RendClearTcb", RendClearTcb, 0, 0, 0, nullptr, nullptr);
    state.tasks[GameState::SlotRend3DBs] =
        tasks.CreateTask(u"Rend3DBs", 0, 0x2001000, 0, 0, InitRend3DBsTask, EndRend3DBsTask);
    state.tasks[GameState::SlotRend3DGs] =
        tasks.CreateTask(u"Rend3DGs", 0, 0x3000000, 0, 0, InitRend3DGsTask, nullptr);
    state.tasks[GameState::SlotRend3DRadar] =
        tasks.CreateTask(u"Rend3DRadar", 0, 0x3000010, 0, 0, InitRend3DRadarTask, EndRend3DRadarTask);
    // Entry 0 is the EarthScreenSpace task, which fits the ground area set above.
    state.screenSpacePair->Select(0);

    testsupport::MadeRadarWindow made(files);
    RadarWindow* radar = made.Get();
    ASSERT_NE(radar->Texture(), nullptr);
    // In a machine whose template is not loaded the radar keeps its default range (on foot it has none).
    rendertest::WearVehicle();
    radar->Show();
    // The own side and the friend's coordinate record both carry nationality 1, which gives the
    // point the friendly colour.
    GetClientSession()->SetNationality(1);
    CreateRadarTcbs();
    // A friend 750 ahead, half the default range: the radar looks down on a ground area with ahead up, so
    // the point lies halfway from the middle to the top edge.
    PlayerObject friendObject;
    // Half of the default range of 1500. The radar picture's middle is 128, so the point lies at
    // 128 - 64 = 64 from the top.
    friendObject.pose.translation = {0, 750, 0};
    // The task does no work; its TCB with the empty function merely carries friendObject as pWork,
    // which the link needs.
    tagQN_TASK* players = tasks.CreateTask(u"Players", 0, 0x100, 0, 0, nullptr, nullptr);
    PlayerLink link{42,
                    players->CreateTcbEx(
                        u"Player", [] {}, &friendObject, 0, 0, nullptr, nullptr),
                    750.0f * 750.0f};
    state.playerList.push_back(&link);
    KQ_PlayerCoordDataList coords;
    coords.List.emplace_back();
    // The same id as in the link above: it joins the player's position to the record with its
    // nationality.
    coords.List.back()._player_id = 42;
    coords.List.back().Nationality = 1;
    GetClientSession()->PlayerCache().UpdateCoordData(coords, Vect3DB{}, 1);

    tasks.ExecuteAllTask();  // loads the sky
    // The second frame is the one that shows the sky. No present task is made here, so the picture
    // stays in the back buffer for reading.
    tasks.ExecuteAllTask();

    std::vector<uint32_t> screen;
    uint32_t width = 0, height = 0;
    // A null texture reads the screen; further down the radar's texture is passed instead.
    ASSERT_TRUE(graphics->GetDevice()->BackEnd().ReadPixels(nullptr, screen, width, height));
    ASSERT_EQ(width, kWidth);
    testsupport::ExpectPixelNear(At(screen, width, kWidth / 2, kHeight / 2), kSkyColour,
                                 "the sky in the middle of the screen");
    testsupport::ExpectPixelNear(At(screen, width, 5, 5), kSkyColour, "the sky in a corner");

    std::vector<uint32_t> points;
    ASSERT_TRUE(
        graphics->GetDevice()->BackEnd().ReadPixels(radar->Texture()->device.get(), points, width, height));
    ASSERT_EQ(width, RadarWindow::kTextureSize);
    // The picture keeps five bits of red and blue and six of green; the read-back widens them again.
    const auto widened = [](uint32_t c) {
        // Cuts a channel to its upper bits, then fills the freed low bits with a copy of the
        // highest ones, so that full intensity comes back as 255.
        const auto widen = [c](int shift, int bits) {
            const uint32_t kept = (c >> shift & 0xFF) >> (8 - bits);
            return ((kept << (8 - bits)) | (kept >> (2 * bits - 8))) << shift;
        };
        // For kFriendly, red 0x80 keeps 16 of 31 and widens to 128 + 4 = 0x84, while green 0xFF
        // stays 0xFF. The expected pixel is therefore 0xFF84FF00.
        return 0xFF000000 | widen(16, 5) | widen(8, 6) | widen(0, 5);
    };
    testsupport::ExpectPixelNear(At(points, width, 128, 64), widened(kFriendly), "the friend's point");
    testsupport::ExpectPixelNear(At(points, width, 10, 10), 0xFF000000, "the radar's clear colour");
}

TEST_F(RenderGlTest, TheShadowTextureIsGreyUnderAPlayerOnTheGroundAndWhiteElsewhere) {
    // The texture stage passes on the texture factor unchanged, so a pixel shows exactly the grey
    // set for its player, without lighting or vertex colour.
    files.AddFile("shadowtx.rss",
                  std::string_view("LIGHTING = FALSE; CULLMODE = NONE; ZENABLE = FALSE; "
                                   "STAGE0.COLOROP = SELECTARG1; STAGE0.COLORARG1 = TFACTOR;"));
    SetGroundHeightSource([](float, float) { return std::optional<float>(0.0f); });
    PlayerObject own;
    QnModelFrame root{.name = "root", .id = 0x10001};
    // A box 10 wide on the ground. With 1024 texels over the 73 unit area, about 14 per unit, the
    // blob reaches some 70 texels from the centre at 512, so the points at 100 and 900 lie well
    // outside it.
    root.boxMin = {-5, -5, 0};
    root.boxMax = {5, 5, 1};
    own.drawElement = hierarchy->CreateDrawElement(u"own", {root}, 1);
    own.drawElement->UpdateDrawElement(tagQN_4DMATRIX{}, 0, 1.0f);
    GetGameState()->SetOwnPlayer(&own);
    ASSERT_NE(CreateShadowManagerTask(shadow_orders::kShadowTask, shadow_orders::kTextureTask), nullptr);
    // One frame is enough: the manager registers the shadow and the texture task draws it in the
    // same pass.
    tasks.ExecuteAllTask();

    std::vector<uint32_t> texels;
    uint32_t width = 0, height = 0;
    ASSERT_NE(GetShadowTexture(), nullptr);
    ASSERT_TRUE(
        graphics->GetDevice()->BackEnd().ReadPixels(GetShadowTexture()->device.get(), texels, width, height));
    ASSERT_EQ(width, 1024u);
    ASSERT_EQ(height, 1024u);
    const auto texel = [&](uint32_t x, uint32_t y) { return texels[size_t(y) * width + x]; };
    // 16-bit colour: grey 224 reads back within a few steps.
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(int(texel(512, 512) >> shift & 0xFF), 224, 8) << "under the player";
    testsupport::ExpectPixelNear(texel(100, 100), 0xFFFFFFFF, "away from the player");
    testsupport::ExpectPixelNear(texel(512, 900), 0xFFFFFFFF, "beyond the blob");
    // Done here because TearDown knows nothing of the shadow pass. The texture must be read before
    // this, as deleting the task also drops it.
    DeleteShadowTask();
    ResetShadowState();
    SetGroundHeightSource(nullptr);
}

}  // namespace
