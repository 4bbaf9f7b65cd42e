// The map windows drawn through the OpenGL back end on the window test kit, from the sample set: run under a
// virtual X server (the test registration starts one). The earth zone map shows the sample 2D map, whose
// two tiles and background tile are flat colours, under the flat pointer; the space zone map shows the 3D
// map's render target in its picture, cleared to the map's clear colour.
#include <gtest/gtest.h>

#include <string>

#include "client/gamewindow/MapDataFiles.h"
#include "client/sheetwindows/MapWindows.h"
#include "client/ui/UiImage.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "tests/support/MapDataFiles.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/WindowKitGl.h"

namespace {

constexpr uint32_t kWidth = 480, kHeight = 360;
constexpr std::int16_t kLeft = 60, kTop = 40;

class MapWindowGlTest : public testsupport::WindowKitGlTest {
  protected:
    MapWindowGlTest() : WindowKitGlTest(u"MapWindowGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        GetSpritePatternRegistry().Clear();
        ASSERT_NO_FATAL_FAILURE(kit->LoadSampleUi());
    }
    void TearDown() override {
        GetSpritePatternRegistry().Clear();
        WindowKitGlTest::TearDown();
    }
};

TEST_F(MapWindowGlTest, TheEarthZoneMapShowsBothTilesInTheirCellsAndThePointerAtTheCentre) {
    MapViewWindow263& view = kit->Open<MapViewWindow263>();
    view.SetPosition(kLeft, kTop);
    std::u16string background;
    SpriteWindowDef map;
    ASSERT_EQ(ReadMap2DRecord(background, map, 0), 1);
    SpritePart part;
    ASSERT_TRUE(GetSpritePatternRegistry().Register(map, part));
    view.ApplyMap(map, part, background);
    view.SetCurrentId(testsupport::kSampleEarthMap);
    view.Show();
    ASSERT_TRUE(view.IsShown());
    view.SetOwnPose({0.0f, 0.0f, 0.0f}, {});

    const QnImage image = DrawFrame();
    const int cx = kLeft + testsupport::kSampleMapWindow.width / 2;
    const int cy = kTop + testsupport::kSampleMapWindow.height / 2;
    const int tile = testsupport::kSampleMapTile;
    Expect(image, cx + tile / 2, cy + tile / 2, testsupport::kSampleMapTileColours[0], "the first tile");
    Expect(image, cx + tile + tile / 2, cy + tile / 2, testsupport::kSampleMapTileColours[1],
           "the second tile");
    Expect(image, cx - 20, cy + 20, testsupport::kSampleMapSeaColour, "the background left of the map");
    Expect(image, cx + 3 * tile, cy + 8, testsupport::kSampleMapSeaColour, "the background right of the map");
    Expect(image, cx - 4, cy - 4, testsupport::kSampleMapPointerColour, "the pointer");
    Expect(image, cx + 4, cy + 4, testsupport::kSampleMapPointerColour, "the pointer over the first tile");
}

TEST_F(MapWindowGlTest, TheSpaceZoneMapShowsTheRenderTargetsClearColourInItsPicture) {
    MapViewWindow264& view = kit->Open<MapViewWindow264>();
    view.SetPosition(kLeft, kTop);
    // Without the window's face, so that the picture is seen over the black screen.
    ASSERT_TRUE(view.SetSpriteSet(kUiNoSpriteSet));
    const std::int32_t target = QN::g_pGlobal->pSpriteSet->CreateSprite(
        D3DFMT_A8R8G8B8, Map3DRenderer::kTargetSize, Map3DRenderer::kTargetSize,
        {0, 0, Map3DRenderer::kTargetSize, Map3DRenderer::kTargetSize}, u"3DMap");
    ASSERT_NE(target, -1);
    tagQN_VIEWPORT* viewport = graphics->CreateViewport(u"3DMap", 0, {0, 0, 1024, 1024}, 0);
    view.Renderer().SetRenderTarget(target);
    view.Renderer().SetViewport(viewport);
    view.ApplyMapRecord(testsupport::SpaceZoneMapRecord());
    view.SetCurrentId(43);
    view.Show();
    ASSERT_TRUE(view.IsShown());
    // The own marker far off the picture, so that the picture's middle shows the clear colour only.
    view.SetOwnPose({1.0e4f, 1.0e4f, 0.0f}, {});
    view.Renderer().Render(nullptr);

    const QnImage image = DrawFrame();
    const UiRect picture = view.Picture()->GetScreenRect();
    const std::uint32_t clear = Map3DRenderer::kClearColour;
    // Drawn blended over the black screen at the clear colour's half alpha.
    const auto half = [](std::uint32_t c, int shift) { return ((c >> shift & 0xFF) * 0x80 / 0xFF) << shift; };
    const std::uint32_t seen = 0xFF000000 | half(clear, 16) | half(clear, 8) | half(clear, 0);
    Expect(image, picture.x + picture.width / 2, picture.y + picture.height / 2, seen,
           "the picture's middle");
    Expect(image, picture.x + 10, picture.y + picture.height - 10, seen, "the picture's corner");
    Expect(image, picture.x + picture.width + 4, picture.y + 20, 0xFF000000, "beside the picture");
}

}  // namespace
