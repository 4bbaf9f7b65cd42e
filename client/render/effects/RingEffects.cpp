/*
 * Binds three effects to a script, a set name, a slot count and an optional sound, and leaves the
 * particle work to ParticleRing. The base constructor loads the ring and then the sound, and the
 * triggers of the derived classes all end in RingEffect::Restart, which starts the next burst and
 * plays the sound at the same position.
 */
#include "client/render/effects/RingEffects.h"

namespace {

constexpr float kMinDistance = 150.0f;

constexpr RingEffectKind kGuardDust{u"./resource/DATA/DAT_0011/3DFX_PARTICLE_GUARD_DUST_LEVEL1.rdr",
                                    u"3DFX_PARTICLE_GUARD_DUST_LEVEL1", 100, false, u"KQSE09001.RSR"};
constexpr RingEffectKind kMiningDust{u"./resource/DATA/DAT_0011/3DFX_PARTICLE_MINING_LEVEL1.rdr",
                                     u"3DFX_PARTICLE_MINING_LEVEL1", 100, false, nullptr};
constexpr RingEffectKind kTierSmoke{u"./resource/DATA/DAT_0011/3DFX_POLY_MOVIE_TIERSMOKE.rdr",
                                    u"3DFX_POLY_MOVIE_TIERSMOKE", 50, true, nullptr};

}  // namespace

tagQN_3DQST PlacementAt(const tagQN_3DVECTOR& position) {
    tagQN_3DQST placement;
    placement.translation = position;
    return placement;
}

RingEffect::RingEffect(const RingEffectKind& kind) {
    // A kind without a sound is finished once its ring has loaded; sounds_ stays null and Restart
    // plays nothing.
    if (!ring_.Load(kind.script, kind.set, kind.slots, kind.quiet) || !kind.sound) return;
    sounds_ = std::make_unique<EffectSounds>(std::vector<const char16_t*>{kind.sound});
    if (!sounds_->Complete()) {
        // An effect that names a sound needs both parts: releasing the ring makes Usable false, so
        // later triggers answer 0.
        ring_.Release();
        sounds_.reset();
    }
}

int RingEffect::Restart(const tagQN_3DQST& placement) {
    if (!Usable()) return 0;
    ring_.Restart(placement);
    if (sounds_) sounds_->Play(0, placement.translation, kMinDistance);
    return 1;
}

GuardDustEffect::GuardDustEffect() : RingEffect(kGuardDust) {}

int GuardDustEffect::Trigger(const tagQN_3DVECTOR& position, int32_t) {
    return Restart(PlacementAt(position));
}

ScriptEffect::ScriptEffect() : RingEffect(kMiningDust) {}

int ScriptEffect::Spawn(const tagQN_3DVECTOR& position, float) { return Restart(PlacementAt(position)); }

TierSmokeEffect::TierSmokeEffect() : RingEffect(kTierSmoke) {}

int TierSmokeEffect::Spawn(const tagQN_3DQST& placement, float) { return Restart(placement); }
