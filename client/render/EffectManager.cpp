/*
 * Owns the effects and passes drawing, triggering and origin shifts on to them. Construction makes
 * each effect and loads the weapon effect templates; the script-defined explosions and hits get
 * their variant later, through the field mode. Triggers turn a size class into concrete sizes
 * before they reach an effect. An effect that is added needs its place in the constructor, the
 * destructor, the drawing order and, if it holds world positions, the origin shift.
 */
#include "client/render/EffectManager.h"

#include "client/render/effects/ClassedEffects.h"
#include "client/render/effects/EffectTrailSet.h"
#include "client/render/effects/FirePillarEffect.h"
#include "client/render/effects/MuzzleFlashEffect.h"
#include "client/render/effects/NukeExplosionEffect.h"
#include "client/render/effects/RingEffects.h"
#include "client/render/effects/SandDustEffect.h"
#include "client/render/effects/ThrusterEffect.h"
#include "client/render/effects/TracerEffect.h"
#include "client/render/effects/WeaponEffectModelSet.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/graphics/QnGraphics.h"

namespace {

struct ExplosionSizes {
    float minimum, maximum;
};
// Indexed by size class, as minimum and maximum size: class 2 explodes between 400 and 500.
constexpr ExplosionSizes kExplosionSizes[4] = {{160, 240}, {240, 300}, {400, 500}, {800, 1000}};
constexpr float kMuzzleFlashSizes[4] = {2, 7, 10, 20};
constexpr float kMuzzleFlashDuration = 0.2f;
constexpr float kFirePillarSizes[4] = {15, 20, 25, 30};
constexpr int32_t kFirePillarWeapon = 4;

bool IsSizeClass(int32_t sizeClass) { return sizeClass >= 0 && sizeClass < 4; }

}  // namespace

EffectLayer2D::~EffectLayer2D() {
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    // The layer owns the sprites its numbers name, so each number other than the empty mark is
    // deleted from the engine's sprite set, provided that set still exists.
    for (const int32_t sprite : sprites_) {
        if (sprite != kEmpty && sprites) sprites->DeleteSprite(sprite);
    }
}

EffectManager::EffectManager()
    : tracers_(std::make_unique<TracerEffect>()),
      criticalHits_(std::make_unique<EffectTrailSet>()),
      sandDust_(std::make_unique<SandDustEffect>()),
      explosions_(std::make_unique<NukeExplosionEffect>()),
      muzzleFlashes_(std::make_unique<MuzzleFlashEffect>()),
      firePillars_(std::make_unique<FirePillarEffect>()),
      guardDust_(std::make_unique<GuardDustEffect>()),
      scriptExplosions_(std::make_unique<RdrExplosionEffect>()),
      hits_(std::make_unique<RdrSoundEffect>()),
      miningDust_(std::make_unique<ScriptEffect>()),
      sandPillars_(std::make_unique<WeaponRdrEffect>()),
      tierSmoke_(std::make_unique<TierSmokeEffect>()),
      thrusters_(std::make_unique<ThrusterEffect>()),
      weaponEffects_(std::make_unique<WeaponEffectModelSet>()) {
    // The templates load after all the effect objects exist and before the 2D layer is made.
    weaponEffects_->LoadTemplates();
    layer2D_ = std::make_unique<EffectLayer2D>();
}

// The members go in the order they were made.
EffectManager::~EffectManager() {
    // Left to the language, members would be destroyed last to first; the explicit resets turn
    // that round.
    tracers_.reset();
    criticalHits_.reset();
    sandDust_.reset();
    explosions_.reset();
    muzzleFlashes_.reset();
    firePillars_.reset();
    guardDust_.reset();
    scriptExplosions_.reset();
    hits_.reset();
    miningDust_.reset();
    sandPillars_.reset();
    tierSmoke_.reset();
    thrusters_.reset();
    weaponEffects_.reset();
    layer2D_.reset();
}

void EffectManager::Render3D() {
    weaponEffects_->RenderQueued();
    tracers_->UpdateAndRender();
    criticalHits_->Render();
    sandDust_->Render();
    explosions_->Render();
    muzzleFlashes_->Render();
    firePillars_->Render();
    guardDust_->Render();
    scriptExplosions_->Render();
    hits_->Render();
    miningDust_->Render();
    sandPillars_->Render();
    tierSmoke_->Render();
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) graphics->ResetStateBlocks();
    // Drawn after the reset, because the reset would otherwise undo the state block the thrusters
    // leave current.
    thrusters_->UpdateAndRender();
}

int32_t EffectManager::SetFieldMode(int32_t mode) {
    // The upper bound is the "no mode" value itself, so 2 is refused and a manager that has a mode
    // cannot go back to having none.
    if (mode < 0 || mode >= kNoFieldMode) return 0;
    if (mode == fieldMode_) return 1;
    fieldMode_ = mode;
    // The leading colons are needed: inside the class the plain name FieldMode means the member
    // function, not the enum.
    const ::FieldMode variant = mode == 0 ? ::FieldMode::Ground : ::FieldMode::Space;
    // When the explosions fail to load, the hits are not attempted and keep the variant they had.
    if (!scriptExplosions_->Load(variant)) return 0;
    return hits_->Load(variant);
}

void EffectManager::TriggerExplosion(const tagQN_3DQST& transform, int32_t kind, int32_t sizeClass) {
    if (!IsSizeClass(sizeClass)) return;
    const ExplosionSizes& sizes = kExplosionSizes[sizeClass];
    explosions_->Trigger(transform, sizes.minimum, sizes.maximum, kind);
}

void EffectManager::TriggerMuzzleFlash(const tagQN_3DQST& transform, int32_t weaponKind, int32_t sizeClass) {
    // The class is checked before the weapon kind, so it guards both size tables. With class 2,
    // weapon kind 4 starts a pillar of size 25, and another kind a flash of size 10 lasting 0.2.
    if (!IsSizeClass(sizeClass)) return;
    if (weaponKind == kFirePillarWeapon) {
        firePillars_->Trigger(transform, kFirePillarSizes[sizeClass]);
        return;
    }
    muzzleFlashes_->Spawn(transform, kMuzzleFlashSizes[sizeClass], uint32_t(weaponKind),
                          kMuzzleFlashDuration);
}

// Instances store positions relative to the world's origin, so an effect left out here would
// appear to jump by the offset when the origin moves.
void EffectManager::UpdateNearPlayer(const tagQN_3DVECTOR& offset) {
    tracers_->Shift(offset);
    criticalHits_->Instances().ShiftOrigin(offset);
    sandDust_->Instances().ShiftOrigin(offset);
    explosions_->ShiftOrigin(offset);
    muzzleFlashes_->Instances().ShiftOrigin(offset);
    firePillars_->Instances().ShiftOrigin(offset);
    guardDust_->Shift(offset);
    scriptExplosions_->Shift(offset);
    hits_->Shift(offset);
    miningDust_->Shift(offset);
    sandPillars_->Shift(offset);
    tierSmoke_->Shift(offset);
}
