/*
 * Drives the sound classes and the sound decoder with generated audio and checks what reaches a
 * recording output device, which lists the buffers, voices and calls it is given. The fixture puts
 * a memory file system and its own search paths into the engine's global, so that sound names lead
 * to bytes made here, and a clock moved by hand supplies the time. The decoder tests need none of
 * that and call QnDecodeSound directly on byte vectors.
 */
#include "qn/audio/QnAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "qn/QnGlobal.h"
#include "qn/QnLastError.h"
#include "qn/audio/QnRecordingAudioDevice.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/time/QnClock.h"
#include "tests/support/SoundFileBytes.h"

namespace {

using testsupport::OggBytes;
using testsupport::SineSamples;
using testsupport::SoundFileBytes;
using testsupport::WavBytes;

constexpr tagQN_3DVECTOR kZero{0.0f, 0.0f, 0.0f};
constexpr tagQN_3DVECTOR kForward{0.0f, 0.0f, 1.0f};

// The engine's sound over the recording output, with sound files in the search paths "SE" and "BGM".
class AudioTest : public testing::Test {
  protected:
    AudioTest() {
        savedFileSystem_ = QN::g_pGlobal->pFileSystem;
        savedPath_ = QN::g_pGlobal->pPath;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pPath = &paths;
        paths.SetPath(QnPathSlot::SoundEffect, u"SE", -1);
        paths.SetPath(QnPathSlot::Audio, u"BGM", -1);
        // A quarter of a second at 22050 Hz is 5512.5 frames, which the tests expect as 5512.
        files.AddFile("SE/shot.wav", WavBytes(SineSamples(1, 22050, 0.25, 440.0, 0.5), 1, 22050));
        // This one is found by name but does not decode, so a null for it comes from the decoder
        // and not from the search.
        files.AddFile("SE/broken.rsr", std::string_view("RIFF, but nothing after it"));
        files.AddFile("BGM/town.ogg", OggBytes(SineSamples(2, 22050, 1.5, 220.0, 0.3), 2, 22050));
        auto recording = std::make_unique<QnRecordingAudioDevice>();
        // Taken before the move: the audio object owns the device from then on, and this pointer
        // is good only as long as it lives.
        device = recording.get();
        audio = std::make_unique<CQnAudio>(std::move(recording));
        audio->InitSound(1, 2, 22050, 16);
    }
    ~AudioTest() override {
        // Destroyed here and not with the members, which go after this body: the audio object
        // still finds this fixture's files and paths in the global while it shuts down.
        audio.reset();
        QN::g_pGlobal->pFileSystem = savedFileSystem_;
        QN::g_pGlobal->pPath = savedPath_;
    }

    tagQN_SOUND* Sound(const char16_t* name, int voices) {
        return audio->CreateSound(name, voices, 0, 0x40080, QN_GUID_NULL, 0);
    }

    // The clock stands before the scoped clock that refers to it, since members are made in this
    // order and destroyed in reverse.
    QnManualClock clock;
    QnScopedClock scopedClock{clock};
    QnMemoryFileSystem files;
    CQnPath paths;
    QnRecordingAudioDevice* device = nullptr;
    std::unique_ptr<CQnAudio> audio;

  private:
    QnFileSystem* savedFileSystem_ = nullptr;
    CQnPath* savedPath_ = nullptr;
};

TEST(AudioDeviceTest, NoSoundOutputIsTheLastError) {
    auto device = std::make_unique<QnRecordingAudioDevice>();
    device->noOutput = true;
    CQnAudio audio(std::move(device));
    // Clears what an earlier test may have left, so that the text compared below comes from this
    // InitSound.
    QnClearLastError();
    EXPECT_EQ(audio.InitSound(1, 2, 22050, 16), 0);
    EXPECT_STREQ(QnGetLastError(), "no audio device: the sound output cannot be opened");
}

TEST_F(AudioTest, SoundsAreFoundDecodedOrRefused) {
    tagQN_SOUND* shot = Sound(u"shot.wav", 2);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Flags(), 0x40080u);
    // One buffer serves a sound that has room for two voices.
    EXPECT_EQ(device->buffers.size(), 1u);
    EXPECT_EQ(device->buffers.begin()->second.pcm.channels, 1);
    EXPECT_EQ(device->buffers.begin()->second.pcm.Frames(), 5512u);
    EXPECT_EQ(Sound(u"broken.rsr", 1), nullptr) << "not a sound file";
    EXPECT_EQ(Sound(u"missing.wav", 1), nullptr);
    EXPECT_EQ(Sound(nullptr, 1), nullptr);
    audio->DeleteSound(shot);
    // Deleting the one good sound empties the device, so the three refused ones left no buffer
    // behind.
    EXPECT_TRUE(device->buffers.empty());
}

TEST(SoundDecoderTest, OggVorbisDecodesToItsFramesAndADamagedStreamIsRefusedOrWhole) {
    const std::vector<uint8_t> ogg = OggBytes(SineSamples(2, 22050, 1.5, 220.0, 0.3), 2, 22050);
    QnPcm pcm;
    ASSERT_TRUE(QnDecodeSound(ogg, pcm));
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.rate, 22050);
    EXPECT_EQ(pcm.Frames(), 33075u);
    // Cut or damaged in its headers (a refused stream leaves nothing behind: the sanitizer build's leak
    // check covers it) and in its audio pages (what decodes is whole frames).
    for (const size_t cut : {size_t{4}, size_t{30}, size_t{60}, size_t{200}, size_t{1000}, ogg.size() / 2}) {
        std::vector<uint8_t> damaged(ogg.begin(), ogg.begin() + ptrdiff_t(cut));
        // Flips four bits of the last byte kept, so the stream is damaged as well as short.
        damaged.back() ^= 0x55;
        QnPcm part;
        // Either answer will do for a given cut, but each has its rule. A partial decode keeps
        // both channels, holds an even number of samples (two to a frame) and falls short of the
        // full 1.5 s * 22050 = 33075 frames; a refusal leaves the output empty.
        if (QnDecodeSound(damaged, part)) {
            EXPECT_EQ(part.channels, 2) << cut;
            EXPECT_EQ(part.samples.size() % 2, 0u) << cut;
            EXPECT_LT(part.Frames(), 33075u) << cut;
        } else {
            EXPECT_TRUE(part.samples.empty()) << cut;
        }
    }
    // A chained stream whose second link has other channels ends where that link begins.
    std::vector<uint8_t> chained = OggBytes(SineSamples(1, 8000, 0.5, 220.0, 0.3), 1, 8000);
    // Two whole Ogg streams end to end form a chained one. A QnPcm has a single channel count, so
    // stereo frames cannot follow the mono ones in it; what remains is 0.5 s * 8000 = 4000 frames.
    const std::vector<uint8_t> stereo = OggBytes(SineSamples(2, 8000, 0.5, 220.0, 0.3), 2, 8000);
    chained.insert(chained.end(), stereo.begin(), stereo.end());
    QnPcm first;
    ASSERT_TRUE(QnDecodeSound(chained, first));
    EXPECT_EQ(first.channels, 1);
    EXPECT_EQ(first.Frames(), 4000u) << "the first link's frames only";
    std::vector<uint8_t> tagged = {'O', 'g', 'g', 'S'};
    EXPECT_FALSE(QnDecodeSound(tagged, pcm)) << "the tag alone";
}

TEST(SoundDecoderTest, AWaveFileWrittenByHandFromItsLayoutDecodes) {
    // The numbers are little-endian: 0x40, 0x1F is 0x1F40 = 8000. The RIFF size of 44 counts
    // "WAVE" (4), the format chunk with its header (24) and the data chunk with its header (16).
    const std::vector<uint8_t> wav = {
        'R',  'I',  'F',  'F',  0x2C, 0x00, 0x00, 0x00, 'W', 'A', 'V', 'E',  // RIFF, 44 bytes follow
        'f',  'm',  't',  ' ',  0x10, 0x00, 0x00, 0x00,                      // format chunk, 16 bytes
        0x01, 0x00, 0x02, 0x00, 0x40, 0x1F, 0x00, 0x00,                      // PCM, stereo, 8000 Hz
        0x00, 0x7D, 0x00, 0x00, 0x04, 0x00, 0x10, 0x00,                      // 32000 bytes/s, 4, 16 bits
        'd',  'a',  't',  'a',  0x08, 0x00, 0x00, 0x00,                      // 8 bytes of samples
        0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F,                      // (1, -1), (-32768, 32767)
    };
    QnPcm pcm;
    ASSERT_TRUE(QnDecodeSound(wav, pcm));
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.rate, 8000);
    // The two extremes of 16 bits, next to 1 and -1, would show a wrong byte order, a lost sign or
    // any scaling.
    EXPECT_EQ(pcm.samples, (std::vector<int16_t>{1, -1, -32768, 32767}));
}

TEST(SoundDecoderTest, OnlyWaveAndOggFilesAreDecoded) {
    const std::vector<int16_t> samples = SineSamples(1, 8000, 0.1, 440.0, 0.5);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool decoded;
    } cases[] = {
        {"WAV", WavBytes(samples, 1, 8000), true},
        {"Ogg Vorbis", OggBytes(samples, 1, 8000), true},
        {"AIFF", SoundFileBytes(samples, 1, 8000, SF_FORMAT_AIFF | SF_FORMAT_PCM_16), false},
        {"FLAC", SoundFileBytes(samples, 1, 8000, SF_FORMAT_FLAC | SF_FORMAT_PCM_16), false},
        {"headerless PCM", SoundFileBytes(samples, 1, 8000, SF_FORMAT_RAW | SF_FORMAT_PCM_16), false},
    };
    for (const auto& c : cases) {
        // An encoder that gave nothing would make the refused cases pass without testing their
        // format.
        ASSERT_FALSE(c.bytes.empty()) << c.what;
        QnPcm pcm;
        EXPECT_EQ(QnDecodeSound(c.bytes, pcm), c.decoded) << c.what;
        // A tenth of a second at 8000 Hz is 800 frames. The output is new for each case, so 0
        // means that a refusal wrote nothing.
        EXPECT_EQ(pcm.Frames(), c.decoded ? 800u : 0u) << c.what;
    }
}

TEST_F(AudioTest, PlayIdsNameVoicesUpToTheSoundsCount) {
    tagQN_SOUND* shot = Sound(u"shot.wav", 2);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Play(1, 0, 0, 2), 1);
    EXPECT_EQ(shot->Play(2, 0, 1, 2), 1);
    EXPECT_EQ(shot->VoiceCount(), 2u);
    EXPECT_EQ(shot->IsPlaying(1), 1);
    EXPECT_EQ(shot->IsPlaying(2), 1);

    // The same id goes on; a third id takes the voice started first.
    const std::size_t calls = device->calls.size();
    EXPECT_EQ(shot->Play(2, 0, 1, 2), 1);
    EXPECT_EQ(device->calls.size(), calls) << "a playing voice is not started again";
    // Ids 1 and 2 hold both voices and the sound may have no more than two, so the count stays at
    // 2 and id 1 loses its voice.
    EXPECT_EQ(shot->Play(3, 0, 0, 2), 1);
    EXPECT_EQ(shot->VoiceCount(), 2u);
    EXPECT_EQ(shot->IsPlaying(1), 0) << "its voice was taken";
    EXPECT_EQ(shot->IsPlaying(3), 1);

    EXPECT_EQ(shot->Stop(3), 1);
    EXPECT_EQ(shot->IsPlaying(3), 0);
    // No voice was ever started under id 9, so there is nothing to stop.
    EXPECT_EQ(shot->Stop(9), 0);
    // A voice that has finished is free for a new id without growing the sound.
    EXPECT_EQ(shot->Play(4, 0, 0, 2), 1);
    EXPECT_EQ(shot->VoiceCount(), 2u);
    // Asking for no voices still gives a sound, not null.
    EXPECT_EQ(Sound(u"shot.wav", 0)->VoiceCount(), 0u);
}

TEST_F(AudioTest, ThreeDimensionalParametersBeforeAndWhilePlaying) {
    tagQN_SOUND* shot = Sound(u"shot.wav", 1);
    ASSERT_NE(shot, nullptr);
    // The caller negated x already; the interface passes the vector on as given.
    ASSERT_EQ(
        shot->Set3DParam(7, {-5.0f, 1.0f, 2.0f}, kZero, kForward, 360, 360, 0, 300.0f, 5000.0f, 0, 1, 2), 1);
    // Placing an id that does not play yet makes its voice at once; Play with the same id then
    // starts that voice, keeping the placement.
    ASSERT_EQ(device->voices.size(), 1u);
    const QnVoice3D& placed = device->voices.begin()->second.placement;
    EXPECT_TRUE(placed.positioned);
    EXPECT_EQ(placed.position, (tagQN_3DVECTOR{-5.0f, 1.0f, 2.0f}));
    EXPECT_EQ(placed.minDistance, 300.0f);
    EXPECT_EQ(placed.maxDistance, 5000.0f);
    EXPECT_FALSE(device->voices.begin()->second.playing) << "placed before it plays";
    EXPECT_EQ(shot->Play(7, 0, 0, 1), 1);
    EXPECT_TRUE(device->voices.begin()->second.playing);

    // The last argument but one is the mode: 1 in the first call, 0 here and 2 in the call below.
    shot->Set3DParam(7, {1.0f, 0.0f, 0.0f}, kZero, kForward, 360, 360, 0, 1.0f, 10.0f, 0, 0, 0);
    EXPECT_TRUE(device->voices.begin()->second.placement.positioned) << "mode 0 places it too";
    shot->Set3DParam(7, {1.0f, 0.0f, 0.0f}, kZero, kForward, 360, 360, 0, 1.0f, 10.0f, 0, 2, 0);
    EXPECT_FALSE(device->voices.begin()->second.placement.positioned) << "mode 2 plays it at the listener";
}

TEST_F(AudioTest, TheListenerIsKeptAndHandedOnWhenApplied) {
    audio->SetListenerParam({5.0f, 1.0f, 2.0f}, kZero, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, 1.0f, 1.0f,
                            1.0f, 1);
    const tagQN_LISTENERPARAM* listener = audio->GetListenerParam();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->size, sizeof(tagQN_LISTENERPARAM));
    EXPECT_EQ(listener->position, (tagQN_3DVECTOR{5.0f, 1.0f, 2.0f}));
    // Setting changes the kept record alone; the device still has the position it began with until
    // the apply below.
    EXPECT_EQ(device->listener.position, kZero) << "not yet applied";
    audio->ApplyListenerParam();
    EXPECT_EQ(device->listener.position, (tagQN_3DVECTOR{5.0f, 1.0f, 2.0f}));
}

TEST_F(AudioTest, MasterAndPathVolumesAcrossTheirRanges) {
    struct Master {
        float volume;
        double gain;
    };
    // Down from 100 each point is a decibel: 80 is -20 dB, and 10^(-20/20) = 0.1. 50 gives the
    // same -38 dB as 62, so the curve is flat there, yet 0 is full silence. Above 100 the gain
    // stays at 1.
    for (const Master& m : {Master{100.0f, 1.0},
                            {80.0f, 0.1},
                            {62.0f, std::pow(10.0, -38.0 / 20.0)},
                            {50.0f, std::pow(10.0, -38.0 / 20.0)},
                            {0.0f, 0.0},
                            {120.0f, 1.0}}) {
        audio->ApplySoundMasterVolume(m.volume);
        EXPECT_NEAR(device->masterGain, m.gain, 1e-6) << m.volume;
    }
    tagQN_AUDIOPATH* path = audio->CreateAudioPath(3);
    struct Path {
        int32_t volume;
        double gain;
    };
    // Path volumes are hundredths of a decibel: -2000 is -20 dB, a gain of 0.1. At -9600 the
    // formula would give about 0.000016, which the tolerance tells from 0, so silence there is a
    // cut and not rounding.
    for (const Path& p : {Path{0, 1.0}, {-2000, 0.1}, {-9600, 0.0}, {-12000, 0.0}, {600, 1.0}}) {
        path->SetVolume(p.volume, 0);
        EXPECT_NEAR(path->Gain(), p.gain, 1e-6) << p.volume;
    }
    // Only the gain is limited; the volume reads back as it was set.
    EXPECT_EQ(path->GetVolume(), 600);
}

TEST_F(AudioTest, SegmentsPlayOnTheirPathInMusicTime) {
    tagQN_AUDIOPATH* path = audio->CreateAudioPath(3);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(audio->CreateAudioSegment(u"missing.sgt", path, 1, 1), nullptr);
    tagQN_AUDIOSEGMENT* town = audio->CreateAudioSegment(u"town.ogg", path, 1, 1);
    ASSERT_NE(town, nullptr);
    // 33075 frames at 22050 Hz last 1500 ms.
    EXPECT_NEAR(static_cast<double>(town->GetLength()), 1500.0, 1.0);

    path->SetVolume(-2000, 0);
    // Set before Play, to show that a new voice takes over the path's volume and reverb. The
    // second argument is in hundredths of a decibel too: -2000 gives the wet gain of 0.1 checked
    // below.
    path->SetReverbParam(0.0f, -2000.0f, 1500.0f, 0.5f);
    // Music time is compared as a difference, so the test does not depend on where it starts.
    const int64_t start = path->GetMusicTime();
    // A repeat count of 0xFFFFFFFF makes the voice loop; the 0 further down plays it once.
    ASSERT_EQ(town->Play(0xFFFFFFFF, path), 1);
    ASSERT_EQ(device->voices.size(), 1u);
    // This reference is good until Unload empties the voices, so the checks after the stop look
    // the voice up again.
    const QnRecordingAudioDevice::Voice& voice = device->voices.begin()->second;
    EXPECT_TRUE(voice.playing);
    EXPECT_TRUE(voice.loop);
    EXPECT_NEAR(voice.gain, 0.1f, 1e-6);
    EXPECT_NEAR(voice.reverbWet, 0.1f, 1e-6);
    path->SetVolume(tagQN_AUDIOPATH::kSilent, 0);
    EXPECT_EQ(voice.gain, 0.0f) << "the path's volume reaches what plays on it";

    clock.AdvanceMs(2500);
    // A millisecond of the clock is one unit of music time, which runs on past the segment's own
    // 1500 ms.
    EXPECT_EQ(path->GetMusicTime() - start, 2500);
    town->Stop();
    EXPECT_FALSE(device->voices.begin()->second.playing);
    // Stop leaves the voice on the device, silent; Unload removes it, and the next Play makes a
    // new one.
    town->Unload(path);
    EXPECT_TRUE(device->voices.empty());
    ASSERT_EQ(town->Play(0, path), 1);
    EXPECT_FALSE(device->voices.begin()->second.loop) << "played once";

    // A path that goes takes what plays on it along.
    audio->DeleteAudioPath(path);
    EXPECT_TRUE(device->voices.empty());

    // A test's music may last as long as it needs to.
    device->bufferLengthMs = 180000;
    EXPECT_EQ(audio->CreateAudioSegment(u"town.ogg", nullptr, 1, 1)->GetLength(), 180000);
}

}  // namespace
