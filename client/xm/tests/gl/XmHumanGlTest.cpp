// A human object drawn through the OpenGL back end: run under a virtual X server (the test registration
// starts one). Its body parts carry the skin texture: skin pixels inside its screen box, none outside.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/xm/tests/XmHumanFixture.h"
#include "qn/file/QnPath.h"
#include "qn/formats/DdsFile.h"
#include "qn/graphics/QnViewport.h"
#include "tests/support/GlWindow.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 240;
// Both colours are opaque, with alpha in the top byte, then red, green and blue.
constexpr uint32_t kSkin = 0xFFD0A080, kClear = 0xFF000000;

// The order of the bases matters: GlWindow is built first, because HumanTest's constructor
// argument comes from Take().
class HumanGlTest : public testsupport::GlWindow, public xmtest::HumanTest {
  protected:
    HumanGlTest() : GlWindow(u"XmHumanGlTest", kWidth, kHeight), HumanTest(Take(), kWidth, kHeight) {
        QN::g_pGlobal->pPath = &paths;
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        paths.SetPath(QnPathSlot::Texture, u"TEXTURE", -1);
        // Lighting would shade the texture's colour, and the test compares pixels with kSkin
        // exactly.
        files.AddFile("STATE/plain.rss",
                      std::string_view("LIGHTING = FALSE; CULLMODE = NONE; ZENABLE = FALSE;"));
        hierarchy.SetDefaultStateBlock(u"plain.rss");
        std::vector<uint8_t> skin;
        // Low byte first, each of the 64 texels becomes 80 A0 D0 FF, giving 256 bytes of one flat
        // colour.
        for (int i = 0; i < 8 * 8; ++i)
            for (int shift : {0, 8, 16, 24}) skin.push_back(uint8_t(kSkin >> shift));
        files.AddFile("TEXTURE/skin_body_m.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 8, 8, 1, skin));
        // The eye sits at y = -10 and looks at the origin with z up, so on the screen x grows to
        // the right and z upwards.
        viewport->SetViewRH({0, -10, 0}, {0, 0, 0}, {0, 0, 1});
        viewport->UpdateViewFrustum();
        graphics->SetCurrentViewport(viewport);
    }
    CQnPath paths;
};

TEST_F(HumanGlTest, TheSkinShowsInsideTheBodysScreenBoxOnly) {
    ASSERT_TRUE(drawing) << "no display: run this test under xvfb-run (ctest does)";
    ASSERT_TRUE(human.ExecuteChangeSex(kXmMale));
    ASSERT_TRUE(human.AssignPartsManager(&wear));
    // The body over the head (whose skin file is missing), and no wig.
    wear.ClearParts();
    wear.AddParts(1, 4, kXmAttachBody);
    wear.AddParts(2, 0, kXmAttachHead);
    wear.AddParts(99, 0, kXmAttachWig);
    wear.ApplyParts();
    graphics->BeginScene();
    graphics->ClearScreen(kClear, 3, 0);
    human.UpdateDrawElement(0);
    human.Render();
    hierarchy.FlushRendering(0, 0, 0);
    graphics->EndScene();

    std::vector<uint32_t> screen;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(graphics->GetDevice()->BackEnd().ReadPixels(nullptr, screen, width, height));
    ASSERT_EQ(width, kWidth);
    // Screen y grows downwards, so the corner with z = 1 gives the smaller y and the one with z =
    // -1 the larger.
    const tagQN_VIEWPORT::ScreenPoint low = viewport->Convert3DtoScreen({-1, 0, 1});
    const tagQN_VIEWPORT::ScreenPoint high = viewport->Convert3DtoScreen({1, 0, -1});
    uint32_t inside = 0, outside = 0;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t pixel = screen[size_t(y) * width + x];
            const bool isSkin = pixel == kSkin;
            // One pixel of slack on every side allows for rounding at the edges: with low.x at
            // 100, column 99 still counts as inside.
            const bool inBox = x + 1 >= low.x && x <= high.x + 1 && y + 1 >= low.y && y <= high.y + 1;
            (inBox ? inside : outside) += isSkin ? 1 : 0;
        }
    }
    // Without this lower bound an empty picture would pass the check for skin outside the box.
    EXPECT_GT(inside, 100u) << "the body parts show their skin";
    EXPECT_EQ(outside, 0u);
    // The camera aims at the origin, so the middle pixel, index 120 * 320 + 160, lies on the body.
    testsupport::ExpectPixelNear(screen[size_t(height / 2) * width + width / 2], kSkin, "the body's middle");
    testsupport::ExpectPixelNear(screen[5 * size_t(width) + 5], kClear, "a corner");
}

}  // namespace
