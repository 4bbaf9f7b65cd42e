// The first aid drawn through the OpenGL back end on the window test kit: run under a virtual X server
// (the test registration starts one). The gauge's three pictures are the same green, 1, 8 and 16 pixels
// wide (empty, half and full), so a first aid halfway through on the manual clock fills the gauge's left
// half; the percentage's ink lies exactly where the same text drawn alone by the same font puts it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/itemwindows/FirstAidWindows.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiFaceTree.h"
#include "qn/time/QnClock.h"
#include "tests/support/ArmedPlayerData.h"
#include "tests/support/WindowKitGl.h"

namespace {

using testsupport::AddNode;

constexpr uint32_t kWidth = 320, kHeight = 160;
constexpr uint32_t kFill = 0xFF00C000, kWhite = 0xFFFFFFFF;
constexpr uint32_t kGaugeFace = 50;
constexpr std::int32_t kDurationMs = 5000;
constexpr std::uint64_t kKit = 4000;

class FirstAidGlTest : public testsupport::WindowKitGlTest {
  protected:
    FirstAidGlTest() : WindowKitGlTest(u"FirstAidGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        AddGaugeFace(kGaugeFace, kFill);

        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& layout = *layouts.emplace_back(testsupport::Layout(window_id::kItemUse284, 280, 100));
        auto& gauge = AddNode<CUiGaugeNode>(layout, FirstAidWindow::kGauge, 40, 30, 200, 16);
        gauge.spriteSet = kGaugeFace;
        gauge.rangeMax = 100;
        AddNode<CUiLabelNode>(layout, FirstAidWindow::kPercent, 40, 54, 80, 16).colour = kWhite;
        kit->LoadLayouts(layouts);
        ASSERT_TRUE(testsupport::ArmPlayer(kit->Session(), {}));
    }
    void TearDown() override {
        kit->Session().currentWork = 0;
        WindowKitGlTest::TearDown();
    }

    QnManualClock audio_{10000ull * 50000};
    QnScopedClock scoped_{audio_};
};

TEST_F(FirstAidGlTest, AFirstAidHalfwayThroughFillsHalfTheGaugeAndShowsFiftyPercent) {
    auto& window = kit->Open<FirstAidWindow>();
    window.Hide();
    window.Reset();
    window.Setup(testsupport::kArmedMachineId, kKit, kDurationMs);
    window.Show();
    audio_.AdvanceMs(kDurationMs / 2);
    window.OnNotify(window.GetId(), ui_notify::kFrame, 0);
    const CUiControl* percent = window.FindChild(FirstAidWindow::kPercent);
    ASSERT_EQ(percent->GetText(), u"50.0 %");

    const QnImage image = DrawFrame();
    const UiRect g = window.FindChild(FirstAidWindow::kGauge)->GetScreenRect();
    ExpectHalfFilledGauge(image, g, kFill);

    ExpectTextWhereTheFontPutsIt(image, percent->GetScreenRect(), u"50.0 %", percent->GetFont(), kWhite,
                                 "the percentage");
}

}  // namespace
