#pragma once

#include <cstdint>
#include <vector>

#include "qn/math/QnMath.h"

class tagQN_PARTICLESET;

// A ring of emitter groups of one particle set that an effect script (".rdr") defines: the script's first
// group duplicated until there is one group a slot, each trigger restarting the next group at its
// placement (and, for the effects that ask, holding it still for a delay).
class ParticleRing {
  public:
    ParticleRing() = default;
    ~ParticleRing() { Release(); }
    ParticleRing(const ParticleRing&) = delete;
    ParticleRing& operator=(const ParticleRing&) = delete;

    // Runs the script, finds its set and makes the slots' groups; quietGroups leaves the emitters to emit
    // their count once a restart. False, nothing kept, when the script does not run, the set is missing
    // or has no group, or a group cannot be duplicated.
    bool Load(const char16_t* scriptPath, const char16_t* setName, uint32_t slots, bool quietGroups);
    void Release();
    bool Loaded() const { return set_ != nullptr; }

    // The next group restarted at the placement, held still for delay; the ring then moves on, wrapping
    // within both the set's groups and the slots.
    void Restart(const tagQN_3DQST& placement, float delay = 0.0f);
    // The placements of the groups that are showing move by the offset.
    void Shift(const tagQN_3DVECTOR& offset);
    // Moves the showing groups whose delay has run out (the delays spent by the frame time first) and draws
    // the set when any moved.
    void Render();

    uint32_t RingIndex() const { return ring_; }
    uint32_t Slots() const { return uint32_t(placements_.size()); }
    tagQN_PARTICLESET* Set() const { return set_; }
    const tagQN_3DQST& Placement(uint32_t slot) const { return placements_[slot]; }

  private:
    // The groups the ring turns through: as many as both the set and the slots have.
    uint32_t GroupsInUse() const;

    tagQN_PARTICLESET* set_ = nullptr;
    std::vector<tagQN_3DQST> placements_;
    std::vector<float> delays_;
    uint32_t ring_ = 0;
};
