// The authorisation panel drawn through the OpenGL back end: run under a virtual X server (the test
// registration starts one). Its files are written by our writers: the layout of window 101 with the boxes
// 200 and 201 (the password box) and the gauge 203 over six pictures of a face, the sheet
// "SPRITE_AUTHORIZATION.SBD" with one blue plate, and the login button's default sequence and its inactive
// twin's, each one note of a pattern in its own colour. The open panel shows the plate, ink in both boxes
// (the password as mask characters), the gauge's picture of the server's state and, at (W - 80, H - 80), the
// twin while the login server is not open and the login button once it is.
#include <gtest/gtest.h>

#include <memory>

#include "client/logon/AuthorisationPanel.h"
#include "client/logon/LoginButton.h"
#include "client/logon/LogonScene.h"
#include "client/logon/tests/gl/LogonPanelGlScreen.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/widgets/UiEditBox.h"

namespace {

constexpr int16_t kWidth = 480, kHeight = 360;
constexpr int16_t kPanelX = kWidth / 2 - 400, kPanelY = kHeight / 2 - 300;
constexpr uint32_t kPlate = 0xFF0000FF, kLogin = 0xFF00FF00, kTwin = 0xFFFF0000, kClear = 0xFF000000;
// The gauge's six pictures, one a state: the server not answering yet (4) and open (1) stand out.
constexpr uint32_t kGaugeFace = 40;
constexpr uint32_t kUnknownPicture = 0xFFFFFF00, kOpenPicture = 0xFF00FFFF, kOtherPicture = 0xFF808080;
constexpr int16_t kGaugeX = 420, kGaugeY = 270;
const testsupport::UiCellTexture kGaugeTexture{u"gauge.dds", 6, 1, 8};

class AuthorisationPanelGlTest : public testsupport::LogonPanelGlScreen {
  protected:
    AuthorisationPanelGlTest() : LogonPanelGlScreen(u"AuthorisationPanelGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LogonPanelGlScreen::SetUp());
        AddSprite("plate.dds", testsupport::SolidTexture(kPlate, 64));
        AddSprite("login.dds", testsupport::SolidTexture(kLogin, 32));
        AddSprite("twin.dds", testsupport::SolidTexture(kTwin, 32));
        AddSprite("gauge.dds", kGaugeTexture.Write([](uint32_t column, uint32_t) {
            return column == 4 ? kUnknownPicture : column == 1 ? kOpenPicture : kOtherPicture;
        }));
        CUiFaceTree faces;
        for (uint16_t state = 0; state < 6; ++state)
            faces.AddEntry(kGaugeTexture.Piece(kGaugeFace, 0, 0, int16_t(state), 0, state));
        faces.BuildRegistry(CUiManager::GetInstance().GetFaceRegistry());
        ASSERT_NO_FATAL_FAILURE(WriteLayout());
        WritePlateSheet(u"authorization", "resource/DATA/DAT_0003/SPRITE_AUTHORIZATION.SBD");
        WriteButtons(
            {{"login", LogonButtonSequenceId(LogonButtonName::Login, LogonButtonSequence::Default)},
             {"twin", LogonButtonSequenceId(LogonButtonName::Login, LogonButtonSequence::InactiveDefault)}});
    }
    void TearDown() override {
        GetClientSession()->loginServerState = -1;
        CUiManager::GetInstance().GetFaceRegistry().Clear();
        LogonPanelGlScreen::TearDown();
    }

    // Window 101 with its two white boxes and the gauge.
    void WriteLayout() {
        CUiLayout authorisation = PanelWithTwoBoxes(AuthorisationPanel::kId);
        auto gauge = std::make_unique<CUiGaugeNode>();
        gauge->id = 203;
        gauge->style = 1;
        gauge->x = kGaugeX;
        gauge->y = kGaugeY;
        gauge->width = 40;
        gauge->height = 16;
        gauge->spriteSet = kGaugeFace;
        authorisation.children.push_back(std::move(gauge));
        LoadLayout(authorisation);
    }
};

TEST_F(AuthorisationPanelGlTest, TheOpenPanelShowsItsSheetBothBoxesAndLoginOrItsTwin) {
    LogonScene scene;
    auto made = std::make_unique<AuthorisationPanel>(scene);
    made->Create();
    auto& panel = *static_cast<AuthorisationPanel*>(CUiManager::GetInstance().AddWindow(std::move(made)));
    panel.AccountBox()->SetText(u"MMMMMMMM");
    panel.PasswordBox()->SetText(u"secret");
    panel.Show();
    GetClientSession()->loginServerState = -1;
    panel.OnNotify(0, 1, 0);
    panel.LoginTwin().SetState(LoginButton::Default);
    EXPECT_FALSE(panel.Update()) << "nothing pressed";

    QnImage image = DrawPanel(panel);
    Expect(image, kPanelX + 200 + 32, kPanelY + 160 + 32, kPlate, "the sheet's plate");
    for (const CUiEditBox* box : {panel.AccountBox(), panel.PasswordBox()})
        EXPECT_GT(Whitish(image, box->GetScreenRect()), 10) << "the text's ink inside box " << box->GetId();
    EXPECT_TRUE(panel.PasswordBox()->GetStyle() & CUiEditBox::kPassword) << "drawn as mask characters";
    EXPECT_EQ(panel.LoginTwin().X(), kWidth - 80);
    EXPECT_EQ(panel.LoginTwin().Y(), kHeight - 80);
    Expect(image, kWidth - 80 + 4, kHeight - 80 + 4, kTwin, "the inactive twin while the server is not open");
    Expect(image, kPanelX + kGaugeX + 20, kPanelY + kGaugeY + 8, kUnknownPicture, "the gauge: no answer yet");
    Expect(image, 2, 2, kClear, "the screen's corner");

    GetClientSession()->loginServerState = 0;
    panel.OnNotify(0, 1, 0);
    panel.Login().SetState(LoginButton::Default);
    panel.LoginTwin().SetState(LoginButton::Hidden);
    image = DrawPanel(panel);
    Expect(image, kWidth - 80 + 4, kHeight - 80 + 4, kLogin, "login once the server is open");
    Expect(image, kPanelX + kGaugeX + 20, kPanelY + kGaugeY + 8, kOpenPicture, "the gauge: open");
}

}  // namespace
