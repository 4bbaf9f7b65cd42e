#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "client/ui/animation/BrvAnimationSet.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/audio/QnRecordingAudioDevice.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"
#include "tests/support/SoundFileBytes.h"

namespace brvtest {

// Lines joined with CR LF, each ending in it.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

// The engine as the animation finds it: files in memory with the sprite, sound and state folders, the
// recording graphics with the 2D drawer and sprite set, and sound on the recording output. No base folder
// at the start.
class BrvTest : public testing::Test {
  protected:
    BrvTest() {
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        paths.SetPath(QnPathSlot::Sprite, u"SPRITE", -1);
        paths.SetPath(QnPathSlot::SoundEffect, u"SE", -1);
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        graphics = std::make_unique<CQnGraphics>(std::make_unique<QnRecordingBackEnd>(), 800, 600);
        g.pGraphics = graphics.get();
        drawer = std::make_unique<CQnDraw2D>(*graphics);
        g.pDraw2D = drawer.get();
        sprites = std::make_unique<tagQN_SPRITESET>(*graphics, *drawer);
        g.pSpriteSet = sprites.get();
        device = new QnRecordingAudioDevice();
        audio = std::make_unique<CQnAudio>(std::unique_ptr<QnAudioDevice>(device));
        audio->InitSound(1, 2, 22050, 16);
        g.pAudio = audio.get();
        CBrvAnimationSet::ResetBaseFolder();
    }
    ~BrvTest() override {
        CBrvAnimationSet::ResetBaseFolder();
        audio.reset();
        sprites.reset();
        drawer.reset();
        graphics.reset();
        *QN::g_pGlobal = saved_;
    }

    // A short sound file in the sound folder.
    void AddSoundFile(std::string_view name) {
        files.AddFile("SE/" + std::string(name),
                      testsupport::SoundFileBytes(testsupport::SineSamples(1, 22050, 0.01, 440, 0.5), 1,
                                                  22050, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    }
    // Engine sounds held now.
    std::size_t SoundCount() const { return device->buffers.size(); }

    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnDraw2D> drawer;
    std::unique_ptr<tagQN_SPRITESET> sprites;
    QnRecordingAudioDevice* device = nullptr;
    std::unique_ptr<CQnAudio> audio;

  private:
    tagQN_GLOBAL saved_;
};

}  // namespace brvtest
