#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qn/math/QnMath.h"

struct tagQN_SOUND;

// An effect's 3D sounds and its voice counter: each play takes the next voice id, which is never reused.
class EffectSounds {
  public:
    explicit EffectSounds(const std::vector<const char16_t*>& files);
    ~EffectSounds();
    EffectSounds(const EffectSounds&) = delete;
    EffectSounds& operator=(const EffectSounds&) = delete;

    // Sound which placed at the spawn point (the sound's x runs the other way), audible from the
    // minimum distance out to the maximum.
    void Play(size_t which, const tagQN_3DVECTOR& at, float minDistance, float maxDistance = 10000.0f);
    // Whether every sound was made.
    bool Complete() const;
    size_t Count() const { return sounds_.size(); }
    uint32_t VoiceCounter() const { return voiceCounter_; }

  private:
    std::vector<tagQN_SOUND*> sounds_;
    uint32_t voiceCounter_ = 0;
};
