// The guideline panel drawn through the OpenGL back end: run under a virtual X server (the test
// registration starts one). Its files are written by our writers: the layout of window 100 with the text
// boxes 200 and 201, the sprite sheet "SPRITE_GUIDELINE.SBD" with one blue plate, and the accept and deny
// buttons' default sequences, each one note of a pattern in its own colour. The panel open at
// (W/2 - 400, H/2 - 300) shows the plate there, the boxes' text ink and the buttons at (W - 80, H - 80)
// and (80, H - 80); the clear colour elsewhere.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/logon/GuidelinePanel.h"
#include "client/logon/LoginButton.h"
#include "client/logon/LogonScene.h"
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
#include "tests/support/UiGlScreen.h"

namespace {

constexpr int16_t kWidth = 480, kHeight = 360;
constexpr int16_t kPanelX = kWidth / 2 - 400, kPanelY = kHeight / 2 - 300;
constexpr uint32_t kPlate = 0xFF0000FF, kAccept = 0xFF00FF00, kDeny = 0xFFFF0000, kClear = 0xFF000000;

// A square DDS of one colour.
std::vector<uint8_t> Solid(uint32_t argb, uint32_t size) {
    return testsupport::UiCellTexture{u"", 1, 1, size}.Write([argb](uint32_t, uint32_t) { return argb; });
}

class GuidelinePanelGlTest : public testsupport::UiGlScreen {
  protected:
    GuidelinePanelGlTest() : UiGlScreen(u"GuidelinePanelGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UiGlScreen::SetUp());
        AddSprite("plate.dds", Solid(kPlate, 64));
        AddSprite("accept.dds", Solid(kAccept, 32));
        AddSprite("deny.dds", Solid(kDeny, 32));

        WriteLayout();
        WriteSheet();
        WriteButtons();
    }
    void TearDown() override {
        GameWindowRegistry::Destroy();
        CUiLayoutRegistry::DestroyInstance();
        CBrvLibrary::DestroyInstance();
        patterns_.reset();
        UiGlScreen::TearDown();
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
        files.AddFile("logon.lbd", UiWriteLayoutFile({&guideline}));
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
        files.AddFile("resource/DATA/DAT_0003/SPRITE_GUIDELINE.SBD", UiWriteSpriteSheetFile(sheet));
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
        files.AddFile("ANIM/brv/buttons.brv", *patternFile);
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
            files.AddFile("ANIM/" + file, *text);
            auto read = std::make_unique<CBrvAnimationSet>();
            ASSERT_EQ(read->LoadSequenceFile(std::u16string(file.begin(), file.end()).c_str()), 1);
            library.Register(LogonButtonSequenceId(button, LogonButtonSequence::Default), std::move(read));
        }
    }

    QnImage DrawFrame(GuidelinePanel& panel) {
        return UiGlScreen::DrawFrame([&panel] {
            panel.DrawSpriteSheet();
            panel.DrawButtons();
        });
    }

    std::unique_ptr<CBrvPatternSet> patterns_;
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
