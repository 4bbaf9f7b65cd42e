// The radar window drawn through the OpenGL back end on the window test kit, under a virtual X server: the
// radar's render texture, cleared to a colour as the 3D radar clears it before its points, shows in the
// window's picture (child 200) at its full 256 x 256 pixels, and nothing of it beside the picture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/gamewindow/RadarWindow.h"
#include "qn/graphics/QnGraphics.h"
#include "tests/support/RadarWindows.h"
#include "tests/support/WindowKitGl.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 340;
// Exact in the picture's five and six bits a colour.
constexpr uint32_t kRadarColour = 0xFF08FF00;
constexpr int16_t kLeft = 20, kTop = 10;

class RadarWindowGlTest : public testsupport::WindowKitGlTest {
  protected:
    RadarWindowGlTest() : WindowKitGlTest(u"RadarWindowGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        files.AddFile("sprite_3dradar.rss", std::string_view("LIGHTING = FALSE; ZENABLE = FALSE;"));
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        testsupport::AddRadarLayout(layouts);
        kit->LoadLayouts(layouts);
    }
};

TEST_F(RadarWindowGlTest, TheRadarsRenderTextureShowsInThePicture) {
    RadarWindow& radar = kit->Open<RadarWindow>();
    radar.SetPosition(kLeft, kTop);
    ASSERT_NE(radar.Texture(), nullptr) << "the picture has its sprite";
    ASSERT_EQ(graphics->SetRenderTarget(radar.Texture()), 1);
    graphics->ClearScreen(kRadarColour, 3, 0);
    ASSERT_EQ(graphics->SetRenderTarget(nullptr), 1);

    const QnImage image = DrawFrame();
    const UiRect picture = radar.FindChild(RadarWindow::kPicture)->GetScreenRect();
    ASSERT_EQ(picture.width, int16_t(RadarWindow::kTextureSize));
    Expect(image, picture.x + 2, picture.y + 2, kRadarColour, "the picture's top left");
    Expect(image, picture.x + picture.width / 2, picture.y + picture.height / 2, kRadarColour,
           "the picture's middle");
    Expect(image, picture.x + picture.width - 2, picture.y + picture.height - 2, kRadarColour,
           "the picture's bottom right");
    EXPECT_NE(Pixel(image, picture.x + picture.width + 3, picture.y + 20), kRadarColour) << "beside it";
}

}  // namespace
