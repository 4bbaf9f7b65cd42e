// The authorisation panel drawn through the OpenGL back end: run under a virtual X server (the test
// registration starts one). Its files are written by our writers: the layout of window 101 with the boxes
// 200 and 201 (the password box) and the gauge 203 over six pictures of a face, the sheet
// "SPRITE_AUTHORIZATION.SBD" with one blue plate, and the login button's default sequence and its inactive
// twin's, each one note of a pattern in its own colour. The open panel shows the plate, ink in both boxes
// (the password as mask characters), the gauge's picture of the server's state and, at (W - 80, H - 80), the
// twin while the login server is not open and the login button once it is.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/logon/AuthorisationPanel.h"
#include "client/logon/LoginButton.h"
#include "client/logon/LogonScene.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "client/ui/animation/BrvAnimationSet.h"
#include "client/ui/animation/BrvFileWriters.h"
#include "client/ui/animation/BrvLibrary.h"
#include "client/ui/animation/BrvPattern.h"
#include "client/ui/animation/BrvPatternSet.h"
#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/files/UiSpriteSheet.h"
#include "client/ui/widgets/UiEditBox.h"
#include "tests/support/UiGlScreen.h"

namespace {

constexpr int16_t kWidth = 480, kHeight = 360;
constexpr int16_t kPanelX = kWidth / 2 - 400, kPanelY = kHeight / 2 - 300;
constexpr uint32_t kPlate = 0xFF0000FF, kLogin = 0xFF00FF00, kTwin = 0xFFFF0000, kClear = 0xFF000000;
// The gauge's six pictures, one a state: the server not answering yet (4) and open (1) stand out.
constexpr uint32_t kGaugeFace = 40;
constexpr uint32_t kUnknownPicture = 0xFFFFFF00, kOpenPicture = 0xFF00FFFF, kOtherPicture = 0xFF808080;
constexpr int16_t kGaugeX = 420, kGaugeY = 270;
const testsupport::UiCellTexture kGaugeTexture{u"gauge.dds", 6, 1, 8};

// A square DDS of one colour.
std::vector<uint8_t> Solid(uint32_t argb, uint32_t size) {
    return testsupport::UiCellTexture{u"", 1, 1, size}.Write([argb](uint32_t, uint32_t) { return argb; });
}

class AuthorisationPanelGlTest : public testsupport::UiGlScreen {
  protected:
    AuthorisationPanelGlTest() : UiGlScreen(u"AuthorisationPanelGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UiGlScreen::SetUp());
        AddSprite("plate.dds", Solid(kPlate, 64));
        AddSprite("login.dds", Solid(kLogin, 32));
        AddSprite("twin.dds", Solid(kTwin, 32));
        AddSprite("gauge.dds", kGaugeTexture.Write([](uint32_t column, uint32_t) {
            return column == 4 ? kUnknownPicture : column == 1 ? kOpenPicture : kOtherPicture;
        }));
        CUiFaceTree faces;
        for (uint16_t state = 0; state < 6; ++state)
            faces.AddEntry(kGaugeTexture.Piece(kGaugeFace, 0, 0, int16_t(state), 0, state));
        faces.BuildRegistry(CUiManager::GetInstance().GetFaceRegistry());
        WriteLayout();
        WriteSheet();
        WriteButtons();
    }
    void TearDown() override {
        GetClientSession()->loginServerState = -1;
        GameWindowRegistry::Destroy();
        CUiManager::GetInstance().GetFaceRegistry().Clear();
        CUiLayoutRegistry::DestroyInstance();
        CBrvLibrary::DestroyInstance();
        patterns_.reset();
        UiGlScreen::TearDown();
    }

    // Window 101 with its two white boxes, written and loaded as the logon loads its layouts.
    void WriteLayout() {
        CUiLayout authorisation;
        authorisation.id = AuthorisationPanel::kId;
        authorisation.style = 1;
        authorisation.width = 800;
        authorisation.height = 600;
        for (auto [id, y] : {std::pair{200u, int16_t(130)}, {201u, int16_t(210)}}) {
            auto box = std::make_unique<CUiEditBoxNode>();
            box->id = id;
            box->style = 1;
            box->x = 300;
            box->y = y;
            box->width = 200;
            box->height = 40;
            box->colour = 0xFFFFFFFF;
            authorisation.children.push_back(std::move(box));
        }
        auto gauge = std::make_unique<CUiGaugeNode>();
        gauge->id = 203;
        gauge->style = 1;
        gauge->x = kGaugeX;
        gauge->y = kGaugeY;
        gauge->width = 40;
        gauge->height = 16;
        gauge->spriteSet = kGaugeFace;
        authorisation.children.push_back(std::move(gauge));
        files_.AddFile("logon.lbd", UiWriteLayoutFile({&authorisation}));
        ASSERT_TRUE(CUiLayoutLoader().Load(CUiLayoutRegistry::GetInstance(), u"logon.lbd"));
    }
    // One 64 x 64 plate at (200, 160) of the sheet.
    void WriteSheet() {
        CUiSpriteSheet sheet;
        sheet.name = u"authorization";
        UiSheetSprite plate;
        plate.texture = u"plate.dds";
        plate.textureWidth = plate.textureHeight = 64;
        plate.sourceWidth = plate.sourceHeight = 64;
        plate.boxX = 200;
        plate.boxY = 160;
        plate.boxWidth = plate.boxHeight = 64;
        sheet.sprites.push_back(plate);
        files_.AddFile("resource/DATA/DAT_0003/SPRITE_AUTHORIZATION.SBD", UiWriteSpriteSheetFile(sheet));
    }
    // A pattern for the login button and one for its twin, each sequence one note of it.
    void WriteButtons() {
        CBrvPatternSet written;
        for (const char16_t* name : {u"login", u"twin"}) {
            auto pattern = std::make_unique<CBrvPattern>();
            pattern->name = name;
            auto frame = std::make_unique<CBrvFrame>();
            frame->textureFile = std::u16string(name) + u".dds";
            frame->width = frame->height = 32.0f;
            frame->delay = 1000;
            pattern->frames.Append(std::move(frame));
            written.AddPattern(std::move(pattern));
        }
        const std::optional<std::string> patternFile = BrvWritePatternFile(written);
        ASSERT_TRUE(patternFile);
        files_.AddFile("ANIM/brv/buttons.brv", *patternFile);
        patterns_ = std::make_unique<CBrvPatternSet>();
        ASSERT_EQ(patterns_->Load(u"ANIM/brv/buttons.brv"), 1);
        ASSERT_EQ(CBrvAnimationSet::SetBaseFolder(u"ANIM"), 1);
        CBrvLibrary& library = CBrvLibrary::GetInstance();
        library.patternSet = patterns_.get();
        for (auto [name, sequence] : {std::pair{u"login", LogonButtonSequence::Default},
                                      {u"twin", LogonButtonSequence::InactiveDefault}}) {
            CBrvAnimationSet set;
            set.SetEndTime(1000.0f);
            auto note = std::make_unique<CBrvNote>();
            note->patternName = name;
            note->startTime = 0.0f;
            note->duration = 1000.0f;
            note->startFrame = 1;
            set.AddNote(std::move(note));
            const std::optional<std::string> text = BrvWriteSequenceFile(set);
            ASSERT_TRUE(text);
            const std::string file = std::string(name[0] == u'l' ? "login" : "twin") + ".asq";
            files_.AddFile("ANIM/" + file, *text);
            auto read = std::make_unique<CBrvAnimationSet>();
            ASSERT_EQ(read->LoadSequenceFile(std::u16string(file.begin(), file.end()).c_str()), 1);
            library.Register(LogonButtonSequenceId(LogonButtonName::Login, sequence), std::move(read));
        }
    }

    QnImage DrawFrame(AuthorisationPanel& panel) {
        return UiGlScreen::DrawFrame([&panel] {
            panel.DrawSpriteSheet();
            panel.DrawButtons();
        });
    }

    std::unique_ptr<CBrvPatternSet> patterns_;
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

    QnImage image = DrawFrame(panel);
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
    image = DrawFrame(panel);
    Expect(image, kWidth - 80 + 4, kHeight - 80 + 4, kLogin, "login once the server is open");
    Expect(image, kPanelX + kGaugeX + 20, kPanelY + kGaugeY + 8, kOpenPicture, "the gauge: open");
}

}  // namespace
