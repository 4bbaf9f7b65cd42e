/*
 * Spawns puffs of sand, each owning one emitter in a particle set shared by all of them. Spawn
 * stores a raised transform in the new instance and hands it to the list; Render drops the puffs
 * whose emitter has gone inactive, passes the remaining transforms to the engine and draws the set
 * once. The instances reach the set through their owner when they are destroyed, so the set has to
 * outlive them.
 */
#include "client/render/effects/SandDustEffect.h"

#include "client/render/effects/EffectEmitters.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

namespace {

// The 256 by 256 sheet in cells of 64 gives 4 columns and 4 rows, 16 cells, of which 14 are
// frames.
constexpr EffectEmitterSettings kPuff{.count = 1,
                                      .stateBlock = u"3DFX_sanddust.rss",
                                      .texture = u"3DFX_particle_smoke_image.dds",
                                      .extent = {0, 0, 0},
                                      .direction = {1, 1, 1},
                                      .speed = 0.01f,
                                      .speedSpread = 0,
                                      .acceleration = {0, 0, 0},
                                      .sheetWidth = 256,
                                      .sheetHeight = 256,
                                      .cellWidth = 64,
                                      .cellHeight = 64,
                                      .frames = 14,
                                      .columns = 4,
                                      .rows = 4,
                                      .settingA = 0,
                                      .settingB = 256,
                                      .settingC = 0,
                                      .settingD = 0,
                                      .settingE = 1,
                                      .sizeFactor = 1,
                                      .life = 2,
                                      .startColour = {1, 1, 1, 1},
                                      .endColour = {1, 1, 1, 1}};

}  // namespace

SandDustInstance::SandDustInstance(SandDustEffect* effect, float puffSize) : size(puffSize) {
    owner = effect;
    bool applied = false;  // a puff runs whatever the engine made of its settings
    // The size goes in here, when the emitter is made. The result may be null, which Spawn checks
    // before it keeps the puff.
    emitter = CreateEffectEmitter(effect->ParticleSet(), kPuff, size, &applied);
}

SandDustInstance::~SandDustInstance() {
    if (owner && owner->ParticleSet()) owner->ParticleSet()->DeleteEmitter(emitter);
}

SandDustEffect::SandDustEffect()
    : set_(CreateEffectParticleSet(u"SandDust", 16, 1000, u"3DFX_sanddust.rss")) {}

SandDustEffect::~SandDustEffect() {
    // The puffs go first, because their destructors delete their emitters from set_.
    instances_.Clear();
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) graphics->DeleteParticleSet(set_);
}

SandDustInstance* SandDustEffect::Spawn(const tagQN_3DQST& transform, float size) {
    if (instances_.Full()) return nullptr;
    auto puff = std::make_unique<SandDustInstance>(this, size);
    if (!puff->emitter) return nullptr;
    puff->spawn = transform;
    // Lifts the centre by half the size so the puff rests on the given point: size 4 at z 10 is
    // placed at z 12.
    puff->spawn.translation.z += 0.5f * size;
    return instances_.Append(std::move(puff));
}

void SandDustEffect::Render() {
    if (instances_.Empty()) return;
    // The first function picks the puffs to drop, the second updates those that stay.
    instances_.Walk([](const SandDustInstance& puff) { return !puff.emitter->active; },
                    [this](SandDustInstance& puff, uint32_t) {
                        puff.working = puff.spawn;
                        tagQN_3DQST unscaled = puff.working;
                        // The emitter was already made at the puff's size, so the transform's own
                        // scale is left out of the update.
                        unscaled.scale = {1, 1, 1};
                        set_->Update(puff.emitter, unscaled);
                    });
    // Asked again because the walk may have removed the last puff.
    if (!instances_.Empty()) set_->RenderParticleSet();
}
