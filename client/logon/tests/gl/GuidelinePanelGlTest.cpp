// The guideline panel drawn through the OpenGL back end: run under a virtual X server (the test
// registration starts one). Its files are written by our writers: the layout of window 100 with the text
// boxes 200 and 201, the sprite sheet "SPRITE_GUIDELINE.SBD" with one blue plate, and the accept and deny
// buttons' default sequences, each one note of a pattern in its own colour. The panel open at
// (W/2 - 400, H/2 - 300) shows the plate there, the boxes' text ink and the buttons at (W - 80, H - 80)
// and (80, H - 80); the clear colour elsewhere.
#include <gtest/gtest.h>

#include <memory>

#include "client/logon/GuidelinePanel.h"
#include "client/logon/LoginButton.h"
#include "client/logon/LogonScene.h"
#include "client/logon/tests/gl/LogonPanelGlScreen.h"
#include "client/ui/UiManager.h"

namespace {

constexpr int16_t kWidth = 480, kHeight = 360;
constexpr int16_t kPanelX = kWidth / 2 - 400, kPanelY = kHeight / 2 - 300;
constexpr uint32_t kPlate = 0xFF0000FF, kAccept = 0xFF00FF00, kDeny = 0xFFFF0000, kClear = 0xFF000000;

class GuidelinePanelGlTest : public testsupport::LogonPanelGlScreen {
  protected:
    GuidelinePanelGlTest() : LogonPanelGlScreen(u"GuidelinePanelGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LogonPanelGlScreen::SetUp());
        AddSprite("plate.dds", testsupport::SolidTexture(kPlate, 64));
        AddSprite("accept.dds", testsupport::SolidTexture(kAccept, 32));
        AddSprite("deny.dds", testsupport::SolidTexture(kDeny, 32));
        ASSERT_NO_FATAL_FAILURE(LoadLayout(PanelWithTwoBoxes(GuidelinePanel::kId)));
        WritePlateSheet(u"guideline", "resource/DATA/DAT_0003/SPRITE_GUIDELINE.SBD");
        WriteButtons(
            {{"accept", LogonButtonSequenceId(LogonButtonName::Accept, LogonButtonSequence::Default)},
             {"deny", LogonButtonSequenceId(LogonButtonName::Deny, LogonButtonSequence::Default)}});
    }
};

TEST_F(GuidelinePanelGlTest, TheOpenPanelShowsItsSheetTextBoxesAndButtonsInPlace) {
    LogonScene scene;
    auto made = std::make_unique<GuidelinePanel>(scene);
    made->Create();
    auto& panel = *static_cast<GuidelinePanel*>(CUiManager::GetInstance().AddWindow(std::move(made)));
    panel.SetTexts(tagQN_STRING(u"MMMMMMMM"), tagQN_STRING(u"WWWWWWWW"));
    panel.Accept().SetState(LoginButton::Default);
    panel.Deny().SetState(LoginButton::Default);
    panel.Show();
    EXPECT_FALSE(panel.Update()) << "nothing pressed";
    int16_t x = 0, y = 0;
    panel.GetPosition(x, y);
    EXPECT_EQ(x, kPanelX);
    EXPECT_EQ(y, kPanelY);

    const QnImage image = DrawPanel(panel);
    Expect(image, kPanelX + 200 + 32, kPanelY + 160 + 32, kPlate, "the sheet's plate");
    for (uint32_t id : {200u, 201u}) {
        const CUiControl* box = panel.FindChild(id);
        ASSERT_NE(box, nullptr);
        EXPECT_GT(Whitish(image, box->GetScreenRect()), 10) << "the text's ink inside box " << id;
    }
    EXPECT_EQ(panel.Accept().X(), kWidth - 80);
    EXPECT_EQ(panel.Deny().Y(), kHeight - 80);
    Expect(image, kWidth - 80 + 4, kHeight - 80 + 4, kAccept, "accept at the bottom right");
    Expect(image, 80 + 4, kHeight - 80 + 4, kDeny, "deny at the bottom left");
    Expect(image, 2, 2, kClear, "the screen's corner");
    Expect(image, kWidth / 2, kHeight - 10, kClear, "between the buttons");
}

}  // namespace
