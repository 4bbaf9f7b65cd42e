/*
 * Draws burning nozzles from one shared vertex batch and one shared particle set. AddInstance puts
 * a flame in the list with its start time; UpdateAndRender then computes each flame's age, updates
 * its emitter, writes its 20 vertices into the locked batch, and draws the batch followed by the
 * particles. Spin comes from the age and the glow's facing from the camera, so the geometry is
 * rebuilt every frame. Flames delete their emitters through the owner's set, which must therefore
 * still exist when they are destroyed.
 */
#include "client/render/effects/ThrusterEffect.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "client/render/Rotations.h"
#include "client/render/effects/EffectEmitters.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

CQnGraphics* Graphics() { return QN::g_pGlobal->pGraphics; }

// 16 vertices for the four flame quads plus 4 for the glow; the flame and glow loops below rely on
// this split.
constexpr uint32_t kVerticesPer = 20;
constexpr uint32_t kFlameVertices = 16;
// Half of the cosine of 45 degrees, which makes the diagonal quads 1 wide like the two on the
// axes.
constexpr float kD = 0.35355f;
// Four flame quads about the z axis (at 45, 0, 135 and 90 degrees), from the nozzle (z 0) to the far end
// (z 1), showing the sheet's left half; then the glow, whose positions are made each frame.
constexpr EffectTemplateVertex kFlame[kVerticesPer] = {
    {-kD, -kD, 0, 0, 0},          {kD, kD, 0, 0, 0.5f},       {-kD, -kD, 1, 0.5f, 0},
    {kD, kD, 1, 0.5f, 0.5f},      {-0.5f, 0, 0, 0, 0},        {0.5f, 0, 0, 0, 0.5f},
    {-0.5f, 0, 1, 0.5f, 0},       {0.5f, 0, 1, 0.5f, 0.5f},   {kD, -kD, 0, 0, 0},
    {-kD, kD, 0, 0, 0.5f},        {kD, -kD, 1, 0.5f, 0},      {-kD, kD, 1, 0.5f, 0.5f},
    {0, -0.5f, 0, 0, 0},          {0, 0.5f, 0, 0, 0.5f},      {0, -0.5f, 1, 0.5f, 0},
    {0, 0.5f, 1, 0.5f, 0.5f},     {-0.5f, -0.5f, 0, 0.5f, 0}, {0.5f, -0.5f, 0, 1, 0},
    {-0.5f, 0.5f, 0, 0.5f, 0.5f}, {0.5f, 0.5f, 0, 1, 0.5f}};
// Two triangles for each of the five quads, 5 * 6 = 30 indices, counted from the flame's own first
// vertex.
constexpr uint16_t kFlameIndices[30] = {0, 1,  3,  0,  3,  2,  4,  5,  7,  4,  7,  6,  8,  9,  11,
                                        8, 11, 10, 12, 13, 15, 12, 15, 14, 16, 17, 19, 16, 19, 18};
// The glow's corners in the camera-facing plane (y is the viewing axis), for vertices 16 to 19.
constexpr tagQN_3DVECTOR kGlowCorners[4] = {
    {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}};

// Multiplies the whole unit template, so before the instance's transform a flame is 18 long and
// also 18 wide.
constexpr float kFlameLength = 18.0f;
constexpr float kGlowSize = 14.0f;
constexpr uint32_t kJitterSteps = 5;
// Degrees a second at spin factor 1: 64 a frame at 60 frames a second.
constexpr float kSpinDegrees = 64.0f * 60.0f;

// Loaded in this order by the constructor, so when all three load their kinds are 0, 1 and 2.
const char16_t* const kAnimations[] = {u"./OBJECT/thruster/THRUSTER_NORMAL.AET",
                                       u"./OBJECT/thruster/THRUSTER_PUMPING.AET",
                                       u"./OBJECT/thruster/THRUSTER_PUMPING_LOW.AET"};

// A stream out of the nozzle along its +z: 256 particles a second, each living the instance's emitter
// value (seconds; the 0.0125 here stands until AddInstance sets it).
constexpr EffectEmitterSettings kStream{.count = 32,
                                        .stateBlock = nullptr,
                                        .texture = u"particle.bmp",
                                        .extent = {0.5f, 0.5f, 0},
                                        .direction = {0.5f, 0.5f, 10},
                                        .speed = 20,
                                        .speedSpread = 0.2f,
                                        .acceleration = {0, 0, 0},
                                        .sheetWidth = 1,
                                        .sheetHeight = 1,
                                        .cellWidth = 1,
                                        .cellHeight = 1,
                                        .frames = 1,
                                        .columns = 1,
                                        .rows = 1,
                                        .settingA = 0,
                                        .settingB = 256,
                                        .settingC = 0,
                                        .settingD = 0,
                                        .settingE = 1,
                                        .sizeFactor = 2,
                                        .life = 0.0125f,
                                        .startColour = {1, 1, 1, 1},
                                        .endColour = {1, 1, 1, 1}};

// Turns a template vertex about the z axis and leaves z alone, so the flame spins around its own
// length. The caller passes the cosine and sine, computed once for all 16 vertices.
tagQN_3DVECTOR SpunAbout(const EffectTemplateVertex& t, float cosW, float sinW) {
    return {t.x * cosW - t.y * sinW, t.x * sinW + t.y * cosW, t.z};
}

}  // namespace

ThrusterInstance::ThrusterInstance(ThrusterEffect* effect) : owner(effect) {
    bool applied = false;  // a flame burns whatever the engine made of its particles
    // Without an effect there is no set to create from. A flame may end up with no emitter, which
    // the later code checks for before each use.
    emitter = CreateEffectEmitter(effect ? effect->ParticleSet() : nullptr, kStream, 1.0f, &applied);
    if (emitter) emitter->word = 1;  // streams for as long as it lives
}

ThrusterInstance::~ThrusterInstance() {
    if (owner && owner->ParticleSet()) owner->ParticleSet()->DeleteEmitter(emitter);
}

ThrusterEffect::ThrusterEffect() : batch_(TexturedEffectVertex::kFvf, kVerticesPer, kFlameIndices, kFlame) {
    // Set before the animations are loaded from their OBJECT paths below.
    if (CQnPath* paths = QN::g_pGlobal->pPath) paths->SetPath(QnPathSlot::ObjectAnimation, u"OBJECT", -1, 0);
    for (const char16_t* path : kAnimations) AddAnimation(path);
    if (CQnGraphics* graphics = Graphics()) {
        block_ = graphics->CreateStateBlock(u"3DFX_thruster.rss", 1);
        texture_ = graphics->CreateTexture(u"3DFX_thruster.dds", 0, 0, 0, 0, 0, 0, 1, 1);
        if (texture_) texture_->Prefetch();
    }
    set_ = CreateEffectParticleSet(u"Thruster", 0, 10000, u"STATE/particle.rss");
}

ThrusterEffect::~ThrusterEffect() {
    // Must come before the set is deleted, since each flame's destructor deletes its emitter from
    // that set.
    instances_.Clear();
    if (CQnGraphics* graphics = Graphics()) {
        graphics->DeleteStateBlock(block_);
        graphics->DeleteTexture(texture_);
        graphics->DeleteParticleSet(set_);
    }
}

int32_t ThrusterEffect::AddAnimation(const char16_t* path) {
    CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy;
    tagQNF_ANIMELEMENT* animation = path && hierarchy ? hierarchy->CreateAnimElement(path, 1) : nullptr;
    // A path that fails adds no entry, so the next one that loads takes this index.
    if (!animation) return -1;
    animations_.push_back(animation);
    return int32_t(animations_.size() - 1);
}

ThrusterInstance* ThrusterEffect::AddInstance(const tagQN_3DQST& transform, uint32_t kind, float spinFactor,
                                              float emitterValue, const void*) {
    // Written as a negated comparison so that a NaN spin factor is refused along with zero and
    // negative ones.
    if (instances_.Full() || (kind != ThrusterInstance::kNoKind && kind >= animations_.size()) ||
        !(spinFactor > 0.0f))
        return nullptr;
    auto flame = std::make_unique<ThrusterInstance>(this);
    flame->transform = transform;
    flame->kind = kind;
    flame->spinFactor = spinFactor;
    // The start time is kept so that the age can be found by subtraction each frame; elapsed holds
    // the clock value only until the first update replaces it.
    flame->startTime = flame->elapsed = clock_.Now();
    if (flame->emitter) {
        // Replaces the life from kStream for this flame's emitter alone.
        flame->emitter->particleLife = emitterValue;
        flame->emitter->flags |= kQnEmitterWorldSpace;
    }
    return instances_.Append(std::move(flame));
}

bool ThrusterEffect::RemoveInstance(ThrusterInstance* instance) { return instances_.Remove(instance); }

void ThrusterEffect::UpdateAndRender() {
    const tagQN_VIEWPORT* camera = QnGetViewport();
    if (instances_.Empty() || !camera) return;
    // Turns the y axis onto the viewing direction. The glow's corners lie in the xz plane, so this
    // one rotation makes every flame's glow face the camera.
    const tagQN_QUATERNION facing =
        tagQN_QUATERNION().Vector({0, 1, 0}, (camera->target - camera->eye).Normalized());
    // A whole number from 0 to 4, taken once a frame, so all flames flicker in step.
    const float jitter = float(clock_.Raw() % kJitterSteps);

    const std::span<TexturedEffectVertex> vertices = batch_.Lock<TexturedEffectVertex>();
    if (!vertices.empty()) {
        for (uint32_t k = 0; k < instances_.Count(); ++k) {
            ThrusterInstance& flame = instances_[k];
            flame.elapsed = clock_.Now() - flame.startTime;
            flame.working = flame.transform;
            if (flame.emitter && set_) {
                tagQN_3DQST unscaled = flame.working;
                // The particles follow the nozzle's position and rotation but not its scale; the
                // flame and glow vertices do use the scale.
                unscaled.scale = {1, 1, 1};
                set_->Update(flame.emitter, unscaled);
            }
            // The angle in radians, worked out from the age and not added up frame by frame, so it
            // does not depend on the frame rate. At spin factor 1 and an age of 1/60 second it is
            // 3840 / 60 = 64 degrees, about 1.117 radians.
            const float spin =
                flame.spinFactor * kSpinDegrees * flame.elapsed * std::numbers::pi_v<float> / 180.0f;
            const float cosW = std::cos(spin), sinW = std::sin(spin);
            // Flame k owns the vertices from k * 20 on, so the third flame starts at vertex 40.
            const std::span<TexturedEffectVertex> out = vertices.subspan(k * kVerticesPer, kVerticesPer);
            for (uint32_t j = 0; j < kFlameVertices; ++j) {
                tagQN_3DVECTOR p = SpunAbout(kFlame[j], cosW, sinW) * kFlameLength;
                // Only the far end moves, its length varying from 18 to 22 while the nozzle end
                // stays put. The exact comparison works because the template holds z as literal 0
                // or 1.
                if (kFlame[j].z == 1.0f) p.z += jitter;
                out[j] = {TransformPointByQst(p, flame.working), 0xFFFFFFFF, kFlame[j].u, kFlame[j].v};
            }
            tagQN_3DQST glow = flame.working;
            // The glow keeps the flame's position and scale but takes the camera's rotation in
            // place of the nozzle's.
            glow.rotation = facing;
            tagQN_3DVECTOR offset;
            // Moves the glow half a unit out of the nozzle along the flame's own z axis; a z scale
            // of 2 makes it 1 unit. It is rotated by the flame's rotation and added after the
            // transform, because the glow's rotation no longer points along the nozzle.
            RotateByQstRotation({0, 0, 0.5f * flame.working.scale.z}, offset, flame.working);
            for (uint32_t c = 0; c < 4; ++c) {
                // Only the texture coordinates are taken from the template here; the positions
                // come from kGlowCorners, which is in the same corner order.
                const EffectTemplateVertex& t = kFlame[kFlameVertices + c];
                out[kFlameVertices + c] = {TransformPointByQst(kGlowCorners[c] * kGlowSize, glow) + offset,
                                           0xFFFFFFFF, t.u, t.v};
            }
        }
        batch_.Unlock();
    }
    batch_.Draw(instances_.Count(), block_, texture_);
    if (set_) set_->RenderParticleSet();
}
