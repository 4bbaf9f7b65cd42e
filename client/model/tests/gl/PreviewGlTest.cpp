// A model preview rendered through the OpenGL back end into its 512 x 512 sprite and read back: run under a
// virtual X server (the test registration starts one). The model covers the centre; the corners keep the
// transparent clear colour.
#include <gtest/gtest.h>

#include <vector>

#include "client/model/preview/ModelPreview.h"
#include "client/model/tests/ModelFixture.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnTexture.h"
#include "qn/graphics/QnViewport.h"
#include "tests/support/GlWindow.h"

namespace {

constexpr uint32_t kSize = 512;

class PreviewGlTest : public testsupport::GlWindow, public modeltest::ModelTest {
  protected:
    PreviewGlTest() : GlWindow(u"PreviewGlTest", 320, 240), ModelTest(Take(), 320, 240) {
        QN::g_pGlobal->pPath = &paths;
        QN::g_pGlobal->pSpriteSet = &sprites;
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        files.AddFile("STATE/plain.rss",
                      std::string_view("LIGHTING = FALSE; CULLMODE = NONE; ZENABLE = FALSE;"));
        hierarchy.SetDefaultStateBlock(u"plain.rss");
        // A square of 2 x 2 in the x-z plane, seen face on from the preview's camera on the -y side.
        AddModel("resource/OBJECT/block.DET", {xmtest::SquareFrame("root", -1, "metal")});
        camera = graphics->CreateViewport(u"KQCAMERA_TEXTURE", 0, {0, 0, 1024, 1024}, 0);
    }
    ~PreviewGlTest() override {
        preview.Release();
        QN::g_pGlobal->pSpriteSet = nullptr;
    }

    CQnPath paths;
    CQnDraw2D drawer{*graphics};
    tagQN_SPRITESET sprites{*graphics, drawer};
    tagQN_VIEWPORT* camera = nullptr;
    ModelPreview preview;
};

TEST_F(PreviewGlTest, TheModelFillsTheCentreOfThePictureAndTheCornersStayTransparent) {
    ASSERT_TRUE(drawing) << "no display: run this test under xvfb-run (ctest does)";
    ASSERT_TRUE(preview.CreateSprite({int16_t(kSize), int16_t(kSize)}));
    ASSERT_EQ(preview.SetModel(u"resource/OBJECT/block.DET", nullptr, nullptr), 1);
    preview.orbit = {};
    preview.distance = -4.0f;
    preview.Render(camera);
    std::vector<uint32_t> texels;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(graphics->GetDevice()->BackEnd().ReadPixels(preview.GetSpriteTexture()->device.get(), texels,
                                                            width, height));
    ASSERT_EQ(width, kSize);
    ASSERT_EQ(height, kSize);
    const uint32_t centre = texels[size_t(kSize / 2) * kSize + kSize / 2];
    EXPECT_NE(centre >> 24, 0u) << std::hex << centre << ": the model is drawn at the centre";
    EXPECT_NE(centre & 0xFFFFFF, 0u) << std::hex << centre;
    for (const uint32_t corner : {0u, kSize - 1, (kSize - 1) * kSize, kSize * kSize - 1})
        EXPECT_EQ(texels[corner] >> 24, 0u) << std::hex << texels[corner] << ": a corner is transparent";
}

}  // namespace
