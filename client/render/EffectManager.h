#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "qn/math/QnMath.h"

class EffectTrailSet;
class FirePillarEffect;
class GuardDustEffect;
class MuzzleFlashEffect;
class NukeExplosionEffect;
class RdrExplosionEffect;
class RdrSoundEffect;
class SandDustEffect;
class ScriptEffect;
class ThrusterEffect;
class TierSmokeEffect;
class TracerEffect;
class WeaponEffectModelSet;
class WeaponRdrEffect;

// The screen-space effect sprites: fourteen sprite numbers, all empty (-1); nothing fills them, and its
// draw shows nothing.
class EffectLayer2D {
  public:
    static constexpr int32_t kEmpty = -1;

    ~EffectLayer2D();
    void Render() const {}
    const std::array<int32_t, 14>& Sprites() const { return sprites_; }

  private:
    std::array<int32_t, 14> sprites_{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                                     kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};
};

// The owner of the client's fifteen effects, in the game state. The chains call its two render entries
// once a frame; game code starts effects through its two size-classed triggers or calls a member itself.
// The script-defined explosions and hits wait for the first field mode.
class EffectManager {
  public:
    // 2 until a mode is set: neither variant loaded.
    static constexpr int32_t kNoFieldMode = 2;

    EffectManager();
    ~EffectManager();
    EffectManager(const EffectManager&) = delete;
    EffectManager& operator=(const EffectManager&) = delete;

    // Inside the effects chain's scene, with device fog off: the effects in their order, then the two
    // current-state-block slots restored and cleared, then the thrusters (whose state block stays current).
    void Render3D();
    void Render2D() { layer2D_->Render(); }

    // A nuclear explosion of the size class (0 to 3; others start nothing) and kind.
    void TriggerExplosion(const tagQN_3DQST& transform, int32_t kind, int32_t sizeClass);
    // A muzzle flash of the weapon kind and size class (0 to 3; others start nothing); weapon kind 4 starts
    // a fire pillar of the class's size.
    void TriggerMuzzleFlash(const tagQN_3DQST& transform, int32_t weaponKind, int32_t sizeClass);
    // The world's origin moved: every live instance moves by the offset (the thrusters and the weapon
    // effect models follow their owners instead).
    void UpdateNearPlayer(const tagQN_3DVECTOR& offset);
    // The ground (0) or space (1) variants of the explosions and hits: 1 when loaded (or already the
    // mode); 0 for another mode, or when a load failed (the mode is kept all the same and not retried).
    int32_t SetFieldMode(int32_t mode);
    int32_t FieldMode() const { return fieldMode_; }

    TracerEffect& Tracers() { return *tracers_; }
    EffectTrailSet& CriticalHits() { return *criticalHits_; }
    SandDustEffect& SandDust() { return *sandDust_; }
    NukeExplosionEffect& Explosions() { return *explosions_; }
    MuzzleFlashEffect& MuzzleFlashes() { return *muzzleFlashes_; }
    FirePillarEffect& FirePillars() { return *firePillars_; }
    GuardDustEffect& GuardDust() { return *guardDust_; }
    RdrExplosionEffect& ScriptExplosions() { return *scriptExplosions_; }
    RdrSoundEffect& Hits() { return *hits_; }
    ScriptEffect& MiningDust() { return *miningDust_; }
    WeaponRdrEffect& SandPillars() { return *sandPillars_; }
    TierSmokeEffect& TierSmoke() { return *tierSmoke_; }
    ThrusterEffect& Thrusters() { return *thrusters_; }
    WeaponEffectModelSet& WeaponEffects() { return *weaponEffects_; }
    EffectLayer2D& Layer2D() { return *layer2D_; }

  private:
    int32_t fieldMode_ = kNoFieldMode;
    // In the order they are made and deleted.
    std::unique_ptr<TracerEffect> tracers_;
    std::unique_ptr<EffectTrailSet> criticalHits_;
    std::unique_ptr<SandDustEffect> sandDust_;
    std::unique_ptr<NukeExplosionEffect> explosions_;
    std::unique_ptr<MuzzleFlashEffect> muzzleFlashes_;
    std::unique_ptr<FirePillarEffect> firePillars_;
    std::unique_ptr<GuardDustEffect> guardDust_;
    std::unique_ptr<RdrExplosionEffect> scriptExplosions_;
    std::unique_ptr<RdrSoundEffect> hits_;
    std::unique_ptr<ScriptEffect> miningDust_;
    std::unique_ptr<WeaponRdrEffect> sandPillars_;
    std::unique_ptr<TierSmokeEffect> tierSmoke_;
    std::unique_ptr<ThrusterEffect> thrusters_;
    std::unique_ptr<WeaponEffectModelSet> weaponEffects_;
    std::unique_ptr<EffectLayer2D> layer2D_;
};
