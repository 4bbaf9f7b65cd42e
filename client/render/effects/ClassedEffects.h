#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/render/effects/EffectSounds.h"
#include "client/render/effects/ParticleRing.h"
#include "qn/random/QnRandom.h"

// The weapon results whose look depends on a size: per kind three size classes, each a ring of bursts
// of its own effect script, with a 3D sound when the trigger asks. The explosion and the hits have a
// ground and a space variant, loaded by the field mode; the sand pillar loads at construction.

enum class FieldMode : int32_t { Ground = 0, Space = 1 };

// One size class: its scripts (ground and space; one for an effect of one variant), set and groups.
struct SizeClassScripts {
    const char16_t* ground;
    const char16_t* space;
    const char16_t* set;
    uint32_t groups;
};

struct ClassedEffectKind {
    std::vector<std::vector<SizeClassScripts>> kinds;  // per kind, its classes in order
    std::vector<float> lowerBounds;                    // of classes 1 and up
    bool quiet;                                        // emitters emit their count once a restart
    std::vector<const char16_t*> sounds;               // one played at random at a sounding trigger
    float minDistance, maxDistance;
};

class ClassedRingEffect {
  public:
    explicit ClassedRingEffect(const ClassedEffectKind& kind) : kind_(kind) {}
    virtual ~ClassedRingEffect() = default;
    ClassedRingEffect(const ClassedRingEffect&) = delete;
    ClassedRingEffect& operator=(const ClassedRingEffect&) = delete;

    // Everything unloaded, then every class of every kind and the sounds for the mode: 1, or 0 with the
    // effect left unusable.
    int Load(FieldMode mode);
    void Unload();
    bool Usable() const { return usable_; }
    // The class the size selects.
    uint32_t ClassOf(float size) const;
    // How many bursts of the kind's class for the size show at once (a later one restarts the oldest); 0
    // for an unknown kind.
    uint32_t RingSize(float size, uint32_t kind) const;
    // The next burst of the kind's class for the size at the position, held still for delay, with its sound
    // at once when asked: 1, or 0 while unusable or for an unknown kind.
    int Trigger(const tagQN_3DVECTOR& position, float size, uint32_t kind, int32_t withSound, float delay);
    void Shift(const tagQN_3DVECTOR& offset);
    void Render();

    const ParticleRing& Ring(uint32_t kind, uint32_t sizeClass) const { return *rings_[kind][sizeClass]; }
    const EffectSounds* Sounds() const { return sounds_.get(); }

  private:
    const ClassedEffectKind& kind_;
    bool usable_ = false;
    std::vector<std::vector<std::unique_ptr<ParticleRing>>> rings_;
    std::unique_ptr<EffectSounds> sounds_;
    tagQN_RANDOM random_;
};

// The explosion: unusable until the first field mode.
class RdrExplosionEffect : public ClassedRingEffect {
  public:
    RdrExplosionEffect();
    int Trigger(const tagQN_3DVECTOR& position, float size, int32_t withSound);
};

// The hits: LIVE, BEAM and CANNON (kinds 0 to 2); unusable until the first field mode.
class RdrSoundEffect : public ClassedRingEffect {
  public:
    RdrSoundEffect();
    int Trigger(const tagQN_3DVECTOR& position, float size, uint32_t kind, int32_t withSound, float delay) {
        return ClassedRingEffect::Trigger(position, size, kind, withSound, delay);
    }
};

// The sand pillar: one kind (0), loaded at once.
class WeaponRdrEffect : public ClassedRingEffect {
  public:
    WeaponRdrEffect();
    int Trigger(const tagQN_3DVECTOR& position, float size, uint32_t kind, int32_t withSound, float delay) {
        return ClassedRingEffect::Trigger(position, size, kind, withSound, delay);
    }
};
