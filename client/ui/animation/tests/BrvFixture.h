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
#include "tests/support/RecordingScreen.h"
#include "tests/support/SoundFileBytes.h"

namespace brvtest {

// Lines joined with CR LF, each ending in it.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

// The engine as the animation finds it: the recording screen with sound and state folders beside the
// sprite folder, and sound on the recording output. No base folder
// at the start.
class BrvTest : public testing::Test, public testsupport::RecordingScreen {
  protected:
    BrvTest() {
        paths.SetPath(QnPathSlot::SoundEffect, u"SE", -1);
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        device = new QnRecordingAudioDevice();
        audio = std::make_unique<CQnAudio>(std::unique_ptr<QnAudioDevice>(device));
        audio->InitSound(1, 2, 22050, 16);
        QN::g_pGlobal->pAudio = audio.get();
        CBrvAnimationSet::ResetBaseFolder();
    }
    ~BrvTest() override {
        CBrvAnimationSet::ResetBaseFolder();
        audio.reset();
    }

    // A short sound file in the sound folder.
    void AddSoundFile(std::string_view name) {
        files.AddFile("SE/" + std::string(name),
                      testsupport::SoundFileBytes(testsupport::SineSamples(1, 22050, 0.01, 440, 0.5), 1,
                                                  22050, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    }
    // Engine sounds held now.
    std::size_t SoundCount() const { return device->buffers.size(); }

    QnRecordingAudioDevice* device = nullptr;
    std::unique_ptr<CQnAudio> audio;
};

}  // namespace brvtest
