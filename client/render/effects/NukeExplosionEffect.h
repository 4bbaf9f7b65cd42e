#pragma once

#include <cstdint>
#include <memory>

#include "client/render/effects/EffectClock.h"
#include "client/render/effects/EffectGeometry.h"
#include "client/render/effects/EffectInstances.h"
#include "client/render/effects/EffectSounds.h"

struct tagQN_EMITTER;
struct tagQN_STATEBLOCK;
struct tagQN_TEXTURE;
class tagQN_PARTICLESET;
class NukeExplosionEffect;

// One explosion: the flash mesh of four quads playing its cells over two seconds, with a smoke and a
// dust emitter of the "Nukeexp" set. Kind 0 stands on its base plane, kind 1 is centred on it.
struct NukeExplosionInstance : EffectInstanceHead<NukeExplosionEffect> {
    NukeExplosionInstance() = default;
    ~NukeExplosionInstance();
    NukeExplosionInstance(const NukeExplosionInstance&) = delete;
    NukeExplosionInstance& operator=(const NukeExplosionInstance&) = delete;

    // Takes the owner, size and kind and makes both emitters; 0 (and the instance as it was made) when the
    // owner is none, the size not above 0, the kind not 0 or 1, or an emitter cannot be made or applied.
    int Init(NukeExplosionEffect* owner, float size, int32_t kind);

    float size = 1.0f;
    int32_t kind = 0;
    tagQN_EMITTER* smoke = nullptr;
    tagQN_EMITTER* dust = nullptr;

  private:
    void DeleteEmitters();
};

class NukeExplosionEffect {
  public:
    static constexpr float kLifetime = 2.0f;
    // Each explosion takes its smoke's and its dust's particles from the set, which holds enough for as
    // many explosions as the list allows.
    static constexpr uint32_t kSmokeParticles = 30;
    static constexpr uint32_t kDustParticles = 50;
    static constexpr uint32_t kParticleCount = kEffectInstanceLimit * (kSmokeParticles + kDustParticles);

    NukeExplosionEffect();
    ~NukeExplosionEffect();
    NukeExplosionEffect(const NukeExplosionEffect&) = delete;
    NukeExplosionEffect& operator=(const NukeExplosionEffect&) = delete;

    // An explosion at the transform of a random size from the minimum up to the maximum, with one of the
    // three explosion sounds; none at 100 explosions or when its emitters fail.
    NukeExplosionInstance* Trigger(const tagQN_3DQST& transform, float minimumSize, float maximumSize,
                                   int32_t kind);
    void ShiftOrigin(const tagQN_3DVECTOR& offset) { instances_.ShiftOrigin(offset); }
    // Drops the explosions older than two seconds, moves the others' emitters, draws the flashes, then
    // the set.
    void Render();

    tagQN_PARTICLESET* ParticleSet() const { return set_; }
    EffectInstanceList<NukeExplosionInstance>& Instances() { return instances_; }
    const EffectSounds& Sounds() const { return sounds_; }

  private:
    EffectInstanceList<NukeExplosionInstance> instances_;
    EffectClock clock_;
    tagQN_STATEBLOCK* flashBlock_ = nullptr;
    tagQN_TEXTURE* flashTexture_ = nullptr;
    EffectGeometryBatch batch_;
    tagQN_PARTICLESET* set_ = nullptr;
    EffectSounds sounds_;
};

// The size of a draw r in [0, 1): r of the maximum, never below the minimum.
float NukeExplosionSize(double r, float minimumSize, float maximumSize);
// The sound of a draw r2: 0 below 0.2, 1 from 0.2 to 0.7, 2 above.
uint32_t NukeExplosionSound(double r2);
// The flash's cells at an age: frame A on the flat quad, frame B on the upright ones.
struct NukeExplosionFrames {
    uint32_t flat, upright;
};
NukeExplosionFrames NukeExplosionFramesAt(float age, int32_t kind);
