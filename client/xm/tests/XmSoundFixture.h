#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/xm/XmSoundManager.h"
#include "client/xm/tests/XmFixture.h"
#include "qn/audio/QnAudio.h"
#include "qn/audio/QnRecordingAudioDevice.h"
#include "qn/file/QnPath.h"
#include "qn/time/QnClock.h"
#include "tests/support/SoundFileBytes.h"

namespace xmtest {

// The library started over a recording sound output, with sound files in "SE" and the root's random
// seeded from a manual clock; the sound manager initialised when the test asks.
class XmSoundTest : public XmFileTest {
  protected:
    XmSoundTest() {
        QN::g_pGlobal->pPath = &paths;
        QN::g_pGlobal->pAudio = &audio;
        paths.SetPath(QnPathSlot::SoundEffect, u"SE", -1);
        audio.InitSound(1, 2, 22050, 16);
        const std::vector<uint8_t> wav =
            testsupport::WavBytes(testsupport::SineSamples(1, 22050, 0.05, 440, 0.5), 1, 22050);
        for (const char* name : {"se.wav", "hit.wav", "loop.wav"})
            files.AddFile(std::string("SE/") + name, wav);
        // One voice a sound: players that must sound together take sounds of their own.
        for (int i = 0; i < 16; ++i) files.AddFile("SE/s" + std::to_string(i) + ".wav", wav);
        CXmRootManager::Start();
        CXmRootManager::GetInstance().SeedRandom();
    }
    ~XmSoundTest() override { CXmRootManager::Destroy(); }

    CXmSoundManager& Sounds() { return *XmGetSoundManager(); }
    void InitializeSounds() { ASSERT_TRUE(Sounds().Initialize(u"DATA", 20, 10)); }
    size_t Plays() const {
        size_t plays = 0;
        for (const std::string& call : device->calls) plays += call.rfind("PlayVoice", 0) == 0;
        return plays;
    }

    QnManualClock clock{1234 * 10000};
    QnScopedClock scopedClock{clock};
    CQnPath paths;
    QnRecordingAudioDevice* device = new QnRecordingAudioDevice();
    CQnAudio audio{std::unique_ptr<QnAudioDevice>(device)};
};

}  // namespace xmtest
