/*
 * Shows short-lived pillars, each made of four textured quads plus one smoke emitter in a particle
 * set that the pillars share. Trigger builds the pillar, which makes its own emitter, and gives it
 * to the list. Render removes expired pillars, moves the emitters of the others, writes their
 * quads into one batch, then draws the batch and the particle set. Each pillar reaches the set
 * through its owner to delete its emitter, so the set must outlive the pillars.
 */
#include "client/render/effects/FirePillarEffect.h"

#include <memory>

#include "client/render/effects/EffectEmitters.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

namespace {

CQnGraphics* Graphics() { return QN::g_pGlobal->pGraphics; }

constexpr uint32_t kVertices = 16;
constexpr uint32_t kSheetCells = 4;
constexpr float kSin60 = 0.866025f;
constexpr const char16_t* kStateBlock = u"3DFX_frpillar.rss";
// The foot's flash quad in z = 0, then three upright quads from z = 0 to 1 at 60 degrees to each other.
constexpr EffectTemplateVertex kPillar[kVertices] = {{-1.3f, -1.3f, 0, 0, 0},    {1.3f, -1.3f, 0, 1, 0},
                                                     {-1.3f, 1.3f, 0, 0, -1},    {1.3f, 1.3f, 0, 1, -1},
                                                     {-0.5f, -kSin60, 0, 0, 0},  {0.5f, kSin60, 0, 1, 0},
                                                     {-0.5f, -kSin60, 1, 0, -1}, {0.5f, kSin60, 1, 1, -1},
                                                     {-1, 0, 0, 0, 0},           {1, 0, 0, 1, 0},
                                                     {-1, 0, 1, 0, -1},          {1, 0, 1, 1, -1},
                                                     {0.5f, -kSin60, 0, 0, 0},   {-0.5f, kSin60, 0, 1, 0},
                                                     {0.5f, -kSin60, 1, 0, -1},  {-0.5f, kSin60, 1, 1, -1}};

// Smoke at the foot, a quarter of the pillar's size.
constexpr EffectEmitterSettings kSmoke{.count = 1,
                                       .stateBlock = u"3DFX_sanddust.rss",
                                       .texture = u"3DFX_particle_smoke_image.dds",
                                       .extent = {0.5f, 0.5f, 0},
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
                                       .sizeFactor = 0.25f,
                                       .life = 1.6f,
                                       .startColour = {1, 1, 1, 1},
                                       .endColour = {1, 1, 1, 1}};

}  // namespace

// Both cells advance 15 a second, the foot four cells ahead of the upright quads. At age 0.1 the
// product is 1.5, which gives upright 1 and foot 5. Over the life of 0.2 the upright quads start
// at cell 0 and the foot at cell 4.
FirePillarCells FirePillarCellsAt(float age) {
    const uint32_t upright = uint32_t(age * 5.0f * 3.0f);
    return {upright, uint32_t(4.0f + age * 5.0f * 3.0f)};
}

FirePillarInstance::FirePillarInstance(FirePillarEffect* effect, float pillarSize) : size(pillarSize) {
    // The destructor finds the particle set through owner, so without this the emitter would never
    // be deleted.
    owner = effect;
    bool applied = false;  // a pillar smokes whatever the engine made of its settings
    emitter = CreateEffectEmitter(effect->ParticleSet(), kSmoke, size, &applied);
}

FirePillarInstance::~FirePillarInstance() {
    // This also runs for a pillar that Trigger gives up before it reaches the list.
    if (owner && owner->ParticleSet()) owner->ParticleSet()->DeleteEmitter(emitter);
}

FirePillarEffect::FirePillarEffect()
    : block_(Graphics() ? Graphics()->CreateStateBlock(kStateBlock, 1) : nullptr),
      texture_(Graphics() ? Graphics()->CreateTexture(u"3DFX_muzzleflash_tank01.dds", 0, 0, 0, 0, 0, 0, 1, 1)
                          : nullptr),
      batch_(TexturedEffectVertex::kFvf, kVertices, kFourQuadIndices, kPillar),
      set_(CreateEffectParticleSet(u"Firepillar", 16, 1000, kStateBlock)) {
    if (texture_) texture_->Prefetch();
}

FirePillarEffect::~FirePillarEffect() {
    // Deleting a pillar calls DeleteEmitter on set_, so the list is emptied while the set still
    // exists. Left to the member's own destructor, that would happen after DeleteParticleSet
    // below.
    instances_.Clear();
    if (CQnGraphics* graphics = Graphics()) {
        graphics->DeleteStateBlock(block_);
        graphics->DeleteTexture(texture_);
        graphics->DeleteParticleSet(set_);
    }
}

FirePillarInstance* FirePillarEffect::Trigger(const tagQN_3DQST& transform, float size) {
    if (instances_.Full()) return nullptr;
    auto pillar = std::make_unique<FirePillarInstance>(this, size);
    // Returning here destroys the pillar through its unique_ptr; nothing has been added to the
    // list yet.
    if (!pillar->emitter) return nullptr;
    pillar->spawn = transform;
    pillar->spawn.scale = {1, 1, 1};
    // Age is measured from here on clock_, the same clock Render reads, so the two times can be
    // subtracted directly.
    pillar->startTime = clock_.Now();
    return instances_.Append(std::move(pillar));
}

void FirePillarEffect::Render() {
    if (instances_.Empty()) return;
    const float now = clock_.Now();
    const std::span<TexturedEffectVertex> vertices = batch_.Lock<TexturedEffectVertex>();
    if (!vertices.empty()) {
        instances_.Walk(
            [now](const FirePillarInstance& pillar) { return now - pillar.startTime > kLife; },
            [&](FirePillarInstance& pillar, uint32_t slot) {
                // The emitter follows the working copy, while the quads below are placed with
                // spawn itself.
                pillar.working = pillar.spawn;
                pillar.working.scale = {1, 1, 1};
                if (set_ && pillar.emitter) set_->Update(pillar.emitter, pillar.working);
                const std::span<TexturedEffectVertex> out = vertices.subspan(slot * kVertices, kVertices);
                // The template is 2 wide and 1 high, so x and y take half the size and z all of
                // it. A pillar of size 10 stands 10 high with upright quads 10 across, and its
                // foot quad reaches 1.3 * 5 = 6.5 to each side.
                const tagQN_3DVECTOR scale{0.5f * pillar.size, 0.5f * pillar.size, pillar.size};
                for (uint32_t j = 0; j < kVertices; ++j) {
                    const tagQN_3DVECTOR p{kPillar[j].x * scale.x, kPillar[j].y * scale.y,
                                           kPillar[j].z * scale.z};
                    out[j].position = TransformPointByQst(p, pillar.spawn);
                    out[j].colour = 0xFFFFFFFF;
                }
                const FirePillarCells cells = FirePillarCellsAt(now - pillar.startTime);
                // Vertices 0 to 3 are the foot and each later group of four is one upright quad,
                // in the order of kPillar.
                SetQuadCell(out.subspan(0, 4), cells.foot, CellCorners::Across, kSheetCells);
                for (uint32_t quad = 1; quad < 4; ++quad)
                    SetQuadCell(out.subspan(quad * 4, 4), cells.upright, CellCorners::Along, kSheetCells);
            });
        batch_.Unlock();
    }
    // The walk may have removed the last pillar, so the list is tested again before drawing.
    if (instances_.Empty()) return;
    // After the walk the list holds just the live pillars, so its count matches the slots written.
    batch_.Draw(instances_.Count(), block_, texture_);
    if (set_) set_->RenderParticleSet();
}
