// The sound output over OpenAL. The engine's audio vectors are left-handed (z forward); OpenAL's are
// right-handed (z towards the listener), so z changes sign on the way in.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>

#include "qn/audio/QnAudioDevice.h"

namespace {

// Dividing by 2000 turns hundredths into decibels (100) and decibels into an amplitude exponent
// (20): -2000 gives 10^-1 = 0.1 and 0 gives 1. From -9600 down the result is exact silence.
ALfloat GainOfHundredths(int32_t volume) {
    return volume <= -9600 ? 0.0f : std::pow(10.0f, volume / 2000.0f);
}

// Owns one OpenAL device and context. The handles it gives out are OpenAL buffer and source names,
// with 0 for failure, and they mean nothing once Close has run. Buffers and voices can be created
// only after Open has succeeded. The calls act on OpenAL's current context, which Open sets for
// the whole process.
class OpenAlAudioDevice final : public QnAudioDevice {
  public:
    explicit OpenAlAudioDevice(bool loopback) : loopback_(loopback) {}
    ~OpenAlAudioDevice() override { Close(); }

    // Closes what was open first, so reopening drops the earlier device with its buffers and
    // voices. Channels and rate shape the loopback mix; the default device keeps its own format.
    bool Open(int channels, int rate, int) override {
        Close();
        if (loopback_) {
            device_ = alcLoopbackOpenDeviceSOFT(nullptr);
            if (!device_) return false;
            // Pairs of key and value, ended by 0. Any channel count other than 1 renders as
            // stereo.
            const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                         channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT,
                                         ALC_SHORT_SOFT,
                                         ALC_FREQUENCY,
                                         rate,
                                         0};
            context_ = alcCreateContext(device_, attributes);
        } else {
            device_ = alcOpenDevice(nullptr);
            if (!device_) return false;
            context_ = alcCreateContext(device_, nullptr);
        }
        // Close also releases a device whose context could not be made or made current, so a
        // failed Open leaves the object as if it had never been opened.
        if (!context_ || !alcMakeContextCurrent(context_)) {
            Close();
            return false;
        }
        channels_ = channels;
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        OpenReverb();
        return true;
    }

    // The upload copies the samples, so pcm may go away afterwards. One error check covers both
    // naming and filling the buffer; if naming failed the name is still 0, which OpenAL accepts
    // for deletion.
    Handle CreateBuffer(const QnPcm& pcm) override {
        if (!context_ || (pcm.channels != 1 && pcm.channels != 2)) return 0;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.samples.data(),
                     static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        return buffer;
    }

    void DeleteBuffer(Handle buffer) override {
        const auto name = static_cast<ALuint>(buffer);
        if (context_) alDeleteBuffers(1, &name);
    }

    int64_t BufferMilliseconds(Handle buffer) override {
        const auto name = static_cast<ALuint>(buffer);
        ALint bytes = 0, rate = 0, channels = 0, bits = 0;
        alGetBufferi(name, AL_SIZE, &bytes);
        alGetBufferi(name, AL_FREQUENCY, &rate);
        alGetBufferi(name, AL_CHANNELS, &channels);
        alGetBufferi(name, AL_BITS, &bits);
        // A frame is one sample for each channel. For 176400 bytes of 16-bit stereo at 44100 Hz: 2
        // * 16 / 8 = 4 bytes a frame, 44100 frames, 44100 * 1000 / 44100 = 1000 ms. Multiplying
        // before dividing by the rate keeps the fraction of a second. A zero rate or frame size
        // gives 0 instead of a division by zero.
        const int64_t frameBytes = int64_t{channels} * bits / 8;
        return rate > 0 && frameBytes > 0 ? bytes / frameBytes * 1000 / rate : 0;
    }

    Handle CreateVoice(Handle buffer) override {
        if (!context_) return 0;
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        // Until it is placed, a voice plays at the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        return source;
    }

    void DeleteVoice(Handle voice) override {
        const auto name = static_cast<ALuint>(voice);
        if (!context_) return;
        alSourceStop(name);
        alDeleteSources(1, &name);
    }

    void PlayVoice(Handle voice, bool loop) override {
        const auto source = static_cast<ALuint>(voice);
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // Rewinding makes the sound begin at its first sample even if the source was paused or
        // still playing.
        alSourceRewind(source);
        alSourcePlay(source);
    }

    void StopVoice(Handle voice) override { alSourceStop(static_cast<ALuint>(voice)); }

    bool IsVoicePlaying(Handle voice) override {
        ALint state = AL_STOPPED;
        alGetSourcei(static_cast<ALuint>(voice), AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void SetVoice3D(Handle voice, const QnVoice3D& p) override {
        const auto source = static_cast<ALuint>(voice);
        // An unpositioned voice sits on the listener: relative coordinates at the origin.
        if (!p.positioned) {
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            return;
        }
        // Back to world coordinates, because CreateVoice and the unpositioned case leave the
        // source relative to the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, p.position.x, p.position.y, -p.position.z);
        alSource3f(source, AL_VELOCITY, p.velocity.x, p.velocity.y, -p.velocity.z);
        alSource3f(source, AL_DIRECTION, p.coneOrientation.x, p.coneOrientation.y, -p.coneOrientation.z);
        alSourcef(source, AL_CONE_INNER_ANGLE, static_cast<ALfloat>(p.insideConeAngle));
        alSourcef(source, AL_CONE_OUTER_ANGLE, static_cast<ALfloat>(p.outsideConeAngle));
        alSourcef(source, AL_CONE_OUTER_GAIN, GainOfHundredths(p.outsideVolume));
        alSourcef(source, AL_REFERENCE_DISTANCE, p.minDistance);
        alSourcef(source, AL_MAX_DISTANCE, p.maxDistance);
    }

    void SetVoiceGain(Handle voice, float gain) override {
        alSourcef(static_cast<ALuint>(voice), AL_GAIN, gain);
    }

    // The device has a single effect, slot and send filter. The decay time and ratio set last
    // therefore hold for every voice sent to the slot, while the wet gain stays with its voice,
    // because OpenAL copies the filter's settings when the filter is attached.
    void SetVoiceReverb(Handle voice, float wetGain, float decaySeconds, float highRatio) override {
        // Without a slot, voices stay dry.
        if (!reverbSlot_) return;
        alEffectf(reverbEffect_, AL_REVERB_DECAY_TIME,
                  std::clamp(decaySeconds, AL_REVERB_MIN_DECAY_TIME, AL_REVERB_MAX_DECAY_TIME));
        alEffectf(reverbEffect_, AL_REVERB_DECAY_HFRATIO,
                  std::clamp(highRatio, AL_REVERB_MIN_DECAY_HFRATIO, AL_REVERB_MAX_DECAY_HFRATIO));
        // The slot holds a copy of the effect's settings, so the effect must be loaded again after
        // they change.
        alAuxiliaryEffectSloti(reverbSlot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(reverbEffect_));
        alFilterf(sendFilter_, AL_LOWPASS_GAIN, std::clamp(wetGain, 0.0f, 1.0f));
        alSource3i(static_cast<ALuint>(voice), AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(reverbSlot_), 0,
                   static_cast<ALint>(sendFilter_));
    }

    void SetListener(const QnListener& l) override {
        alListener3f(AL_POSITION, l.position.x, l.position.y, -l.position.z);
        alListener3f(AL_VELOCITY, l.velocity.x, l.velocity.y, -l.velocity.z);
        // OpenAL expects the front vector and then the up vector as six floats in a row.
        const ALfloat orientation[] = {l.front.x, l.front.y, -l.front.z, l.top.x, l.top.y, -l.top.z};
        alListenerfv(AL_ORIENTATION, orientation);
        alDopplerFactor(l.dopplerFactor);
    }

    void SetMasterGain(float gain) override { alListenerf(AL_GAIN, gain); }

    // Renders the next frames of the mix into samples (loopback devices only).
    bool Render(int16_t* samples, int frames) {
        if (!loopback_ || !device_) return false;
        // A frame covers all channels: 512 stereo frames write 1024 values, and samples must have
        // room for them.
        alcRenderSamplesSOFT(device_, samples, frames);
        return true;
    }

  private:
    // Needs the context to be current already, as the effect objects are created in it.
    void OpenReverb() {
        if (!alcIsExtensionPresent(device_, "ALC_EXT_EFX")) return;
        alGenEffects(1, &reverbEffect_);
        alEffecti(reverbEffect_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        alGenAuxiliaryEffectSlots(1, &reverbSlot_);
        alGenFilters(1, &sendFilter_);
        alFilteri(sendFilter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        if (alGetError() != AL_NO_ERROR) reverbSlot_ = 0;
    }

    // The order matters: effect objects are deleted while their context is current, the context is
    // detached before it is destroyed, and the device closes last. Clearing the members lets Close
    // run again without effect.
    void Close() {
        if (context_) {
            if (reverbSlot_) alDeleteAuxiliaryEffectSlots(1, &reverbSlot_);
            if (reverbEffect_) alDeleteEffects(1, &reverbEffect_);
            if (sendFilter_) alDeleteFilters(1, &sendFilter_);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
        }
        if (device_) alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        reverbSlot_ = reverbEffect_ = sendFilter_ = 0;
    }

    bool loopback_;
    int channels_ = 2;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    ALuint reverbSlot_ = 0;
    ALuint reverbEffect_ = 0;
    ALuint sendFilter_ = 0;
};

}  // namespace

// Opens nothing yet; that waits for Open.
std::unique_ptr<QnAudioDevice> CreateOpenAlAudioDevice(bool loopback) {
    return std::make_unique<OpenAlAudioDevice>(loopback);
}

bool QnRenderLoopbackSamples(QnAudioDevice& device, int16_t* samples, int frames) {
    // Another kind of device casts to null and gives false, as does an OpenAL device not made for
    // loopback.
    auto* openAl = dynamic_cast<OpenAlAudioDevice*>(&device);
    return openAl && openAl->Render(samples, frames);
}
