#include "client/render/EffectManager.h"

#include "client/render/effects/EffectTrailSet.h"
#include "client/render/effects/FirePillarEffect.h"
#include "client/render/effects/MuzzleFlashEffect.h"
#include "client/render/effects/NukeExplosionEffect.h"
#include "client/render/effects/SandDustEffect.h"
#include "client/render/effects/ThrusterEffect.h"
#include "client/render/effects/TracerEffect.h"
#include "client/render/effects/WeaponEffectModelSet.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

namespace {

struct ExplosionSizes {
    float minimum, maximum;
};
constexpr ExplosionSizes kExplosionSizes[4] = {{160, 240}, {240, 300}, {400, 500}, {800, 1000}};
constexpr float kMuzzleFlashSizes[4] = {2, 7, 10, 20};
constexpr float kMuzzleFlashDuration = 0.2f;
constexpr float kFirePillarSizes[4] = {15, 20, 25, 30};
constexpr int32_t kFirePillarWeapon = 4;

bool IsSizeClass(int32_t sizeClass) { return sizeClass >= 0 && sizeClass < 4; }

}  // namespace

EffectManager::EffectManager()
    : criticalHits_(std::make_unique<EffectTrailSet>()),
      sandDust_(std::make_unique<SandDustEffect>()),
      explosions_(std::make_unique<NukeExplosionEffect>()),
      muzzleFlashes_(std::make_unique<MuzzleFlashEffect>()),
      firePillars_(std::make_unique<FirePillarEffect>()),
      thrusters_(std::make_unique<ThrusterEffect>()),
      tracers_(std::make_unique<TracerEffect>()),
      weaponEffects_(std::make_unique<WeaponEffectModelSet>()) {
    weaponEffects_->LoadTemplates();
}

EffectManager::~EffectManager() = default;

void EffectManager::Render3D() {
    weaponEffects_->RenderQueued();
    tracers_->UpdateAndRender();
    criticalHits_->Render();
    sandDust_->Render();
    explosions_->Render();
    muzzleFlashes_->Render();
    firePillars_->Render();
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) graphics->ResetStateBlocks();
    thrusters_->UpdateAndRender();
}

void EffectManager::TriggerExplosion(const tagQN_3DQST& transform, int32_t kind, int32_t sizeClass) {
    if (!IsSizeClass(sizeClass)) return;
    const ExplosionSizes& sizes = kExplosionSizes[sizeClass];
    explosions_->Trigger(transform, sizes.minimum, sizes.maximum, kind);
}

void EffectManager::TriggerMuzzleFlash(const tagQN_3DQST& transform, int32_t weaponKind, int32_t sizeClass) {
    if (!IsSizeClass(sizeClass)) return;
    if (weaponKind == kFirePillarWeapon) {
        firePillars_->Trigger(transform, kFirePillarSizes[sizeClass]);
        return;
    }
    muzzleFlashes_->Spawn(transform, kMuzzleFlashSizes[sizeClass], uint32_t(weaponKind),
                          kMuzzleFlashDuration);
}

void EffectManager::UpdateNearPlayer(const tagQN_3DVECTOR& offset) {
    tracers_->Shift(offset);
    criticalHits_->Instances().ShiftOrigin(offset);
    sandDust_->Instances().ShiftOrigin(offset);
    explosions_->ShiftOrigin(offset);
    muzzleFlashes_->Instances().ShiftOrigin(offset);
    firePillars_->Instances().ShiftOrigin(offset);
}
