/*
 * Runs large explosions, each a set of four textured quads with a smoke and a dust emitter.
 * Trigger picks a random size, has Init make both emitters, and only then adds the explosion to
 * the list and plays one of three sounds. Render drops the expired ones, updates the emitters of
 * the rest, fills one vertex batch, and draws it before the particle set. The explosions share
 * that set and reach it through their owner, so it has to exist until the last of them is deleted.
 */
#include "client/render/effects/NukeExplosionEffect.h"

#include "client/render/effects/EffectEmitters.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

namespace {

CQnGraphics* Graphics() { return QN::g_pGlobal->pGraphics; }

constexpr float kSin60 = 0.866025f;
// Quad 0 flat in z = 0; quads 1 to 3 upright through the z axis at 60, 0 and 120 degrees.
constexpr EffectTemplateVertex kFlash[16] = {
    {-1, -1, 0, 0, 0},          {1, -1, 0, 1, 0},           {-1, 1, 0, 0, -1},
    {1, 1, 0, 1, -1},           {-0.5f, -kSin60, -1, 0, 0}, {0.5f, kSin60, -1, 1, 0},
    {-0.5f, -kSin60, 1, 0, -1}, {0.5f, kSin60, 1, 1, -1},   {-1, 0, -1, 0, 0},
    {1, 0, -1, 1, 0},           {-1, 0, 1, 0, -1},          {1, 0, 1, 1, -1},
    {0.5f, -kSin60, -1, 0, 0},  {-0.5f, kSin60, -1, 1, 0},  {0.5f, -kSin60, 1, 0, -1},
    {-0.5f, kSin60, 1, 1, -1}};

// A kind's points for an explosion of size 1: kind 1 centred on its base, kind 0 standing on it up to
// its size.
constexpr FourQuadShape MakeShape(bool centred) {
    // The standing shape raises the lower edge of the upright quads from -1 to 0, so at size 40
    // they span z = 0 to 40. The centred shape halves everything and spans -20 to 20. Both are 40
    // across, and quad 0 stays at z = 0 in both.
    FourQuadShape shape{};
    for (uint32_t j = 0; j < 16; ++j) {
        const EffectTemplateVertex& t = kFlash[j];
        shape.points[j] = centred
                              ? tagQN_3DVECTOR{t.x * 0.5f, t.y * 0.5f, t.z * 0.5f}
                              : tagQN_3DVECTOR{t.x * 0.5f, t.y * 0.5f, j > 3 && t.z == -1.0f ? 0.0f : t.z};
    }
    return shape;
}
constexpr FourQuadShape kStandingShape = MakeShape(false), kCentredShape = MakeShape(true);

constexpr const char16_t* kFlashStateBlock = u"3DFX_nkexp.rss";

constexpr EffectEmitterSettings kSmoke{.count = NukeExplosionEffect::kSmokeParticles,
                                       .stateBlock = u"3DFX_nukesmoke.rss",
                                       .texture = u"3DFX_particle_smoke_nuke.dds",
                                       .extent = {5, 5, 0},
                                       .direction = {1, 1, 2},
                                       .speed = 5,
                                       .speedSpread = 2.5f,
                                       .acceleration = {0, 0, 0},
                                       .sheetWidth = 256,
                                       .sheetHeight = 256,
                                       .cellWidth = 64,
                                       .cellHeight = 64,
                                       .frames = 15,
                                       .columns = 4,
                                       .rows = 4,
                                       .settingA = 0.5f,
                                       .settingB = 256,
                                       .settingC = 0.1f,
                                       .settingD = 3,
                                       .settingE = 1,
                                       .sizeFactor = 0.05f,
                                       .life = 2,
                                       .startColour = {1, 1, 1, 1},
                                       .endColour = {1, 1, 1, 1}};

// The dust of kind 0 rises steeply and slowly, that of kind 1 spreads fast.
EffectEmitterSettings Dust(int32_t kind) {
    EffectEmitterSettings dust{.count = NukeExplosionEffect::kDustParticles,
                               .stateBlock = u"3DFX_nukedust.rss",
                               .texture = u"3DFX_nuke_dust.dds",
                               .extent = {5, 5, 0},
                               .direction = {1, 1, 6},
                               .speed = 3,
                               .speedSpread = 0,
                               .acceleration = {0, 0, -0.07f},
                               .sheetWidth = 128,
                               .sheetHeight = 128,
                               .cellWidth = 32,
                               .cellHeight = 32,
                               .frames = 8,
                               .columns = 4,
                               .rows = 4,
                               .settingA = 0,
                               .settingB = 256,
                               .settingC = 0,
                               .settingD = 0,
                               .settingE = 10,
                               .sizeFactor = 0.002f,
                               .life = 5,
                               .startColour = {1, 1, 1, 1},
                               .endColour = {0, 0, 0, 1}};
    // Kind 1 changes only direction and speed; it shares count, life, size factor and the -0.07
    // acceleration along z with kind 0.
    if (kind == 1) {
        dust.direction = {1, 1, 1};
        dust.speed = 10;
    }
    return dust;
}

constexpr const char16_t* kSounds[3] = {u"KQSE09006_1.RSR", u"KQSE09006_2.RSR", u"KQSE09006_3.RSR"};
constexpr float kSoundMinDistance = 300.0f;

tagQN_STATEBLOCK* CreateFlashBlock() {
    return Graphics() ? Graphics()->CreateStateBlock(kFlashStateBlock, 1) : nullptr;
}

tagQN_TEXTURE* CreateFlashTexture() {
    tagQN_TEXTURE* texture =
        Graphics() ? Graphics()->CreateTexture(u"3DFX_nuke_image.dds", 0, 0, 0, 0, 0, 0, 1, 1) : nullptr;
    if (texture) texture->Prefetch();
    return texture;
}

}  // namespace

float NukeExplosionSize(double r, float minimumSize, float maximumSize) {
    // With r = 0.5, a maximum of 100 and a minimum of 60, the product 50 is raised to 60. The
    // minimum also wins when it is larger than the maximum.
    const auto size = float(r * maximumSize);
    return size < minimumSize ? minimumSize : size;
}

// Both limits belong to the middle sound: 0.2 and 0.7 give 1, and only values above 0.7 give 2.
uint32_t NukeExplosionSound(double r2) { return r2 < 0.2 ? 0 : r2 <= 0.7 ? 1 : 2; }

NukeExplosionFrames NukeExplosionFramesAt(float age, int32_t kind) {
    // t reaches 1 at age 2. At age 1 the flat quad shows 24 + 11.5, cut to cell 35, and the
    // upright quads of kind 0 show cell 11. For kind 1 all four quads show the flat quad's cell.
    const float t = 0.5f * age;
    const auto flat = uint32_t(24.0f + 23.0f * t);
    return {flat, kind == 1 ? flat : uint32_t(23.0f * t)};
}

NukeExplosionInstance::~NukeExplosionInstance() { DeleteEmitters(); }

void NukeExplosionInstance::DeleteEmitters() {
    // An explosion without an owner has no set to reach, so only its pointers are reset.
    if (tagQN_PARTICLESET* set = owner ? owner->ParticleSet() : nullptr) {
        set->DeleteEmitter(smoke);
        set->DeleteEmitter(dust);
    }
    // Clearing both pointers keeps a later call from handing the same emitters to the set again.
    smoke = dust = nullptr;
}

int NukeExplosionInstance::Init(NukeExplosionEffect* effect, float explosionSize, int32_t explosionKind) {
    // The negated comparison refuses a NaN size along with zero and negative ones. Nothing has
    // been changed at this point.
    if (!effect || !(explosionSize > 0.0f) || explosionKind < 0 || explosionKind > 1) return 0;
    // Owner is set before the emitters are made because DeleteEmitters needs it to undo a partial
    // start.
    owner = effect;
    size = explosionSize;
    kind = explosionKind;
    spawn = working = {};
    startTime = 0.0f;
    bool applied = false;
    smoke = CreateEffectEmitter(owner->ParticleSet(), kSmoke, size, &applied);
    // Dust is tried only after the smoke was made and its settings applied, so the test below,
    // which sees the second call's applied, still covers both emitters.
    if (smoke && applied) dust = CreateEffectEmitter(owner->ParticleSet(), Dust(kind), size, &applied);
    if (smoke && dust && applied) return 1;
    // This has to come before owner is cleared, since the set is found through owner. With owner
    // null, the destructor then leaves the set alone.
    DeleteEmitters();
    owner = nullptr;
    size = 1.0f;
    kind = 0;
    return 0;
}

NukeExplosionEffect::NukeExplosionEffect()
    : flashBlock_(CreateFlashBlock()),
      flashTexture_(CreateFlashTexture()),
      batch_(TexturedEffectVertex::kFvf, 16, kFourQuadIndices, kFlash),
      set_(CreateEffectParticleSet(u"Nukeexp", 16, kParticleCount, kFlashStateBlock)),
      sounds_({kSounds[0], kSounds[1], kSounds[2]}) {}

NukeExplosionEffect::~NukeExplosionEffect() {
    // Deleting the explosions calls DeleteEmitter on set_, so they go first; the list's own
    // destructor would run only after the set was deleted.
    instances_.Clear();
    if (CQnGraphics* graphics = Graphics()) {
        graphics->DeleteStateBlock(flashBlock_);
        graphics->DeleteTexture(flashTexture_);
        graphics->DeleteParticleSet(set_);
    }
}

NukeExplosionInstance* NukeExplosionEffect::Trigger(const tagQN_3DQST& transform, float minimumSize,
                                                    float maximumSize, int32_t kind) {
    // Testing for room first means a refused trigger draws no random numbers and makes no
    // emitters.
    if (instances_.Full()) return nullptr;
    const float size = NukeExplosionSize(clock_.Unit(), minimumSize, maximumSize);
    auto explosion = std::make_unique<NukeExplosionInstance>();
    if (!explosion->Init(this, size, kind)) return nullptr;
    // Init resets the transforms and the start time, so they are filled in only after it has
    // succeeded.
    explosion->spawn = transform;
    explosion->startTime = clock_.Now();
    NukeExplosionInstance* added = instances_.Append(std::move(explosion));
    // A second random number picks the sound, independent of the size. It plays only for
    // explosions that were really added.
    sounds_.Play(NukeExplosionSound(clock_.Unit()), transform.translation, kSoundMinDistance);
    return added;
}

void NukeExplosionEffect::Render() {
    if (instances_.Empty()) return;
    const float now = clock_.Now();
    const std::span<TexturedEffectVertex> vertices = batch_.Lock<TexturedEffectVertex>();
    if (vertices.empty()) return;
    const uint32_t drawn = instances_.Walk(
        [now](const NukeExplosionInstance& e) { return now - e.startTime > kLifetime; },
        [&](NukeExplosionInstance& e, uint32_t slot) {
            e.working = e.spawn;
            // The emitters get the transform with a scale of 1, while the quads below use spawn
            // with the scale it was triggered with.
            tagQN_3DQST unscaled = e.working;
            unscaled.scale = {1, 1, 1};
            // Trigger adds an explosion only when Init made both emitters, so neither is tested
            // here, unlike in the pillar effect.
            set_->Update(e.smoke, unscaled);
            set_->Update(e.dust, unscaled);
            const std::span<TexturedEffectVertex> out = vertices.subspan(slot * 16, 16);
            const FourQuadShape& shape = e.kind == 1 ? kCentredShape : kStandingShape;
            for (uint32_t j = 0; j < 16; ++j) {
                // The shapes are built for size 1, so one multiplication by the size is enough on
                // all axes.
                out[j].position = TransformPointByQst(shape.points[j] * e.size, e.spawn);
                out[j].colour = 0xFFFFFFFF;
            }
            const NukeExplosionFrames frames = NukeExplosionFramesAt(now - e.startTime, e.kind);
            SetQuadCell(out.subspan(0, 4), frames.flat, CellCorners::Across);
            for (uint32_t quad = 1; quad < 4; ++quad)
                SetQuadCell(out.subspan(quad * 4, 4), frames.upright, CellCorners::Across);
        });
    batch_.Unlock();
    // When the walk removed the last explosion there is nothing to draw, and the particle set is
    // not rendered either.
    if (drawn == 0) return;
    batch_.Draw(drawn, flashBlock_, flashTexture_);
    // One call covers the smoke and dust of every live explosion, after all emitters were updated
    // in the walk.
    set_->RenderParticleSet();
}
