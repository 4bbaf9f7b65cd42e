// The guideline panel drawn through the OpenGL back end: run under a virtual X server (the test
// registration starts one). Its files are written by our writers: the layout of window 100 with the text
// boxes 200 and 201, the sprite sheet "SPRITE_GUIDELINE.SBD" with one blue plate, and the accept and deny
// buttons' default sequences, each one note of a pattern in its own colour. The panel open at
// (W/2 - 400, H/2 - 300) shows the plate there, the boxes' text ink and the buttons at (W - 80, H - 80)
// and (80, H - 80); the clear colour elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/logon/GuidelinePanel.h"
#include "client/logon/LoginButton.h"
#include "client/logon/LogonScene.h"
#include "client/ui/UiDraw.h"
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
#include "platform/window/desktop/WindowFactory.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/DdsFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/gl/GlBackEnd.h"
#include "tests/support/GlPixels.h"

namespace {

constexpr int16_t kWidth = 480, kHeight = 360;
constexpr int16_t kPanelX = kWidth / 2 - 400, kPanelY = kHeight / 2 - 300;
constexpr uint32_t kPlate = 0xFF0000FF, kAccept = 0xFF00FF00, kDeny = 0xFFFF0000, kClear = 0xFF000000;

std::vector<uint8_t> Solid(uint32_t argb, uint32_t size) {
    QnImage image{size, size, std::vector<uint32_t>(size * size, argb)};
    return WriteDdsFile(QnDdsFormat::A8R8G8B8, size, size, 1, PackDdsPixels(QnDdsFormat::A8R8G8B8, image));
}

bool IsWhitish(uint32_t p) {
    return ((p >> 16) & 0xFF) > 0x80 && ((p >> 8) & 0xFF) > 0x80 && (p & 0xFF) > 0x80;
}

class GuidelinePanelGlTest : public testing::Test {
  protected:
    void SetUp() override {
        window_ = platform::CreateAppWindow(true);
        ASSERT_TRUE(window_->HasDisplay()) << "no display: run this test under xvfb-run (ctest does)";
        ASSERT_TRUE(window_->Create({u"GuidelinePanelGlTest", 0, testsupport::DefaultProcedure, 0},
                                    u"guideline test", platform::WS_OVERLAPPEDWINDOW, kWidth, kHeight));
        std::string error;
        auto backEnd = CreateOpenGlBackEnd(window_->CreateGlSurface(), &error);
        ASSERT_NE(backEnd, nullptr) << error;
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pFileSystem = &files_;
        g.pFile = &file_;
        g.pPath = &paths_;
        paths_.SetPath(QnPathSlot::Sprite, u"SPRITE", -1);
        files_.AddFile("SPRITE/plate.dds", Solid(kPlate, 64));
        files_.AddFile("SPRITE/accept.dds", Solid(kAccept, 32));
        files_.AddFile("SPRITE/deny.dds", Solid(kDeny, 32));
        graphics_ = std::make_unique<CQnGraphics>(std::move(backEnd), kWidth, kHeight);
        g.pGraphics = graphics_.get();
        g.screenWidth = g.backBufferWidth = kWidth;
        g.screenHeight = g.backBufferHeight = kHeight;
        drawer_ = std::make_unique<CQnDraw2D>(*graphics_);
        g.pDraw2D = drawer_.get();
        sprites_ = std::make_unique<tagQN_SPRITESET>(*graphics_, *drawer_);
        g.pSpriteSet = sprites_.get();
        fonts_ = std::make_unique<tagQN_FONTSET>(*graphics_, *drawer_, tagQN_FONTSET::Metrics::Faces);
        ASSERT_EQ(fonts_->ApplyFont(u"common16font.dds", 16), 1);
        g.pFontSet = fonts_.get();

        WriteLayout();
        WriteSheet();
        WriteButtons();
    }
    void TearDown() override {
        GameWindowRegistry::Destroy();
        CUiLayoutRegistry::DestroyInstance();
        CBrvLibrary::DestroyInstance();
        patterns_.reset();
        fonts_.reset();
        sprites_.reset();
        drawer_.reset();
        graphics_.reset();
        *QN::g_pGlobal = saved_;
        if (window_) window_->Destroy();
    }

    // Window 100 with its two white text boxes, written and loaded as the logon loads its layouts.
    void WriteLayout() {
        CUiLayout guideline;
        guideline.id = GuidelinePanel::kId;
        guideline.style = 1;
        guideline.width = 800;
        guideline.height = 600;
        for (auto [id, y] : {std::pair{200u, int16_t(130)}, {201u, int16_t(210)}}) {
            auto box = std::make_unique<CUiEditBoxNode>();
            box->id = id;
            box->style = 1;
            box->x = 300;
            box->y = y;
            box->width = 200;
            box->height = 40;
            box->colour = 0xFFFFFFFF;
            guideline.children.push_back(std::move(box));
        }
        files_.AddFile("logon.lbd", UiWriteLayoutFile({&guideline}));
        ASSERT_TRUE(CUiLayoutLoader().Load(CUiLayoutRegistry::GetInstance(), u"logon.lbd"));
    }
    // One 64 x 64 plate at (200, 160) of the sheet.
    void WriteSheet() {
        CUiSpriteSheet sheet;
        sheet.name = u"guideline";
        UiSheetSprite plate;
        plate.texture = u"plate.dds";
        plate.textureWidth = plate.textureHeight = 64;
        plate.sourceWidth = plate.sourceHeight = 64;
        plate.boxX = 200;
        plate.boxY = 160;
        plate.boxWidth = plate.boxHeight = 64;
        sheet.sprites.push_back(plate);
        files_.AddFile("resource/DATA/DAT_0003/SPRITE_GUIDELINE.SBD", UiWriteSpriteSheetFile(sheet));
    }
    // A pattern per button, its default sequence one note of it, through the pattern and sequence writers.
    void WriteButtons() {
        CBrvPatternSet written;
        for (const char16_t* name : {u"accept", u"deny"}) {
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
        for (auto [name, button] :
             {std::pair{u"accept", LogonButtonName::Accept}, {u"deny", LogonButtonName::Deny}}) {
            CBrvAnimationSet sequence;
            sequence.SetEndTime(1000.0f);
            auto note = std::make_unique<CBrvNote>();
            note->patternName = name;
            note->startTime = 0.0f;
            note->duration = 1000.0f;
            note->startFrame = 1;
            sequence.AddNote(std::move(note));
            const std::optional<std::string> text = BrvWriteSequenceFile(sequence);
            ASSERT_TRUE(text);
            const std::string file = std::string(name[0] == u'a' ? "accept" : "deny") + ".asq";
            files_.AddFile("ANIM/" + file, *text);
            auto read = std::make_unique<CBrvAnimationSet>();
            ASSERT_EQ(read->LoadSequenceFile(std::u16string(file.begin(), file.end()).c_str()), 1);
            library.Register(LogonButtonSequenceId(button, LogonButtonSequence::Default), std::move(read));
        }
    }

    QnImage DrawFrame(GuidelinePanel& panel) {
        graphics_->ClearScreen(kClear, 3, 0);
        UiResetDrawOrder();
        CUiManager::GetInstance().DrawAll();
        panel.DrawSpriteSheet();
        panel.DrawButtons();
        EXPECT_EQ(drawer_->Flush(0), 1);
        QnImage image;
        EXPECT_TRUE(
            graphics_->GetDevice()->BackEnd().ReadPixels(nullptr, image.argb, image.width, image.height));
        return image;
    }
    static uint32_t Pixel(const QnImage& image, int x, int y) {
        return image.argb[size_t(y) * image.width + size_t(x)];
    }
    static void Expect(const QnImage& image, int x, int y, uint32_t argb, const char* what) {
        testsupport::ExpectPixelNear(
            Pixel(image, x, y), argb,
            std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y));
    }
    static int Whitish(const QnImage& image, const UiRect& r) {
        int count = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(int(kHeight), r.y + r.height); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(int(kWidth), r.x + r.width); ++x)
                if (IsWhitish(Pixel(image, x, y))) ++count;
        return count;
    }

    std::unique_ptr<platform::AppWindow> window_;
    QnMemoryFileSystem files_;
    CQnFile file_{files_};
    CQnPath paths_;
    std::unique_ptr<CQnGraphics> graphics_;
    std::unique_ptr<CQnDraw2D> drawer_;
    std::unique_ptr<tagQN_SPRITESET> sprites_;
    std::unique_ptr<tagQN_FONTSET> fonts_;
    std::unique_ptr<CBrvPatternSet> patterns_;
    tagQN_GLOBAL saved_;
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

    const QnImage image = DrawFrame(panel);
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
