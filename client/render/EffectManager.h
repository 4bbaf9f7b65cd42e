#pragma once

#include <cstdint>
#include <memory>

#include "qn/math/QnMath.h"

class EffectTrailSet;
class FirePillarEffect;
class MuzzleFlashEffect;
class NukeExplosionEffect;
class SandDustEffect;
class ThrusterEffect;
class TracerEffect;
class WeaponEffectModelSet;

// The owner of the client's effects, in the game state. The chains call its two render entries once a
// frame; game code starts effects through it or takes the ones it spawns itself (sand dust, critical
// hits) from it.
class EffectManager {
  public:
    EffectManager();
    ~EffectManager();
    EffectManager(const EffectManager&) = delete;
    EffectManager& operator=(const EffectManager&) = delete;

    // Inside the effects chain's scene, with device fog off: the effects in their order, then the two
    // current-state-block slots restored and cleared, then the thrusters (whose state block stays current).
    void Render3D();
    // Draws nothing.
    void Render2D() {}

    // An explosion of the size class (0 to 3; others start nothing) and kind.
    void TriggerExplosion(const tagQN_3DQST& transform, int32_t kind, int32_t sizeClass);
    // A muzzle flash of the weapon kind and size class (0 to 3; others start nothing); weapon kind 4 starts
    // a fire pillar of the class's size.
    void TriggerMuzzleFlash(const tagQN_3DQST& transform, int32_t weaponKind, int32_t sizeClass);
    // The world's origin moved: every live instance moves by the offset.
    void UpdateNearPlayer(const tagQN_3DVECTOR& offset);

    EffectTrailSet& CriticalHits() { return *criticalHits_; }
    SandDustEffect& SandDust() { return *sandDust_; }
    NukeExplosionEffect& Explosions() { return *explosions_; }
    MuzzleFlashEffect& MuzzleFlashes() { return *muzzleFlashes_; }
    ThrusterEffect& Thrusters() { return *thrusters_; }
    TracerEffect& Tracers() { return *tracers_; }
    WeaponEffectModelSet& WeaponEffects() { return *weaponEffects_; }
    FirePillarEffect& FirePillars() { return *firePillars_; }

  private:
    std::unique_ptr<EffectTrailSet> criticalHits_;
    std::unique_ptr<SandDustEffect> sandDust_;
    std::unique_ptr<NukeExplosionEffect> explosions_;
    std::unique_ptr<MuzzleFlashEffect> muzzleFlashes_;
    std::unique_ptr<FirePillarEffect> firePillars_;
    std::unique_ptr<ThrusterEffect> thrusters_;
    std::unique_ptr<TracerEffect> tracers_;
    std::unique_ptr<WeaponEffectModelSet> weaponEffects_;
};
