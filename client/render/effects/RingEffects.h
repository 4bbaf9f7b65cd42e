#pragma once

#include <cstdint>
#include <memory>

#include "client/render/effects/EffectSounds.h"
#include "client/render/effects/ParticleRing.h"

// The effects whose look an effect script defines whole: one ring of bursts each, loaded at construction;
// one that fails to load stays silent (its triggers answer 0).

struct RingEffectKind {
    const char16_t* script;
    const char16_t* set;
    uint32_t slots;
    bool quiet;             // its emitters emit their count once a restart
    const char16_t* sound;  // played at each trigger; none
};

class RingEffect {
  public:
    explicit RingEffect(const RingEffectKind& kind);
    virtual ~RingEffect() = default;
    RingEffect(const RingEffect&) = delete;
    RingEffect& operator=(const RingEffect&) = delete;

    bool Usable() const { return ring_.Loaded(); }
    void Shift(const tagQN_3DVECTOR& offset) { ring_.Shift(offset); }
    void Render() { ring_.Render(); }
    const ParticleRing& Ring() const { return ring_; }
    const EffectSounds* Sounds() const { return sounds_.get(); }

  protected:
    // The next burst at the placement, with the sound when the effect has one: 1, or 0 while unusable.
    int Restart(const tagQN_3DQST& placement);

  private:
    ParticleRing ring_;
    std::unique_ptr<EffectSounds> sounds_;
};

// The dust of a hit on a guard.
class GuardDustEffect : public RingEffect {
  public:
    GuardDustEffect();
    int Trigger(const tagQN_3DVECTOR& position, int32_t unused);
};

// The dust of mining.
class ScriptEffect : public RingEffect {
  public:
    ScriptEffect();
    int Spawn(const tagQN_3DVECTOR& position, float unused);
};

// The smoke of a machine's tiers, placed whole.
class TierSmokeEffect : public RingEffect {
  public:
    TierSmokeEffect();
    int Spawn(const tagQN_3DQST& placement, float unused);
};

// A placement at the position, turned and scaled not at all.
tagQN_3DQST PlacementAt(const tagQN_3DVECTOR& position);
