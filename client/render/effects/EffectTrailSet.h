#pragma once

#include "client/render/effects/EffectClock.h"
#include "client/render/effects/EffectGeometry.h"
#include "client/render/effects/EffectInstances.h"
#include "client/render/effects/EffectSounds.h"

struct tagQN_STATEBLOCK;
class EffectTrailSet;

// The ring of a critical hit: a band that grows out from the machine for half a second, randomly tilted
// and turned, its outer edge fading from warm grey to black.
struct EffectTrailInstance : EffectInstanceHead<EffectTrailSet> {
    EffectTrailInstance(EffectTrailSet* owner, float size);

    float size = 0.0f;
    float startRadius = 0.0f;  // half the size
};

class EffectTrailSet {
  public:
    static constexpr float kLifetime = 0.5f;
    static constexpr uint32_t kVerticesPerRing = 34;

    EffectTrailSet();
    ~EffectTrailSet();
    EffectTrailSet(const EffectTrailSet&) = delete;
    EffectTrailSet& operator=(const EffectTrailSet&) = delete;

    // A ring about the machine's transform for a model of the size, with its sound; none at 100 rings.
    EffectTrailInstance* Spawn(const tagQN_3DQST& transform, float size);
    void Render();

    EffectInstanceList<EffectTrailInstance>& Instances() { return instances_; }
    const EffectSounds& Sounds() const { return sounds_; }

  private:
    EffectInstanceList<EffectTrailInstance> instances_;
    EffectClock clock_;
    tagQN_STATEBLOCK* block_ = nullptr;
    EffectGeometryBatch batch_;
    EffectSounds sounds_;
};

// The ring's outer colour at an age: (96, 96, 64) fading linearly to black at half a second.
uint32_t EffectTrailOuterColour(float age);
