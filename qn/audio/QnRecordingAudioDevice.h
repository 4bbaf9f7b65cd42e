#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qn/audio/QnAudioDevice.h"

// The output without sound: it keeps every call with its values and the state the calls leave, so tests
// see what would be heard.
class QnRecordingAudioDevice final : public QnAudioDevice {
  public:
    struct Voice {
        Handle buffer = 0;
        bool playing = false;
        bool loop = false;
        float gain = 1.0f;
        float reverbWet = 0.0f;
        QnVoice3D placement;
    };
    struct Buffer {
        QnPcm pcm;
    };

    bool Open(int channels, int rate, int bits) override;
    Handle CreateBuffer(const QnPcm& pcm) override;
    void DeleteBuffer(Handle buffer) override;
    // The sound's own length, or the one a test gave.
    int64_t BufferMilliseconds(Handle buffer) override;
    Handle CreateVoice(Handle buffer) override;
    void DeleteVoice(Handle voice) override;
    void PlayVoice(Handle voice, bool loop) override;
    void StopVoice(Handle voice) override;
    bool IsVoicePlaying(Handle voice) override;
    void SetVoice3D(Handle voice, const QnVoice3D& placement) override;
    void SetVoiceGain(Handle voice, float gain) override;
    void SetVoiceReverb(Handle voice, float wetGain, float decaySeconds, float highRatio) override;
    void SetListener(const QnListener& listener) override;
    void SetMasterGain(float gain) override;

    std::vector<std::string> calls;
    std::map<Handle, Buffer> buffers;
    std::map<Handle, Voice> voices;
    QnListener listener;
    float masterGain = 1.0f;
    bool open = false;
    // Set, Open fails as it does on a machine without a sound output.
    bool noOutput = false;
    // Set, every buffer lasts this long: a test's long music without long files.
    std::optional<int64_t> bufferLengthMs;

  private:
    Handle next_ = 1;
};
