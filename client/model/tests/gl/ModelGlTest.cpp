// A machine drawn through the OpenGL back end: run under a virtual X server (the test registration starts
// one). Its motion moves its arm across the screen: posed at two clock values of the loop, the arm's square
// shows in two screen boxes.
#include <gtest/gtest.h>

#include <vector>

#include "client/model/ModelObject.h"
#include "client/model/tests/ModelFixture.h"
#include "qn/file/QnPath.h"
#include "qn/formats/AnimationFile.h"
#include "qn/graphics/QnViewport.h"
#include "tests/support/GlWindow.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 240;
constexpr uint32_t kWhite = 0xFFFFFFFF, kClear = 0xFF000000;

class ModelGlTest : public testsupport::GlWindow, public modeltest::ModelTest {
  protected:
    // The bases are built in the order of their declaration, so the window is up before Take()
    // runs for ModelTest.
    ModelGlTest() : GlWindow(u"ModelGlTest", kWidth, kHeight), ModelTest(Take(), kWidth, kHeight) {
        QN::g_pGlobal->pPath = &paths;
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        // With lighting off the arm keeps its flat colour, which DrawAt needs because it compares
        // pixels with kWhite exactly.
        files.AddFile("STATE/plain.rss",
                      std::string_view("LIGHTING = FALSE; CULLMODE = NONE; ZENABLE = FALSE;"));
        hierarchy.SetDefaultStateBlock(u"plain.rss");
        std::vector<QnModelFrame> frames = {xmtest::SquareFrame("root", -1), xmtest::SquareFrame("body", 0),
                                            xmtest::SquareFrame("arm", 1, "metal")};
        for (uint32_t n = 0; n < frames.size(); ++n) frames[n].id = modeltest::FrameId(n + 1);
        AddModel("resource/OBJECT/machine.DET", frames);
        testsupport::PartFileFixture parts;
        parts.entries = {{.name = u"swing.AET"}};
        files.AddFile("resource/OBJECT/machine.bin", testsupport::WritePartFile(parts));
        // The keys at 0 and 9 are the two clock values the test asks for, so the expected x is a
        // key's own -3 or 3 and no value between keys enters the result.
        const QnAnimationTrack swing{
            .frame = "arm",
            .keys = {{.time = 0, .translation = {-3, 0, 0}}, {.time = 9, .translation = {3, 0, 0}}}};
        files.AddFile("resource/MOTION/swing.AET", WriteAnimationFile({.length = 10, .tracks = {swing}}));
        // The eye looks along +y with z up, so squares in the x-z plane are seen face on and a
        // larger x lies further right on the screen.
        viewport->SetViewRH({0, -10, 0}, {0, 0, 0}, {0, 0, 1});
        viewport->UpdateViewFrustum();
        graphics->SetCurrentViewport(viewport);
    }

    // The frame drawn with channel 0 at the clock value; the white pixels inside and outside the screen
    // box of a square centred at x.
    std::pair<uint32_t, uint32_t> DrawAt(float clock, float x) {
        model->SetMotionSlot(0, 0, 0, 0, clock);
        model->BlendMotions(0.0f);
        model->Update(tagQN_3DQST{});
        graphics->BeginScene();
        // Without the clear, the arm drawn by an earlier call would still be white and count as
        // outside.
        graphics->ClearScreen(kClear, 3, 0);
        model->Render();
        hierarchy.FlushRendering(0, 0, 0);
        graphics->EndScene();
        std::vector<uint32_t> screen;
        uint32_t width = 0, height = 0;
        // Null stands for the screen here. A failed read that leaves both sizes at 0 skips the
        // loops and gives {0, 0}, which the test's check on inside then rejects too.
        EXPECT_TRUE(graphics->GetDevice()->BackEnd().ReadPixels(nullptr, screen, width, height));
        // World z points up while screen y grows downwards, so z = 1 gives the top edge, low.y.
        const tagQN_VIEWPORT::ScreenPoint low = viewport->Convert3DtoScreen({x - 1, 0, 1});
        const tagQN_VIEWPORT::ScreenPoint high = viewport->Convert3DtoScreen({x + 1, 0, -1});
        uint32_t inside = 0, outside = 0;
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t px = 0; px < width; ++px) {
                const bool white = screen[size_t(y) * width + px] == kWhite;
                // One pixel of slack on every side absorbs rounding at the edges: with low.x =
                // 100, px = 99 is still inside and 98 is not.
                const bool inBox = px + 1 >= low.x && px <= high.x + 1 && y + 1 >= low.y && y <= high.y + 1;
                (inBox ? inside : outside) += white ? 1 : 0;
            }
        }
        return {inside, outside};
    }

    CQnPath paths;
};

TEST_F(ModelGlTest, TheLoopingMotionPosesTheArmAtEachClockValue) {
    ASSERT_TRUE(drawing) << "no display: run this test under xvfb-run (ctest does)";
    testsupport::ModelSetFixture set = Machine();
    set.attachPoints[11].name = u"body";
    ASSERT_EQ(Load(set), 1);
    model->StartMotion(0);
    // The two squares span x from -4 to -2 and from 2 to 4, so an arm that failed to move would
    // miss one of the boxes.
    for (const auto& [clock, x] : {std::pair{0.0f, -3.0f}, {9.0f, 3.0f}}) {
        const auto [inside, outside] = DrawAt(clock, x);
        EXPECT_GT(inside, 100u) << "the arm at clock " << clock;
        EXPECT_EQ(outside, 0u) << "nothing elsewhere at clock " << clock;
    }
}

}  // namespace
