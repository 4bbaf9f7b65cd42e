/*
 * Holds the tables of the explosion, hit and sand pillar effects and the shared code that loads
 * and plays them. Load turns a table into one particle ring per kind and size class plus a set of
 * sounds, and marks the effect usable only when all of it succeeded. Trigger then picks the ring
 * by kind and size, restarts a burst in it and may play a sound. Shift and Render walk all the
 * rings and simply do nothing while none are loaded.
 */
#include "client/render/effects/ClassedEffects.h"

#include <string>

#include "client/render/effects/RingEffects.h"
#include "qn/time/QnClock.h"

namespace {

constexpr std::u16string_view kScriptFolder = u"./resource/DATA/DAT_0011/";

// The table is a function-local static because ClassedRingEffect keeps only a reference to it, so
// it must outlive the effect. Each kind needs one class more than there are lower bounds: the
// bounds 7.5 and 15 go with three classes.
const ClassedEffectKind& ExplosionKind() {
    static const ClassedEffectKind kind{
        {{{u"3DFX_PARTICLE_EXPLOSION_NORMAL_LEVEL1.rdr", u"3DFX_SPACE_PARTICLE_EXPLOSION_NORMAL_LEVEL1.rdr",
           u"3DFX_PARTICLE_EXPLOSION_NORMAL_LEVEL1", 50},
          {u"3DFX_PARTICLE_EXPLOSION_NORMAL_LEVEL2.rdr", u"3DFX_SPACE_PARTICLE_EXPLOSION_NORMAL_LEVEL2.rdr",
           u"3DFX_PARTICLE_EXPLOSION_NORMAL_LEVEL2", 50},
          {u"3DFX_PARTICLE_EXPLOSION_NORMAL_LEVEL3.rdr", u"3DFX_SPACE_PARTICLE_EXPLOSION_NORMAL_LEVEL3.rdr",
           u"3DFX_PARTICLE_EXPLOSION_NORMAL_LEVEL3", 50}}},
        {7.5f, 15.0f},
        true,
        {u"KQSE09003.RSR"},
        150.0f,
        10000.0f};
    return kind;
}

// The position in the outer list is the kind number callers pass, so reordering the groups changes
// which hit they get. The three sounds are not tied to the kinds; any of them may play for any
// hit.
const ClassedEffectKind& HitKind() {
    static const ClassedEffectKind kind{
        {{{u"3DFX_PARTICLE_HIT_LIVE_LEVEL1.rdr", u"3DFX_SPACE_PARTICLE_HIT_LIVE_LEVEL1.rdr",
           u"3DFX_PARTICLE_HIT_LIVE_LEVEL1", 50},
          {u"3DFX_PARTICLE_HIT_LIVE_LEVEL2.rdr", u"3DFX_SPACE_PARTICLE_HIT_LIVE_LEVEL2.rdr",
           u"3DFX_PARTICLE_HIT_LIVE_LEVEL2", 30},
          {u"3DFX_PARTICLE_HIT_LIVE_LEVEL3.rdr", u"3DFX_SPACE_PARTICLE_HIT_LIVE_LEVEL3.rdr",
           u"3DFX_PARTICLE_HIT_LIVE_LEVEL3", 20}},
         {{u"3DFX_PARTICLE_HIT_BEAM_LEVEL1.rdr", u"3DFX_SPACE_PARTICLE_HIT_BEAM_LEVEL1.rdr",
           u"3DFX_PARTICLE_HIT_BEAM_LEVEL1", 50},
          {u"3DFX_PARTICLE_HIT_BEAM_LEVEL2.rdr", u"3DFX_SPACE_PARTICLE_HIT_BEAM_LEVEL2.rdr",
           u"3DFX_PARTICLE_HIT_BEAM_LEVEL2", 30},
          {u"3DFX_PARTICLE_HIT_BEAM_LEVEL3.rdr", u"3DFX_SPACE_PARTICLE_HIT_BEAM_LEVEL3.rdr",
           u"3DFX_PARTICLE_HIT_BEAM_LEVEL3", 20}},
         {{u"3DFX_PARTICLE_HIT_CANNON_LEVEL1.rdr", u"3DFX_SPACE_PARTICLE_HIT_CANNON_LEVEL1.rdr",
           u"3DFX_PARTICLE_HIT_CANNON_LEVEL1", 50},
          {u"3DFX_PARTICLE_HIT_CANNON_LEVEL2.rdr", u"3DFX_SPACE_PARTICLE_HIT_CANNON_LEVEL2.rdr",
           u"3DFX_PARTICLE_HIT_CANNON_LEVEL2", 30},
          {u"3DFX_PARTICLE_HIT_CANNON_LEVEL3.rdr", u"3DFX_SPACE_PARTICLE_HIT_CANNON_LEVEL3.rdr",
           u"3DFX_PARTICLE_HIT_CANNON_LEVEL3", 20}}},
        {15.0f, 25.0f},
        true,
        {u"KQSE09002.RSR", u"KQSE09003.RSR", u"KQSE09005.RSR"},
        150.0f,
        10000.0f};
    return kind;
}

// The null space scripts make Load fall back to the ground script in either mode.
const ClassedEffectKind& SandPillarKind() {
    static const ClassedEffectKind kind{
        {{{u"3DFX_PARTICLE_SANDPILLAR_LEVEL1.rdr", nullptr, u"3DFX_PARTICLE_SANDPILLAR_LEVEL1", 50},
          {u"3DFX_PARTICLE_SANDPILLAR_LEVEL2.rdr", nullptr, u"3DFX_PARTICLE_SANDPILLAR_LEVEL2", 30},
          {u"3DFX_PARTICLE_SANDPILLAR_LEVEL3.rdr", nullptr, u"3DFX_PARTICLE_SANDPILLAR_LEVEL3", 20}}},
        {15.0f, 25.0f},
        false,
        {u"KQSE09016.RSR"},
        50.0f,
        5000.0f};
    return kind;
}

}  // namespace

// Starts from an empty effect, so it can be called again on a change of mode. The first ring or
// sound set that fails drops everything already loaded, so no half-filled effect remains.
int ClassedRingEffect::Load(FieldMode mode) {
    Unload();
    for (const std::vector<SizeClassScripts>& classes : kind_.kinds) {
        // The reference stays valid through the inner loop because rings_ grows only here.
        std::vector<std::unique_ptr<ParticleRing>>& rings = rings_.emplace_back();
        for (const SizeClassScripts& scripts : classes) {
            const char16_t* script =
                mode == FieldMode::Space && scripts.space ? scripts.space : scripts.ground;
            const std::u16string path = std::u16string(kScriptFolder) + script;
            auto ring = std::make_unique<ParticleRing>();
            if (!ring->Load(path.c_str(), scripts.set, scripts.groups, kind_.quiet)) {
                Unload();
                return 0;
            }
            rings.push_back(std::move(ring));
        }
    }
    sounds_ = std::make_unique<EffectSounds>(kind_.sounds);
    if (!sounds_->Complete()) {
        Unload();
        return 0;
    }
    // Reseeded at each successful load, so the order of the sounds does not carry over from the
    // previous one.
    random_.Srand(QnGetTickCount());
    usable_ = true;
    return 1;
}

// Destroys the rings and sounds, so references from Ring and pointers from Sounds end here. The
// table stays, and Load may follow.
void ClassedRingEffect::Unload() {
    rings_.clear();
    sounds_.reset();
    usable_ = false;
}

// Lower bounds are inclusive and must ascend, since the loop stops at the first one not reached.
// With bounds 15 and 25, size 14.9 gives class 0, 15 gives class 1 and 25 gives class 2.
uint32_t ClassedRingEffect::ClassOf(float size) const {
    uint32_t chosen = 0;
    for (uint32_t c = 0; c < kind_.lowerBounds.size() && size >= kind_.lowerBounds[c]; ++c) chosen = c + 1;
    return chosen;
}

// Reads the table, not the loaded rings, so it answers before Load too. A hit of kind 0 and size
// 20 falls in class 1 and gives 30.
uint32_t ClassedRingEffect::RingSize(float size, uint32_t kind) const {
    if (kind >= kind_.kinds.size()) return 0;
    const std::vector<SizeClassScripts>& classes = kind_.kinds[kind];
    const uint32_t sizeClass = ClassOf(size);
    return sizeClass < classes.size() ? classes[sizeClass].groups : 0;
}

int ClassedRingEffect::Trigger(const tagQN_3DVECTOR& position, float size, uint32_t kind, int32_t withSound,
                               float delay) {
    // Only the kind is checked. The class needs no check as long as each kind has one class more
    // than the table has bounds.
    if (!usable_ || kind >= rings_.size()) return 0;
    rings_[kind][ClassOf(size)]->Restart(PlacementAt(position), delay);
    if (withSound) {
        // The remainder keeps the draw within the sounds; a single sound is taken without using up
        // a random number.
        const size_t which = sounds_->Count() > 1 ? random_.Next() % sounds_->Count() : 0;
        sounds_->Play(which, position, kind_.minDistance, kind_.maxDistance);
    }
    return 1;
}

// Moves every ring, whichever class was triggered last. Sounds already started are not touched.
void ClassedRingEffect::Shift(const tagQN_3DVECTOR& offset) {
    for (auto& classes : rings_)
        for (auto& ring : classes) ring->Shift(offset);
}

void ClassedRingEffect::Render() {
    for (auto& classes : rings_)
        for (auto& ring : classes) ring->Render();
}

// Only binds the table; Trigger returns 0 until Load has succeeded.
RdrExplosionEffect::RdrExplosionEffect() : ClassedRingEffect(ExplosionKind()) {}

int RdrExplosionEffect::Trigger(const tagQN_3DVECTOR& position, float size, int32_t withSound) {
    // The base must be named, because the three-argument Trigger hides the inherited one. Kind 0
    // is the table's only kind, and the delay of 0 means the burst is not held.
    return ClassedRingEffect::Trigger(position, size, 0, withSound, 0.0f);
}

RdrSoundEffect::RdrSoundEffect() : ClassedRingEffect(HitKind()) {}

// The result of Load is not passed on, so Usable tells whether it worked. Ground mode loses
// nothing, as the table has no space scripts.
WeaponRdrEffect::WeaponRdrEffect() : ClassedRingEffect(SandPillarKind()) { Load(FieldMode::Ground); }
