#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "qn/math/QnMath.h"

// Decoded sound: interleaved 16-bit samples.
struct QnPcm {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// Where a voice is heard. Vectors are in the engine's audio convention: left-handed, x right, y up, z
// forward (the callers have already negated the world's x).
struct QnVoice3D {
    bool positioned = false;  // false: played at the listener, without 3D processing
    tagQN_3DVECTOR position{};
    tagQN_3DVECTOR velocity{};
    tagQN_3DVECTOR coneOrientation{0.0f, 0.0f, 1.0f};
    uint32_t insideConeAngle = 360;
    uint32_t outsideConeAngle = 360;
    int32_t outsideVolume = 0;  // hundredths of a decibel
    float minDistance = 1.0f;
    float maxDistance = 10000.0f;
};

struct QnListener {
    tagQN_3DVECTOR position{};
    tagQN_3DVECTOR velocity{};
    tagQN_3DVECTOR front{0.0f, 0.0f, 1.0f};
    tagQN_3DVECTOR top{0.0f, 1.0f, 0.0f};
    float distanceFactor = 1.0f;
    float rolloffFactor = 1.0f;
    float dopplerFactor = 1.0f;
};

// What the audio interface needs of a sound output: buffers of decoded sound, voices that play them, the
// listener and the master gain. Handles are never 0; 0 is a failure.
class QnAudioDevice {
  public:
    using Handle = std::uintptr_t;

    virtual ~QnAudioDevice() = default;

    virtual bool Open(int channels, int rate, int bits) = 0;
    virtual Handle CreateBuffer(const QnPcm& pcm) = 0;
    virtual void DeleteBuffer(Handle buffer) = 0;
    // How long the buffer's sound lasts.
    virtual int64_t BufferMilliseconds(Handle buffer) = 0;
    virtual Handle CreateVoice(Handle buffer) = 0;
    virtual void DeleteVoice(Handle voice) = 0;
    // Starts the voice from the beginning.
    virtual void PlayVoice(Handle voice, bool loop) = 0;
    virtual void StopVoice(Handle voice) = 0;
    virtual bool IsVoicePlaying(Handle voice) = 0;
    virtual void SetVoice3D(Handle voice, const QnVoice3D& placement) = 0;
    // Linear gain, 0 silent to 1 full.
    virtual void SetVoiceGain(Handle voice, float gain) = 0;
    virtual void SetVoiceReverb(Handle voice, float wetGain, float decaySeconds, float highRatio) = 0;
    virtual void SetListener(const QnListener& listener) = 0;
    virtual void SetMasterGain(float gain) = 0;
};

// The real output: OpenAL on the default device, or on a loopback device that renders the mix into memory
// (for tests without a sound card). Open answers false when OpenAL cannot open it.
std::unique_ptr<QnAudioDevice> CreateOpenAlAudioDevice(bool loopback = false);
// The next frames of a loopback device's mix; false for any other device.
bool QnRenderLoopbackSamples(QnAudioDevice& device, int16_t* samples, int frames);
