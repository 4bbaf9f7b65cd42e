#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/animation/BrvAnimationSet.h"
#include "client/ui/animation/BrvFileWriters.h"
#include "client/ui/animation/BrvPatternSet.h"
#include "client/ui/animation/tests/BrvFixture.h"
#include "qn/time/QnClock.h"
#include "qn/time/QnControlTimer.h"

namespace brvtest {

// A frame of a 32 x 16 cut of "parts.dds".
inline std::unique_ptr<CBrvFrame> Frame(int32_t delay, uint32_t colour = 0xFFFFFFFF) {
    auto frame = std::make_unique<CBrvFrame>();
    frame->textureFile = u"parts.dds";
    frame->width = 32.0f;
    frame->height = 16.0f;
    frame->delay = delay;
    frame->colour = colour;
    return frame;
}

inline std::unique_ptr<CBrvNote> Note(const char16_t* pattern, float start, float duration,
                                      int32_t startFrame = 1) {
    auto note = std::make_unique<CBrvNote>();
    note->patternName = pattern;
    note->startTime = start;
    note->duration = duration;
    note->startFrame = startFrame;
    return note;
}

// The playback's engine: the fixture's files and drawer, an 800 x 600 screen and the control timer on a
// manual clock that starts at 8 s. Patterns and sequences are written with the file writers and read back.
class BrvPlayTest : public BrvTest {
  protected:
    BrvPlayTest() {
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pTimer = &timer;
        g.screenWidth = 800;
        g.screenHeight = 600;
        files.AddFolder("ANIM");
        timer.Control(tagQN_CONTROLTIMER::kRestart);
        clock.AdvanceMs(8000);
    }

    // The patterns written to a pattern file and read into the set.
    void LoadPatterns(std::vector<std::unique_ptr<CBrvPattern>> list) {
        CBrvPatternSet written;
        for (auto& pattern : list) written.AddPattern(std::move(pattern));
        const std::optional<std::string> text = BrvWritePatternFile(written);
        ASSERT_TRUE(text);
        const std::string path = "ANIM/brv/test" + std::to_string(++fileCount_) + ".brv";
        files.AddFile(path, *text);
        ASSERT_EQ(patterns.Load(std::u16string(path.begin(), path.end()).c_str()), 1);
    }
    static std::unique_ptr<CBrvPattern> Pattern(const char16_t* name,
                                                std::vector<std::unique_ptr<CBrvFrame>> frames) {
        auto pattern = std::make_unique<CBrvPattern>();
        pattern->name = name;
        for (auto& frame : frames) pattern->frames.Append(std::move(frame));
        return pattern;
    }
    // The sequence written to a sequence file under ANIM and read back.
    std::unique_ptr<CBrvAnimationSet> Written(const CBrvAnimationSet& set) {
        const std::optional<std::string> text = BrvWriteSequenceFile(set);
        EXPECT_TRUE(text);
        const std::string name = "seq" + std::to_string(++fileCount_) + ".asq";
        files.AddFile("ANIM/" + name, text.value_or(""));
        EXPECT_EQ(CBrvAnimationSet::SetBaseFolder(u"ANIM"), 1);
        auto read = std::make_unique<CBrvAnimationSet>();
        EXPECT_EQ(read->LoadSequenceFile(std::u16string(name.begin(), name.end()).c_str()), 1);
        return read;
    }

    // The sprites drawn since the last call.
    std::vector<QnDraw2DRecord> TakeSprites() {
        std::vector<QnDraw2DRecord> drawn;
        const auto& records = drawer->Records();
        for (; seen_ < records.size(); ++seen_)
            if (records[seen_].kind == QnDraw2DRecord::Kind::Sprite) drawn.push_back(records[seen_]);
        return drawn;
    }
    int32_t SpriteOf(const char16_t* pattern, uint32_t frame) const {
        return int32_t(patterns.FindPattern(pattern)->frames.At(frame)->sprite);
    }

    QnManualClock clock;
    QnScopedClock scopedClock{clock};
    tagQN_CONTROLTIMER timer;
    CBrvPatternSet patterns;

  private:
    int fileCount_ = 0;
    std::size_t seen_ = 0;
};

}  // namespace brvtest
