// A cut-scene frame drawn through the OpenGL back end, run under a virtual X server (the test registration
// starts one): a camera placed by the animation looks at one game-scene object, lit by the cut-scene's
// light; the object's pass is drawn by its "MovieRendTcb" in the "Rend3DGs" task.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "client/render/Cameras.h"
#include "client/render/ViewState.h"
#include "client/scenes/MovieScript.h"
#include "client/scenes/tests/MovieFixture.h"
#include "client/xm/tests/XmSceneFixture.h"
#include "qn/file/QnPath.h"
#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnViewport.h"
#include "tests/support/GlWindow.h"

namespace {

constexpr std::uint32_t kWidth = 320, kHeight = 240;
constexpr std::uint32_t kWhite = 0xFFFFFFFF, kClear = 0xFF203040;

class MovieGlTest : public testsupport::GlWindow, public movietest::MovieTest {
  protected:
    MovieGlTest() : GlWindow(u"MovieGlTest", kWidth, kHeight), MovieTest(Take()) {
        QN::g_pGlobal->pPath = &paths;
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        memory.files.AddFile("STATE/plain.rss",
                             std::string_view("LIGHTING = FALSE; CULLMODE = NONE; ZENABLE = FALSE;"));
        hierarchy.SetDefaultStateBlock(u"plain.rss");
        memory.files.AddFile("ship.DET", WriteModelFile({xmtest::SquareFrame("hull", -1, "metal", 1.0f)}));
        // The camera stands 10 before the origin turned a quarter about x, so that it looks along +y.
        QnAnimationTrack camera{"cam", {QnAnimationKey{}}};
        camera.keys[0].translation = {0.0f, -10.0f, 0.0f};
        camera.keys[0].rotation = {std::sqrt(0.5f), 0.0f, 0.0f, std::sqrt(0.5f)};
        AddAnimation("anim/show.aet", 60.0f,
                     {camera, movietest::StillTrack("sun"), movietest::StillTrack("ship")});
        AddScript("resource/DATA/DAT_0001/show.pmv",
                  "BEGIN DATA\nCAMERA LOCATOR = cam\nLIGHT LOCATOR = sun NAME = \"movie_sun\"\n"
                  "OBJECT LOCATOR = ship PATH = \"ship.DET\" TYPE = GS\nEND DATA\n"
                  "BEGIN SCENE\nANIMATION PATH = \"anim/show.aet\"\nEND SCENE\n");
        viewport = graphics->CreateViewport(u"game scene", 1, {}, 1);
        viewport->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
        GetViewState().cameras[kCameraGameScene].viewport = viewport;
    }

    CQnPath paths;
    tagQN_VIEWPORT* viewport = nullptr;
};

TEST_F(MovieGlTest, TheObjectShowsAtItsProjectedCentreAndTheCornersKeepTheClearColour) {
    ASSERT_TRUE(drawing) << "no display: run this test under xvfb-run (ctest does)";
    ASSERT_TRUE(PlayMovie(u"./resource/DATA/DAT_0001/show.pmv", movie));
    movie.SelectScene(0);
    ASSERT_FALSE(movie.Update(0.0f));
    // The game-scene pass: its camera applied, the screen cleared, the render tasks run.
    viewport->UpdateViewFrustum();
    graphics->SetCurrentViewport(viewport);
    graphics->BeginScene();
    graphics->ClearScreen(kClear, 3, 0);
    tasks.ExecuteAllTask();
    hierarchy.FlushRendering(0, 0, 0);
    graphics->EndScene();
    EXPECT_TRUE(TcbNames(GameState::SlotRend3DGs).empty()) << "the draw and light TCBs ran once";

    std::vector<std::uint32_t> screen;
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(graphics->GetDevice()->BackEnd().ReadPixels(nullptr, screen, width, height));
    ASSERT_EQ(screen.size(), std::size_t(width) * height);
    const tagQN_VIEWPORT::ScreenPoint centre = viewport->Convert3DtoScreen({0.0f, 0.0f, 0.0f});
    const auto pixel = [&](float x, float y) { return screen[std::size_t(y) * width + std::size_t(x)]; };
    EXPECT_NEAR(centre.x, kWidth / 2.0f, 1.0f) << "the camera looks at the origin";
    EXPECT_EQ(pixel(centre.x, centre.y), kWhite);
    for (const auto& [x, y] : {std::pair{0u, 0u}, {width - 1, 0u}, {0u, height - 1}, {width - 1, height - 1}})
        EXPECT_EQ(screen[std::size_t(y) * width + x], kClear) << x << ", " << y;
}

}  // namespace
