#pragma once

#include <memory>

#include "client/render/effects/EffectInstances.h"

struct tagQN_EMITTER;
class tagQN_PARTICLESET;
class SandDustEffect;

// A puff of sand at a walking machine's foot: one engine emitter of the "SandDust" set, which ends by
// itself.
struct SandDustInstance : EffectInstanceHead<SandDustEffect> {
    SandDustInstance(SandDustEffect* owner, float size);
    ~SandDustInstance();
    SandDustInstance(const SandDustInstance&) = delete;
    SandDustInstance& operator=(const SandDustInstance&) = delete;

    float size = 0.0f;
    tagQN_EMITTER* emitter = nullptr;
};

class SandDustEffect {
  public:
    SandDustEffect();
    ~SandDustEffect();
    SandDustEffect(const SandDustEffect&) = delete;
    SandDustEffect& operator=(const SandDustEffect&) = delete;

    // A puff at the transform, raised by half its size; none at 100 puffs or without an emitter.
    SandDustInstance* Spawn(const tagQN_3DQST& transform, float size);
    // Drops the puffs whose emitters ended, moves the others' and draws the set.
    void Render();

    tagQN_PARTICLESET* ParticleSet() const { return set_; }
    EffectInstanceList<SandDustInstance>& Instances() { return instances_; }

  private:
    EffectInstanceList<SandDustInstance> instances_;
    tagQN_PARTICLESET* set_ = nullptr;
};
