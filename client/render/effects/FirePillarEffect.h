#pragma once

#include <cstdint>

#include "client/render/effects/EffectClock.h"
#include "client/render/effects/EffectGeometry.h"
#include "client/render/effects/EffectInstances.h"

struct tagQN_EMITTER;
struct tagQN_STATEBLOCK;
struct tagQN_TEXTURE;
class tagQN_PARTICLESET;
class FirePillarEffect;

// The short flame column of a weapon of kind 4: a flash quad at its foot and three upright quads at 60
// degrees to each other, through the cells of one sheet over its 0.2 of life, with smoke at its foot.
struct FirePillarInstance : EffectInstanceHead<FirePillarEffect> {
    FirePillarInstance(FirePillarEffect* owner, float size);
    ~FirePillarInstance();
    FirePillarInstance(const FirePillarInstance&) = delete;
    FirePillarInstance& operator=(const FirePillarInstance&) = delete;

    float size = 0.0f;
    tagQN_EMITTER* emitter = nullptr;
};

class FirePillarEffect {
  public:
    static constexpr float kLife = 0.2f;

    FirePillarEffect();
    ~FirePillarEffect();
    FirePillarEffect(const FirePillarEffect&) = delete;
    FirePillarEffect& operator=(const FirePillarEffect&) = delete;

    // A pillar at the transform (its scale ignored); none at 100 pillars or without a smoke emitter.
    FirePillarInstance* Trigger(const tagQN_3DQST& transform, float size);
    // Drops the pillars older than their life and draws the others with their smoke, in one call.
    void Render();

    tagQN_PARTICLESET* ParticleSet() const { return set_; }
    EffectInstanceList<FirePillarInstance>& Instances() { return instances_; }

  private:
    EffectInstanceList<FirePillarInstance> instances_;
    EffectClock clock_;
    tagQN_STATEBLOCK* block_ = nullptr;
    tagQN_TEXTURE* texture_ = nullptr;
    EffectGeometryBatch batch_;
    tagQN_PARTICLESET* set_ = nullptr;
};

// The sheet cells of a pillar of the age: the upright quads' and the foot's.
struct FirePillarCells {
    uint32_t upright, foot;
};
FirePillarCells FirePillarCellsAt(float age);
