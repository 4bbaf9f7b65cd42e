/*
 * Makes one engine sound per file name and plays them by index, each under the current voice id.
 * Without an audio engine every slot is null and Play only advances the id.
 */
#include "client/render/effects/EffectSounds.h"

#include <algorithm>

#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"

namespace {

constexpr uint32_t kCreationFlags = 0x40080;

}  // namespace

EffectSounds::EffectSounds(const std::vector<const char16_t*>& files) {
    CQnAudio* audio = QN::g_pGlobal->pAudio;
    // A sound that cannot be made still takes a slot, so which keeps matching the order of files.
    for (const char16_t* file : files)
        sounds_.push_back(audio ? audio->CreateSound(file, 1, 0, kCreationFlags, QN_GUID_NULL, 0) : nullptr);
}

EffectSounds::~EffectSounds() {
    if (CQnAudio* audio = QN::g_pGlobal->pAudio)
        for (tagQN_SOUND* sound : sounds_) audio->DeleteSound(sound);
}

bool EffectSounds::Complete() const {
    return std::find(sounds_.begin(), sounds_.end(), nullptr) == sounds_.end();
}

void EffectSounds::Play(size_t which, const tagQN_3DVECTOR& at, float minDistance, float maxDistance) {
    tagQN_SOUND* sound = which < sounds_.size() ? sounds_[which] : nullptr;
    if (sound) {
        sound->Set3DParam(voiceCounter_, {-at.x, at.y, at.z}, {}, {0, 0, 1}, 360, 360, 0, minDistance,
                          maxDistance, 0, 1, 2);
        sound->Play(voiceCounter_, 0, 0, 1);
    }
    // The id moves on even when nothing was played.
    ++voiceCounter_;
}
