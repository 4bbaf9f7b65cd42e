#pragma once

#include <cstdint>
#include <vector>

#include "client/render/effects/EffectClock.h"
#include "client/render/effects/EffectGeometry.h"
#include "client/render/effects/EffectInstances.h"

struct tagQN_EMITTER;
struct tagQN_STATEBLOCK;
struct tagQN_TEXTURE;
struct tagQNF_ANIMELEMENT;
class tagQN_PARTICLESET;
class ThrusterEffect;

// One burning nozzle: a spinning cross of four flame quads along its +z, a glow facing the camera at its
// mouth and a stream of particles. Its track writes the transform, kind and spin every frame; it burns
// until the track removes it.
struct ThrusterInstance {
    explicit ThrusterInstance(ThrusterEffect* owner);
    ~ThrusterInstance();
    ThrusterInstance(const ThrusterInstance&) = delete;
    ThrusterInstance& operator=(const ThrusterInstance&) = delete;

    ThrusterEffect* owner = nullptr;
    tagQN_3DQST transform;
    // The transform as the frame's update took it; the frame's geometry is built from this copy.
    tagQN_3DQST working;
    float elapsed = 0.0f;
    uint32_t kind = kNoKind;
    float startTime = 0.0f;
    float spinFactor = 0.0f;
    tagQN_EMITTER* emitter = nullptr;  // null when the set gave none

    static constexpr uint32_t kNoKind = 0xFFFFFFFF;
};

class ThrusterEffect {
  public:
    ThrusterEffect();
    ~ThrusterEffect();
    ThrusterEffect(const ThrusterEffect&) = delete;
    ThrusterEffect& operator=(const ThrusterEffect&) = delete;

    // The animation's index in the kind list, or -1 for no path or a file the engine cannot load.
    int32_t AddAnimation(const char16_t* path);
    // A flame at the transform; none at 100 flames, for a kind that is neither kNoKind nor below the number
    // of animations, or for a spin factor not above 0. The emitter value is its particles' life; the last
    // argument is not used.
    ThrusterInstance* AddInstance(const tagQN_3DQST& transform, uint32_t kind, float spinFactor,
                                  float emitterValue, const void* extra);
    // Deletes the flame: false when the effect does not hold it.
    bool RemoveInstance(ThrusterInstance* instance);
    // The frame's flames and particles; nothing without a flame or a current camera.
    void UpdateAndRender();

    tagQN_PARTICLESET* ParticleSet() const { return set_; }
    EffectInstanceList<ThrusterInstance>& Instances() { return instances_; }
    uint32_t AnimationCount() const { return uint32_t(animations_.size()); }
    // The timer flames start on (seconds).
    float Now() { return clock_.Now(); }

  private:
    EffectInstanceList<ThrusterInstance> instances_;
    std::vector<tagQNF_ANIMELEMENT*> animations_;  // the engine's
    EffectClock clock_;
    tagQN_STATEBLOCK* block_ = nullptr;
    tagQN_TEXTURE* texture_ = nullptr;
    EffectGeometryBatch batch_;
    tagQN_PARTICLESET* set_ = nullptr;
};
