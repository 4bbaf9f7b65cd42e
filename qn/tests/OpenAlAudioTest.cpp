#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "tests/support/SoundFileBytes.h"

namespace {

constexpr int kRate = 22050;
constexpr tagQN_3DVECTOR kZero{0.0f, 0.0f, 0.0f};
constexpr tagQN_3DVECTOR kForward{0.0f, 0.0f, 1.0f};
constexpr tagQN_3DVECTOR kUp{0.0f, 1.0f, 0.0f};

struct Levels {
    double left = 0.0;
    double right = 0.0;
};

// The engine's sound over OpenAL Soft's loopback device: what it mixes is rendered into memory here, at
// the client's 22,050 Hz stereo.
class OpenAlAudioTest : public testing::Test {
  protected:
    OpenAlAudioTest() {
        // The loopback device needs no system sound back end; OpenAL Soft would start one (and its threads)
        // on its first call unless told to use none.
        setenv("ALSOFT_DRIVERS", "null", 0);
        savedFileSystem_ = QN::g_pGlobal->pFileSystem;
        savedPath_ = QN::g_pGlobal->pPath;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pPath = &paths;
        const auto tone = testsupport::SineSamples(1, kRate, 2.0, 441.0, 0.5);
        files.AddFile("tone.wav", testsupport::WavBytes(tone, 1, kRate));
        files.AddFile("tone.ogg", testsupport::OggBytes(tone, 1, kRate));
        audio = std::make_unique<CQnAudio>(CreateOpenAlAudioDevice(true));
        opened = audio->InitSound(1, 2, kRate, 16) == 1;
        audio->SetListenerParam(kZero, kZero, kForward, kUp, 1.0f, 1.0f, 1.0f, 1);
        audio->ApplyListenerParam();
    }
    ~OpenAlAudioTest() override {
        audio.reset();
        QN::g_pGlobal->pFileSystem = savedFileSystem_;
        QN::g_pGlobal->pPath = savedPath_;
    }

    // The root-mean-square level of each channel, 0 to 1, over the frames that follow a settling time:
    // OpenAL Soft applies a change from its next mixing period on, and eases gains in.
    Levels Render(int frames) {
        std::vector<int16_t> samples(static_cast<std::size_t>(frames) * 2);
        EXPECT_TRUE(QnRenderLoopbackSamples(audio->Device(), samples.data(), frames));
        EXPECT_TRUE(QnRenderLoopbackSamples(audio->Device(), samples.data(), frames));
        Levels levels;
        for (int i = 0; i < frames; ++i) {
            levels.left += std::pow(samples[2 * i] / 32768.0, 2);
            levels.right += std::pow(samples[2 * i + 1] / 32768.0, 2);
        }
        levels.left = std::sqrt(levels.left / frames);
        levels.right = std::sqrt(levels.right / frames);
        return levels;
    }

    QnMemoryFileSystem files;
    CQnPath paths;
    std::unique_ptr<CQnAudio> audio;
    bool opened = false;

  private:
    QnFileSystem* savedFileSystem_ = nullptr;
    CQnPath* savedPath_ = nullptr;
};

TEST_F(OpenAlAudioTest, PlaysPositionsAndStopsWavAndOggSounds) {
    ASSERT_TRUE(opened) << "OpenAL Soft's loopback device";
    for (const char16_t* name : {u"tone.wav", u"tone.ogg"}) {
        tagQN_SOUND* tone = audio->CreateSound(name, 1, 0, 0x40080, QN_GUID_NULL, 0);
        ASSERT_NE(tone, nullptr);
        EXPECT_LT(Render(2205).left, 0.001) << "silence before anything plays";

        // Without 3D processing both ears hear it alike; a sine of amplitude 0.5 has a level near 0.35.
        tone->Set3DParam(1, kZero, kZero, kForward, 360, 360, 0, 1.0f, 100.0f, 0, 2, 2);
        ASSERT_EQ(tone->Play(1, 0, 1, 2), 1);
        const Levels centre = Render(4410);
        EXPECT_GT(centre.left, 0.1);
        EXPECT_NEAR(centre.left, centre.right, 0.02);

        // In the audio convention x is to the listener's right: there the right ear hears more.
        tone->Set3DParam(1, {5.0f, 0.0f, 0.0f}, kZero, kForward, 360, 360, 0, 1.0f, 100.0f, 0, 1, 2);
        const Levels right = Render(4410);
        EXPECT_GT(right.right, right.left * 2.0);
        tone->Set3DParam(1, {-5.0f, 0.0f, 0.0f}, kZero, kForward, 360, 360, 0, 1.0f, 100.0f, 0, 1, 2);
        const Levels left = Render(4410);
        EXPECT_GT(left.left, left.right * 2.0);

        // Far away it is quieter; stopped it is silent.
        tone->Set3DParam(1, {0.0f, 0.0f, 50.0f}, kZero, kForward, 360, 360, 0, 1.0f, 100.0f, 0, 1, 2);
        const Levels far = Render(4410);
        EXPECT_LT(far.left + far.right, (centre.left + centre.right) * 0.2);
        EXPECT_EQ(tone->IsPlaying(1), 1);
        tone->Stop(1);
        EXPECT_EQ(tone->IsPlaying(1), 0);
        EXPECT_LT(Render(2205).left, 0.001);
        audio->DeleteSound(tone);
    }
}

TEST_F(OpenAlAudioTest, TheMasterVolumeScalesTheMix) {
    ASSERT_TRUE(opened);
    tagQN_SOUND* tone = audio->CreateSound(u"tone.wav", 1, 0, 0x40080, QN_GUID_NULL, 0);
    ASSERT_NE(tone, nullptr);
    tone->Set3DParam(1, kZero, kZero, kForward, 360, 360, 0, 1.0f, 100.0f, 0, 2, 2);
    tone->Play(1, 0, 1, 2);
    const double full = Render(4410).left;
    audio->ApplySoundMasterVolume(80.0f);
    EXPECT_NEAR(Render(4410).left, full * 0.1, full * 0.02);
    audio->ApplySoundMasterVolume(0.0f);
    EXPECT_LT(Render(4410).left, 0.001);
}

TEST_F(OpenAlAudioTest, MusicIsAsLongAsItsSoundAndFollowsItsPath) {
    ASSERT_TRUE(opened);
    tagQN_AUDIOPATH* path = audio->CreateAudioPath(3);
    tagQN_AUDIOSEGMENT* music = audio->CreateAudioSegment(u"tone.ogg", path, 1, 1);
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(static_cast<double>(music->GetLength()), 2000.0, 2.0);
    path->SetReverbParam(0.0f, -1000.0f, 1500.0f, 0.5f);
    ASSERT_EQ(music->Play(0xFFFFFFFF, path), 1);
    const double full = Render(4410).left;
    EXPECT_GT(full, 0.1);
    path->SetVolume(-2000, 0);
    EXPECT_LT(Render(4410).left, full * 0.3);
    path->SetVolume(tagQN_AUDIOPATH::kSilent, 0);
    EXPECT_LT(Render(4410).left, full * 0.02) << "what is left is the reverb's tail";
}

}  // namespace
