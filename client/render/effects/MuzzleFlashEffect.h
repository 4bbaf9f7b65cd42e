#pragma once

#include <cstdint>

#include "client/render/effects/EffectClock.h"
#include "client/render/effects/EffectGeometry.h"
#include "client/render/effects/EffectInstances.h"

struct tagQN_STATEBLOCK;
struct tagQN_TEXTURE;
class MuzzleFlashEffect;

// The flash at a gun's muzzle: a plate across the barrel and three planes along it, showing the cells of
// the weapon kind (0 to 3) over the flash's duration.
struct MuzzleFlashInstance : EffectInstanceHead<MuzzleFlashEffect> {
    MuzzleFlashInstance(MuzzleFlashEffect* owner, float size, uint32_t kind, float duration);

    tagQN_3DVECTOR extent;  // (size, size, 1.5 size)
    float duration = 0.0f;
    uint32_t kind = 0;
};

class MuzzleFlashEffect {
  public:
    MuzzleFlashEffect();
    ~MuzzleFlashEffect();
    MuzzleFlashEffect(const MuzzleFlashEffect&) = delete;
    MuzzleFlashEffect& operator=(const MuzzleFlashEffect&) = delete;

    // A flash at the transform (its scale ignored); none for a kind above 3, a duration not above 0, or
    // at 100 flashes.
    MuzzleFlashInstance* Spawn(const tagQN_3DQST& transform, float size, uint32_t kind, float duration);
    void Render();

    EffectInstanceList<MuzzleFlashInstance>& Instances() { return instances_; }

  private:
    EffectInstanceList<MuzzleFlashInstance> instances_;
    EffectClock clock_;
    tagQN_STATEBLOCK* block_ = nullptr;
    tagQN_TEXTURE* texture_ = nullptr;
    EffectGeometryBatch batch_;
};

// The cells of a flash of the kind at t = age / duration; r in {0, 1, 2} picks the flickering kinds' cell.
struct MuzzleFlashFrames {
    uint32_t across, along;
};
MuzzleFlashFrames MuzzleFlashFramesAt(uint32_t kind, float t, uint32_t r);
