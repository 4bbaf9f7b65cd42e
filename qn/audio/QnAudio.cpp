/*
 * Plays sound effects and music over an exchangeable output device. Files are read and decoded
 * into device buffers by LoadBuffer; sounds then share their buffer among several voices picked by
 * play id, while a music segment has at most one voice and takes volume and reverb from its path.
 * CQnAudio owns the sounds, paths and segments, and these reach its device and lock through their
 * back pointer. Listener values are stored first and reach the device only through
 * ApplyListenerParam. With the OpenAL output, InitSound must succeed before anything can be
 * loaded.
 */
#include "qn/audio/QnAudio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/text/Utf8.h"
#include "qn/QnGlobal.h"
#include "qn/QnLastError.h"
#include "qn/file/QnFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/file/QnResourceFile.h"
#include "qn/time/QnClock.h"

namespace {

constexpr int32_t kPositionedLimit = 1;  // modes 0 and 1 place the voice in the world
constexpr float kMinimumMasterVolume = 62.0f;
constexpr float kFullMasterVolume = 100.0f;

// Hundredths of a decibel as a linear gain; the silent volume and below give 0.
float GainOfHundredths(int32_t volume) {
    if (volume <= tagQN_AUDIOPATH::kSilent) return 0.0f;
    // Positive volumes are capped at 0, so this never amplifies: -2000 gives 0.1, and 500 gives 1.
    return static_cast<float>(std::pow(10.0, std::min(volume, 0) / 2000.0));
}

// The clock counts in units of 100 ns, 10000 to the millisecond.
int64_t NowMs() { return static_cast<int64_t>(QnGetClock().Now100ns() / 10000); }

}  // namespace

// The device is not opened here. Music time counts from construction until InitSound restarts it.
CQnAudio::CQnAudio(std::unique_ptr<QnAudioDevice> device)
    : device_(std::move(device)), openedAtMs_(NowMs()) {}

// Each delete call erases the last entry, which ends the loops, and the handles go back while the
// device still exists.
CQnAudio::~CQnAudio() {
    while (!segments_.empty()) DeleteAudioSegment(segments_.back().get());
    while (!sounds_.empty()) DeleteSound(sounds_.back().get());
}

int32_t CQnAudio::InitSound(int32_t, int32_t channels, int32_t rate, int32_t bits) {
    std::lock_guard guard(lock_);
    openedAtMs_ = NowMs();
    if (device_->Open(channels, rate, bits)) return 1;
    QnSetLastError("no audio device: the sound output cannot be opened");
    return 0;
}

void CQnAudio::ApplySoundMasterVolume(float volume) {
    std::lock_guard guard(lock_);
    if (volume <= 0.0f) {
        masterGain_ = 0.0f;
    } else {
        // One unit is one decibel: 80 gives -20 dB, a gain of 0.1. Values above 0 but under 62 are
        // raised to 62, so 30 gives -38 dB, about 0.013; only 0 or less is silent.
        const float clamped = std::clamp(volume, kMinimumMasterVolume, kFullMasterVolume);
        masterGain_ = static_cast<float>(std::pow(10.0, (clamped - kFullMasterVolume) / 20.0));
    }
    device_->SetMasterGain(masterGain_);
}

// Called with the lock held. An unreadable file, an unknown format and a refusal by the device all
// end as 0. The samples die with this call, so a device must copy what it keeps.
QnAudioDevice::Handle CQnAudio::LoadBuffer(int slot, const char16_t* file) {
    const std::optional<std::vector<uint8_t>> bytes = QnReadResourceFile(static_cast<QnPathSlot>(slot), file);
    QnPcm pcm;
    if (!bytes || !QnDecodeSound(*bytes, pcm)) return 0;
    return device_->CreateBuffer(pcm);
}

// The result belongs to sounds_ and stays at its address until DeleteSound or the destructor. No
// voice exists yet; VoiceFor makes them on demand.
tagQN_SOUND* CQnAudio::CreateSound(const char16_t* file, int32_t voices, int32_t, uint32_t flags,
                                   const tagQN_GUID&, int32_t) {
    std::lock_guard guard(lock_);
    const QnAudioDevice::Handle buffer = LoadBuffer(static_cast<int>(QnPathSlot::SoundEffect), file);
    if (!buffer) return nullptr;
    auto sound = std::make_unique<tagQN_SOUND>();
    sound->audio_ = this;
    sound->buffer_ = buffer;
    sound->maxVoices_ = voices > 0 ? static_cast<std::size_t>(voices) : 1;
    sound->flags_ = flags;
    return sounds_.emplace_back(std::move(sound)).get();
}

void CQnAudio::DeleteSound(tagQN_SOUND* sound) {
    std::lock_guard guard(lock_);
    const auto held =
        std::find_if(sounds_.begin(), sounds_.end(), [&](const auto& s) { return s.get() == sound; });
    // A pointer that is not held, null included, is ignored without being read.
    if (held == sounds_.end()) return;
    // Voices go before the buffer, because OpenAL refuses to delete a buffer that a source still
    // uses.
    for (const tagQN_SOUND::Voice& voice : sound->voices_) device_->DeleteVoice(voice.handle);
    device_->DeleteBuffer(sound->buffer_);
    sounds_.erase(held);
}

void CQnAudio::SetListenerParam(const tagQN_3DVECTOR& position, const tagQN_3DVECTOR& velocity,
                                const tagQN_3DVECTOR& front, const tagQN_3DVECTOR& top, float distanceFactor,
                                float rolloffFactor, float dopplerFactor, int32_t) {
    std::lock_guard guard(lock_);
    listener_.position = position;
    listener_.velocity = velocity;
    listener_.front = front;
    listener_.top = top;
    listener_.distanceFactor = distanceFactor;
    listener_.rolloffFactor = rolloffFactor;
    listener_.dopplerFactor = dopplerFactor;
}

void CQnAudio::ApplyListenerParam() {
    std::lock_guard guard(lock_);
    device_->SetListener({listener_.position, listener_.velocity, listener_.front, listener_.top,
                          listener_.distanceFactor, listener_.rolloffFactor, listener_.dopplerFactor});
}

// A new path plays at full volume without reverb.
tagQN_AUDIOPATH* CQnAudio::CreateAudioPath(int32_t) {
    std::lock_guard guard(lock_);
    auto path = std::make_unique<tagQN_AUDIOPATH>();
    path->audio_ = this;
    return paths_.emplace_back(std::move(path)).get();
}

void CQnAudio::DeleteAudioPath(tagQN_AUDIOPATH* path) {
    std::lock_guard guard(lock_);
    // Segments keep a plain pointer to their path, which would dangle after the erase. Unload
    // clears it and drops the voice; it takes the lock again, which is why the lock is recursive.
    for (const auto& segment : segments_) {
        if (segment->path_ == path) segment->Unload(path);
    }
    std::erase_if(paths_, [&](const auto& held) { return held.get() == path; });
}

// The path argument is not used here: a segment joins a path in Play.
tagQN_AUDIOSEGMENT* CQnAudio::CreateAudioSegment(const char16_t* file, tagQN_AUDIOPATH*, int32_t, int32_t) {
    std::lock_guard guard(lock_);
    const QnAudioDevice::Handle buffer = LoadBuffer(static_cast<int>(QnPathSlot::Audio), file);
    if (!buffer) return nullptr;
    auto segment = std::make_unique<tagQN_AUDIOSEGMENT>();
    segment->audio_ = this;
    segment->buffer_ = buffer;
    segment->lengthMs_ = device_->BufferMilliseconds(buffer);
    return segments_.emplace_back(std::move(segment)).get();
}

void CQnAudio::DeleteAudioSegment(tagQN_AUDIOSEGMENT* segment) {
    std::lock_guard guard(lock_);
    const auto held =
        std::find_if(segments_.begin(), segments_.end(), [&](const auto& s) { return s.get() == segment; });
    if (held == segments_.end()) return;
    // Frees the voice first, since it uses the buffer deleted next.
    segment->Unload(segment->path_);
    device_->DeleteBuffer(segment->buffer_);
    segments_.erase(held);
}

int64_t CQnAudio::GetMusicTime() const { return NowMs() - openedAtMs_; }

// Picks in this order: the id's own voice, an idle one, a new one below the limit, the one started
// longest ago. With two voices playing ids 1 and 2 in that order, id 3 takes over the voice of id
// 1, and id 1 then has none. The caller holds the lock, and must not keep the pointer past another
// call, as voices_ may grow and move.
tagQN_SOUND::Voice* tagQN_SOUND::VoiceFor(uintptr_t id) {
    QnAudioDevice& device = *audio_->device_;
    for (Voice& voice : voices_) {
        if (voice.id == id) return &voice;
    }
    Voice* taken = nullptr;
    for (Voice& voice : voices_) {
        if (!device.IsVoicePlaying(voice.handle)) {
            taken = &voice;
            break;
        }
    }
    if (!taken && voices_.size() < maxVoices_) {
        const QnAudioDevice::Handle handle = device.CreateVoice(buffer_);
        if (!handle) return nullptr;
        taken = &voices_.emplace_back(Voice{id, handle, 0});
    }
    if (!taken) {
        // The list cannot be empty here: maxVoices_ is at least 1, so the first voice would have
        // been created above.
        taken = &*std::min_element(voices_.begin(), voices_.end(),
                                   [](const Voice& a, const Voice& b) { return a.started < b.started; });
        device.StopVoice(taken->handle);
    }
    taken->id = id;
    return taken;
}

int32_t tagQN_SOUND::Play(uintptr_t id, int32_t, int32_t loop, int32_t) {
    std::lock_guard guard(audio_->lock_);
    Voice* voice = VoiceFor(id);
    if (!voice) return 0;
    QnAudioDevice& device = *audio_->device_;
    // A voice still playing is left alone, so a changed loop argument has no effect until it has
    // stopped.
    if (!device.IsVoicePlaying(voice->handle)) {
        // A running count rather than a time, so no two starts tie when VoiceFor looks for the
        // oldest.
        voice->started = ++plays_;
        device.PlayVoice(voice->handle, loop != 0);
    }
    return 1;
}

// The voice keeps its id after stopping, until VoiceFor gives it to another.
int32_t tagQN_SOUND::Stop(uintptr_t id) {
    std::lock_guard guard(audio_->lock_);
    for (Voice& voice : voices_) {
        if (voice.id == id) {
            audio_->device_->StopVoice(voice.handle);
            return 1;
        }
    }
    return 0;
}

int32_t tagQN_SOUND::IsPlaying(uintptr_t id) {
    std::lock_guard guard(audio_->lock_);
    for (Voice& voice : voices_) {
        if (voice.id == id) return audio_->device_->IsVoicePlaying(voice.handle) ? 1 : 0;
    }
    return 0;
}

int32_t tagQN_SOUND::Set3DParam(uintptr_t id, const tagQN_3DVECTOR& position, const tagQN_3DVECTOR& velocity,
                                const tagQN_3DVECTOR& coneOrientation, uint32_t insideConeAngle,
                                uint32_t outsideConeAngle, int32_t outsideVolume, float minDistance,
                                float maxDistance, uint32_t, uint32_t mode, uint32_t) {
    std::lock_guard guard(audio_->lock_);
    // Placement may come before Play: the id gets its voice here and Play finds it again, unless
    // another id claims the idle voice in between.
    Voice* voice = VoiceFor(id);
    if (!voice) return 0;
    QnVoice3D placement;
    placement.positioned = static_cast<int32_t>(mode) <= kPositionedLimit;
    placement.position = position;
    placement.velocity = velocity;
    placement.coneOrientation = coneOrientation;
    placement.insideConeAngle = insideConeAngle;
    placement.outsideConeAngle = outsideConeAngle;
    placement.outsideVolume = outsideVolume;
    placement.minDistance = minDistance;
    placement.maxDistance = maxDistance;
    audio_->device_->SetVoice3D(voice->handle, placement);
    return 1;
}

// Voices already on this path change at once; other segments pick the volume up in Play.
int32_t tagQN_AUDIOPATH::SetVolume(int32_t volume, uint32_t) {
    std::lock_guard guard(audio_->lock_);
    volume_ = std::max(volume, kSilent);
    for (const auto& segment : audio_->segments_) {
        if (segment->path_ == this && segment->voice_) ApplyTo(segment->voice_);
    }
    return 1;
}

int32_t tagQN_AUDIOPATH::SetReverbParam(float gain, float mix, float time, float highRatio) {
    std::lock_guard guard(audio_->lock_);
    // Gain and mix are both attenuations of the reverberated sound.
    reverbWet_ = GainOfHundredths(static_cast<int32_t>(gain)) * GainOfHundredths(static_cast<int32_t>(mix));
    // Milliseconds to the seconds the device takes.
    reverbSeconds_ = time / 1000.0f;
    reverbHighRatio_ = highRatio;
    for (const auto& segment : audio_->segments_) {
        if (segment->path_ == this && segment->voice_) ApplyTo(segment->voice_);
    }
    return 1;
}

int64_t tagQN_AUDIOPATH::GetMusicTime() const { return audio_->GetMusicTime(); }

float tagQN_AUDIOPATH::Gain() const { return GainOfHundredths(volume_); }

void tagQN_AUDIOPATH::ApplyTo(QnAudioDevice::Handle voice) const {
    QnAudioDevice& device = *audio_->device_;
    device.SetVoiceGain(voice, Gain());
    device.SetVoiceReverb(voice, reverbWet_, reverbSeconds_, reverbHighRatio_);
}

int32_t tagQN_AUDIOSEGMENT::Play(uint32_t repeats, tagQN_AUDIOPATH* path) {
    std::lock_guard guard(audio_->lock_);
    QnAudioDevice& device = *audio_->device_;
    // The voice is made on the first Play and reused until Unload.
    if (!voice_) voice_ = device.CreateVoice(buffer_);
    if (!voice_) return 0;
    path_ = path;
    // Set before the start, so the first samples already have the path's volume and reverb.
    if (path_) path_->ApplyTo(voice_);
    device.PlayVoice(voice_, repeats == 0xFFFFFFFF);
    return 1;
}

int32_t tagQN_AUDIOSEGMENT::Stop() {
    std::lock_guard guard(audio_->lock_);
    if (voice_) audio_->device_->StopVoice(voice_);
    return 1;
}

// Releases the voice but not the buffer, so Play works again afterwards with a new voice.
int32_t tagQN_AUDIOSEGMENT::Unload(tagQN_AUDIOPATH*) {
    std::lock_guard guard(audio_->lock_);
    if (voice_) audio_->device_->DeleteVoice(voice_);
    voice_ = 0;
    path_ = nullptr;
    return 1;
}
