#pragma once

// The UI screen with what the logon panels' drawing tests share: a panel layout of two white text boxes,
// a sprite sheet holding one plate, and button sequences of one note each, every file written by our
// writers and loaded as the logon loads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/logon/LoginButton.h"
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

namespace testsupport {

// A square DDS of one colour.
inline std::vector<uint8_t> SolidTexture(uint32_t argb, uint32_t size) {
    return UiCellTexture{u"", 1, 1, size}.Write([argb](uint32_t, uint32_t) { return argb; });
}

// A button's sequence: its pattern (and texture "<pattern>.dds") and the id it is registered under.
struct LogonButtonFile {
    const char* pattern;
    uint32_t sequenceId;
};

class LogonPanelGlScreen : public UiGlScreen {
  protected:
    using UiGlScreen::UiGlScreen;

    void TearDown() override {
        GameWindowRegistry::Destroy();
        CUiLayoutRegistry::DestroyInstance();
        CBrvLibrary::DestroyInstance();
        patterns_.reset();
        UiGlScreen::TearDown();
    }

    // An 800 x 600 window of the given id with the white text boxes 200 and 201 at (300, 130) and (300, 210).
    static CUiLayout PanelWithTwoBoxes(uint32_t id) {
        CUiLayout panel;
        panel.id = id;
        panel.style = 1;
        panel.width = 800;
        panel.height = 600;
        for (auto [boxId, y] : {std::pair{200u, int16_t(130)}, {201u, int16_t(210)}}) {
            auto box = std::make_unique<CUiEditBoxNode>();
            box->id = boxId;
            box->style = 1;
            box->x = 300;
            box->y = y;
            box->width = 200;
            box->height = 40;
            box->colour = 0xFFFFFFFF;
            panel.children.push_back(std::move(box));
        }
        return panel;
    }
    void LoadLayout(const CUiLayout& panel) {
        files.AddFile("logon.lbd", UiWriteLayoutFile({&panel}));
        ASSERT_TRUE(CUiLayoutLoader().Load(CUiLayoutRegistry::GetInstance(), u"logon.lbd"));
    }
    // A sheet of one 64 x 64 plate ("plate.dds") at (200, 160) of the panel.
    void WritePlateSheet(const char16_t* name, const std::string& path) {
        CUiSpriteSheet sheet;
        sheet.name = name;
        UiSheetSprite plate;
        plate.texture = u"plate.dds";
        plate.textureWidth = plate.textureHeight = 64;
        plate.sourceWidth = plate.sourceHeight = 64;
        plate.boxX = 200;
        plate.boxY = 160;
        plate.boxWidth = plate.boxHeight = 64;
        sheet.sprites.push_back(plate);
        files.AddFile(path, UiWriteSpriteSheetFile(sheet));
    }
    // A pattern per button of one 32 x 32 frame, and its sequence one note of it, through the pattern and
    // sequence writers and readers.
    void WriteButtons(const std::vector<LogonButtonFile>& buttons) {
        CBrvPatternSet written;
        for (const LogonButtonFile& button : buttons) {
            auto pattern = std::make_unique<CBrvPattern>();
            pattern->name = Wide(button.pattern);
            auto frame = std::make_unique<CBrvFrame>();
            frame->textureFile = Wide(button.pattern) + u".dds";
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
        for (const LogonButtonFile& button : buttons) {
            CBrvAnimationSet sequence;
            sequence.SetEndTime(1000.0f);
            auto note = std::make_unique<CBrvNote>();
            note->patternName = Wide(button.pattern);
            note->startTime = 0.0f;
            note->duration = 1000.0f;
            note->startFrame = 1;
            sequence.AddNote(std::move(note));
            const std::optional<std::string> text = BrvWriteSequenceFile(sequence);
            ASSERT_TRUE(text);
            const std::string file = std::string(button.pattern) + ".asq";
            files.AddFile("ANIM/" + file, *text);
            auto read = std::make_unique<CBrvAnimationSet>();
            ASSERT_EQ(read->LoadSequenceFile(Wide(file).c_str()), 1);
            library.Register(button.sequenceId, std::move(read));
        }
    }

    // One frame of every window with the panel's sheet and buttons drawn over it.
    template <typename Panel>
    QnImage DrawPanel(Panel& panel) {
        return DrawFrame([&panel] {
            panel.DrawSpriteSheet();
            panel.DrawButtons();
        });
    }

  private:
    static std::u16string Wide(const std::string& ascii) {
        return std::u16string(ascii.begin(), ascii.end());
    }

    std::unique_ptr<CBrvPatternSet> patterns_;
};

}  // namespace testsupport
