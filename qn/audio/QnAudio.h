#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "qn/audio/QnAudioDevice.h"
#include "qn/math/QnMath.h"

class CQnAudio;

// The identifier of a 3D algorithm; only the null one is used.
struct tagQN_GUID {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};
};
inline constexpr tagQN_GUID QN_GUID_NULL{};

// The listener as the interface reports it: the record's size first.
struct tagQN_LISTENERPARAM {
    uint32_t size = sizeof(tagQN_LISTENERPARAM);
    tagQN_3DVECTOR position{};
    tagQN_3DVECTOR velocity{};
    tagQN_3DVECTOR front{0.0f, 0.0f, 1.0f};
    tagQN_3DVECTOR top{0.0f, 1.0f, 0.0f};
    float distanceFactor = 1.0f;
    float rolloffFactor = 1.0f;
    float dopplerFactor = 1.0f;
};

// One loaded sound with its voices. A play id names a voice: a new id takes a free voice (or the one
// started longest ago when all are busy), the same id reaches its voice again.
struct tagQN_SOUND {
    // Starts the id's voice; a voice of the id that still plays goes on. Non-zero on success.
    int32_t Play(uintptr_t id, int32_t priority, int32_t loop, int32_t mode);
    int32_t Stop(uintptr_t id);
    int32_t IsPlaying(uintptr_t id);
    // mode 0 and 1 place the voice at the position in the world, 2 plays it without 3D processing;
    // reserved and last are kept for the callers and change nothing. Distances are in the listener's
    // units; angles in degrees; the outside volume in hundredths of a decibel.
    int32_t Set3DParam(uintptr_t id, const tagQN_3DVECTOR& position, const tagQN_3DVECTOR& velocity,
                       const tagQN_3DVECTOR& coneOrientation, uint32_t insideConeAngle,
                       uint32_t outsideConeAngle, int32_t outsideVolume, float minDistance, float maxDistance,
                       uint32_t reserved, uint32_t mode, uint32_t last);

    uint32_t Flags() const { return flags_; }
    std::size_t VoiceCount() const { return voices_.size(); }

  private:
    friend class CQnAudio;
    struct Voice {
        uintptr_t id = 0;
        QnAudioDevice::Handle handle = 0;
        uint64_t started = 0;
    };
    Voice* VoiceFor(uintptr_t id);

    CQnAudio* audio_ = nullptr;
    QnAudioDevice::Handle buffer_ = 0;
    std::size_t maxVoices_ = 1;
    uint32_t flags_ = 0;
    std::vector<Voice> voices_;
    uint64_t plays_ = 0;
};

struct tagQN_AUDIOPATH;

// A piece of music, played on an audio path. Times are music time: milliseconds of the performance.
struct tagQN_AUDIOSEGMENT {
    // repeats 0xFFFFFFFF plays it over and over, any other value once.
    int32_t Play(uint32_t repeats, tagQN_AUDIOPATH* path);
    int32_t Stop();
    int32_t Unload(tagQN_AUDIOPATH* path);
    // The segment's length in music time.
    int64_t GetLength() const { return lengthMs_; }

  private:
    friend class CQnAudio;
    friend struct tagQN_AUDIOPATH;
    CQnAudio* audio_ = nullptr;
    QnAudioDevice::Handle buffer_ = 0;
    QnAudioDevice::Handle voice_ = 0;
    tagQN_AUDIOPATH* path_ = nullptr;
    int64_t lengthMs_ = 0;
};

// A mixing path of the music: its volume and reverb apply to the segments played on it.
struct tagQN_AUDIOPATH {
    static constexpr int32_t kSilent = -9600;

    // Hundredths of a decibel: 0 full, -9600 silent. The duration is kept and changes nothing.
    int32_t SetVolume(int32_t volume, uint32_t durationMs);
    int32_t GetVolume() const { return volume_; }
    // The reverb's gain and mix (hundredths of a decibel), time (ms) and high-frequency ratio.
    int32_t SetReverbParam(float gain, float mix, float time, float highRatio);
    // The performance's music time, read through the path.
    int64_t GetMusicTime() const;

    // The path's volume as a linear gain.
    float Gain() const;

  private:
    friend class CQnAudio;
    friend struct tagQN_AUDIOSEGMENT;
    void ApplyTo(QnAudioDevice::Handle voice) const;

    CQnAudio* audio_ = nullptr;
    int32_t volume_ = 0;
    float reverbWet_ = 0.0f;
    float reverbSeconds_ = 0.0f;
    float reverbHighRatio_ = 1.0f;
};

// The engine's sound: sounds with their voices, the listener, and music segments on audio paths, over a
// sound output. Usable from the main thread and the music worker alike.
class CQnAudio {
  public:
    explicit CQnAudio(std::unique_ptr<QnAudioDevice> device);
    ~CQnAudio();
    CQnAudio(const CQnAudio&) = delete;
    CQnAudio& operator=(const CQnAudio&) = delete;

    // The sound output: the first argument is kept; channels, rate and bits of the mix.
    int32_t InitSound(int32_t reserved, int32_t channels, int32_t rate, int32_t bits);
    // 62.0 to 100.0: the master volume (100 full, each step down one decibel); 0.0 silent.
    void ApplySoundMasterVolume(float volume);
    float MasterGain() const { return masterGain_; }

    // A sound file (WAV or Ogg Vorbis) found through the sound-effect search path; voices 0 means 1.
    // Null when it cannot be read or decoded.
    tagQN_SOUND* CreateSound(const char16_t* file, int32_t voices, int32_t reserved, uint32_t flags,
                             const tagQN_GUID& algorithm, int32_t reserved2);
    void DeleteSound(tagQN_SOUND* sound);

    void SetListenerParam(const tagQN_3DVECTOR& position, const tagQN_3DVECTOR& velocity,
                          const tagQN_3DVECTOR& front, const tagQN_3DVECTOR& top, float distanceFactor,
                          float rolloffFactor, float dopplerFactor, int32_t deferred);
    // Hands the listener set last to the output.
    void ApplyListenerParam();
    const tagQN_LISTENERPARAM* GetListenerParam() const { return &listener_; }

    tagQN_AUDIOPATH* CreateAudioPath(int32_t kind);
    void DeleteAudioPath(tagQN_AUDIOPATH* path);
    // A music file found through the audio search path. Null when it cannot be read or decoded.
    tagQN_AUDIOSEGMENT* CreateAudioSegment(const char16_t* file, tagQN_AUDIOPATH* path, int32_t reserved,
                                           int32_t reserved2);
    void DeleteAudioSegment(tagQN_AUDIOSEGMENT* segment);
    // Milliseconds since the output opened.
    int64_t GetMusicTime() const;

    QnAudioDevice& Device() { return *device_; }

  private:
    friend struct tagQN_SOUND;
    friend struct tagQN_AUDIOSEGMENT;
    friend struct tagQN_AUDIOPATH;

    QnAudioDevice::Handle LoadBuffer(int slot, const char16_t* file);

    std::unique_ptr<QnAudioDevice> device_;
    mutable std::recursive_mutex lock_;
    float masterGain_ = 1.0f;
    tagQN_LISTENERPARAM listener_;
    std::vector<std::unique_ptr<tagQN_SOUND>> sounds_;
    std::vector<std::unique_ptr<tagQN_AUDIOPATH>> paths_;
    std::vector<std::unique_ptr<tagQN_AUDIOSEGMENT>> segments_;
    int64_t openedAtMs_ = 0;
};

// Decodes a WAV or Ogg Vorbis file held in memory into 16-bit samples; false when it is neither.
bool QnDecodeSound(const std::vector<uint8_t>& file, QnPcm& pcm);
