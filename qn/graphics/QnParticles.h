#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "qn/formats/ResourceDefiner.h"
#include "qn/math/QnMath.h"

class CQnGraphics;
struct tagQN_STATEBLOCK;
struct tagQN_TEXTURE;

// Emitter flags.
constexpr uint32_t kQnEmitterBurst = 0x10;             // a (re)birth emits every particle at once
constexpr uint32_t kQnEmitterWorldSpace = 0x10000000;  // particles stay where they were emitted

// An emitter: its settings in the callers' order, and its particles. Particles are camera-facing squares
// of the particle size, coloured from the start to the end colour over their life and drawn with the
// sheet cell of their age. Set the fields, then ApplyEmitter.
struct tagQN_EMITTER {
    tagQN_STATEBLOCK* stateBlock = nullptr;
    tagQN_TEXTURE* texture = nullptr;
    tagQN_3DVECTOR extent;  // half sizes of the box particles are born in
    tagQN_3DVECTOR direction{0, 0, 1};
    float speed = 0.0f;
    float speedSpread = 0.0f;  // the speed varies by up to this either way
    tagQN_3DVECTOR acceleration;
    uint32_t sheetWidth = 0, sheetHeight = 0, cellWidth = 0, cellHeight = 0;
    uint32_t frames = 1, columns = 1, rows = 1;
    float texelU = 0.0f, texelV = 0.0f;
    float settingA = 0.0f;  // growth: the size grows by this fraction a second
    uint32_t settingB = 0;  // emission rate, particles a second (0: all at once)
    float settingC = 0.0f;  // drag: the fraction of speed lost a second
    float settingD = 0.0f;  // the rate by which the sheet animation runs over a life (frames per life)
    float settingE = 1.0f;  // the speed factor of the sheet animation
    float particleSize = 1.0f;
    float particleLife = 1.0f;  // seconds
    tagQN_4DVECTOR startColour{1, 1, 1, 1};
    tagQN_4DVECTOR endColour{1, 1, 1, 1};
    uint32_t flags = 0;
    uint32_t word = 0;  // non-zero: emits for ever; 0: its count once a birth
    // Set by ApplyEmitter; cleared once an emitter that emits once has emitted its count and its last
    // particle has died.
    bool active = false;
    bool usable = false;  // the last ApplyEmitter succeeded: a rebirth makes the emitter active again

    uint32_t count = 0;
    struct Particle {
        tagQN_3DVECTOR position;
        tagQN_3DVECTOR velocity;
        float age = 0.0f;
        float size = 0.0f;
    };
    std::vector<Particle> particles;
    uint32_t emitted = 0;
    float pending = 0.0f;

    void Configure(const QnEmitterDefinition& definition, CQnGraphics& graphics);
};

struct tagQN_EMITTERGROUP {
    std::vector<tagQN_EMITTER*> emitters;
    bool enabled = true;
    float volume = 1.0f;

    int Enable(int on) {
        enabled = on != 0;
        return 1;
    }
    // Enabled with particles alive or still to be emitted.
    bool IsActive() const;
};

// What a particle set did, for tests.
struct QnParticleRecord {
    enum class Kind : uint8_t { CreateEmitter, ApplyEmitter, DeleteEmitter, Rebirth, Update, Render };
    Kind kind = Kind::Update;
    const void* object = nullptr;
    uint32_t count = 0;
    tagQN_3DQST placement;
};

class tagQN_PARTICLESET {
  public:
    tagQN_PARTICLESET(CQnGraphics& graphics, std::u16string name, uint32_t flags, uint32_t capacity);
    ~tagQN_PARTICLESET();
    tagQN_PARTICLESET(const tagQN_PARTICLESET&) = delete;
    tagQN_PARTICLESET& operator=(const tagQN_PARTICLESET&) = delete;

    const std::u16string& Name() const { return name_; }
    uint32_t GroupCount() const { return uint32_t(groups_.size()); }
    tagQN_EMITTERGROUP* Group(uint32_t index) const {
        return index < groups_.size() ? groups_[index].get() : nullptr;
    }
    tagQN_EMITTERGROUP* FirstGroup() const { return Group(0); }
    // The set's state block, replaced (the old one deleted).
    void SetStateBlock(tagQN_STATEBLOCK* block);
    tagQN_STATEBLOCK* StateBlock() const { return stateBlock_; }

    // A copy of group index appended to the set (its emitters copied with their settings); null on failure.
    tagQN_EMITTERGROUP* DuplicateEmitterGroup(uint32_t index, tagQN_EMITTERGROUP** out);
    // Restarts the group (null: every group): particles cleared, emission from the start.
    void Rebirth(tagQN_EMITTERGROUP* group, const tagQN_3DQST* placement);
    // Emits and moves the particles of the group or emitter placed by the placement, by the frame time.
    void Update(tagQN_EMITTERGROUP* group, const tagQN_3DQST& placement);
    void Update(tagQN_EMITTER* emitter, const tagQN_3DQST& placement);
    // Draws every live particle of every enabled group.
    void RenderParticleSet();

    // A new emitter of count particles in a group of its own; null beyond the set's capacity.
    tagQN_EMITTER* CreateEmitter(uint32_t count, uint32_t mode);
    // Commits the emitter's settings (0 when they cannot be drawn: no life, or a size below 0).
    int ApplyEmitter(tagQN_EMITTER* emitter);
    void DeleteEmitter(tagQN_EMITTER* emitter);

    uint32_t LiveParticles() const;
    // Removes the groups that hold no emitter.
    void DropEmptyGroups();
    const std::vector<QnParticleRecord>& Records() const { return records_; }

  private:
    void Record(QnParticleRecord record);
    void Step(tagQN_EMITTER& emitter, const tagQN_3DQST& placement, float dt);
    uint32_t Reserved() const;

    CQnGraphics& graphics_;
    std::u16string name_;
    uint32_t flags_;
    uint32_t capacity_;
    tagQN_STATEBLOCK* stateBlock_ = nullptr;
    std::vector<std::unique_ptr<tagQN_EMITTER>> emitters_;
    std::vector<std::unique_ptr<tagQN_EMITTERGROUP>> groups_;
    std::mt19937 random_{20261227};
    // Each emitter's last placement, through which particles kept in its space are drawn.
    std::map<const tagQN_EMITTER*, tagQN_4DMATRIX> lastPlacement_;
    std::vector<QnParticleRecord> records_;
};
