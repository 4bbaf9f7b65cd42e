/*
 * Simulates particle emitters on the CPU and draws their live particles as textured squares turned
 * to the camera. An emitter is created with a share of the set's capacity, configured from its
 * definition and switched on by ApplyEmitter; after that Update steps it by the frame time and
 * keeps its placement for RenderParticleSet. The set owns its emitters while groups hold bare
 * pointers to them, so an emitter has to leave its groups before it is freed. State blocks and
 * textures come from the graphics object and go back to it with their emitter.
 */
#include "qn/graphics/QnParticles.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Utf8.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnConstants.h"
#include "qn/graphics/QnGraphics.h"

namespace {

struct SpriteVertex {
    float x, y, z;
    D3DCOLOR colour;
    float u, v;
};
constexpr uint32_t kSpriteFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Packs alpha (w), red, green and blue from the top byte down, clamped and rounded: {1, 0.5, 0, 1}
// becomes 0xFFFF8000, as 0.5 * 255 + 0.5 is 128.
D3DCOLOR ToColour(const tagQN_4DVECTOR& c) {
    auto channel = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return channel(c.w) << 24 | channel(c.x) << 16 | channel(c.y) << 8 | channel(c.z);
}

}  // namespace

// Copies the settings only; the emitter's active state is untouched until ApplyEmitter checks
// them. An empty block or texture name leaves that pointer as it was.
void tagQN_EMITTER::Configure(const QnEmitterDefinition& d, CQnGraphics& graphics) {
    if (!d.stateBlock.empty())
        stateBlock = graphics.CreateStateBlock(platform::Utf8ToUtf16(d.stateBlock).c_str(), 1);
    if (!d.texture.empty())
        texture = graphics.CreateTexture(platform::Utf8ToUtf16(d.texture).c_str(), 0, 1, 0);
    extent = {d.extent[0], d.extent[1], d.extent[2]};
    direction = {d.direction[0], d.direction[1], d.direction[2]};
    speed = d.speed;
    speedSpread = d.speedSpread;
    acceleration = {d.acceleration[0], d.acceleration[1], d.acceleration[2]};
    sheetWidth = d.sheet[0], sheetHeight = d.sheet[1], cellWidth = d.cell[0], cellHeight = d.cell[1];
    frames = d.frames, columns = d.grid[0], rows = d.grid[1];
    texelU = d.texel[0], texelV = d.texel[1];
    settingA = d.settingA, settingB = d.settingB, settingC = d.settingC, settingD = d.settingD,
    settingE = d.settingE;
    particleSize = d.size;
    particleLife = d.life;
    startColour = {d.startColour.r, d.startColour.g, d.startColour.b, d.startColour.a};
    endColour = {d.endColour.r, d.endColour.g, d.endColour.b, d.endColour.a};
    flags = d.flags;
    word = d.word;
}

// A non-zero word means endless emission, so such an emitter counts even between particles. With
// word 0 it counts while particles live or some of its count is still to be born.
bool tagQN_EMITTERGROUP::IsActive() const {
    if (!enabled) return false;
    return std::any_of(emitters.begin(), emitters.end(), [](const tagQN_EMITTER* e) {
        return e->active && (!e->particles.empty() || e->word != 0 || e->emitted < e->count);
    });
}

tagQN_PARTICLESET::tagQN_PARTICLESET(CQnGraphics& graphics, std::u16string name, uint32_t flags,
                                     uint32_t capacity)
    : graphics_(graphics), name_(std::move(name)), flags_(flags), capacity_(capacity) {}

// The graphics object must outlive the set, since the blocks and textures are deleted through it.
tagQN_PARTICLESET::~tagQN_PARTICLESET() {
    for (const auto& emitter : emitters_) {
        graphics_.DeleteStateBlock(emitter->stateBlock);
        graphics_.DeleteTexture(emitter->texture);
    }
    graphics_.DeleteStateBlock(stateBlock_);
}

// Records pile up only while the back end keeps its call log, so normal running stores none.
void tagQN_PARTICLESET::Record(QnParticleRecord record) {
    if (graphics_.GetDevice()->BackEnd().CallLog()) records_.push_back(record);
}

void tagQN_PARTICLESET::SetStateBlock(tagQN_STATEBLOCK* block) {
    // The set deletes the block it held, so setting the same block again must return here or it
    // would keep a deleted one.
    if (block == stateBlock_) return;
    graphics_.DeleteStateBlock(stateBlock_);
    stateBlock_ = block;
}

uint32_t tagQN_PARTICLESET::Reserved() const {
    uint32_t total = 0;
    for (const auto& emitter : emitters_) total += emitter->count;
    return total;
}

tagQN_EMITTER* tagQN_PARTICLESET::CreateEmitter(uint32_t count, uint32_t) {
    // Capacity 0 means no limit. Otherwise the counts reserved by all emitters are summed, not
    // their live particles: with capacity 100 and 80 reserved, 20 more fit and 21 give null.
    if (count == 0 || (capacity_ && Reserved() + count > capacity_)) return nullptr;
    auto emitter = std::make_unique<tagQN_EMITTER>();
    emitter->count = count;
    auto group = std::make_unique<tagQN_EMITTERGROUP>();
    group->emitters.push_back(emitter.get());
    groups_.push_back(std::move(group));
    emitters_.push_back(std::move(emitter));
    Record({.kind = QnParticleRecord::Kind::CreateEmitter, .object = emitters_.back().get(), .count = count});
    return emitters_.back().get();
}

int tagQN_PARTICLESET::ApplyEmitter(tagQN_EMITTER* emitter) {
    if (!emitter) return 0;
    // RenderParticleSet divides age by the life and picks cells by the frame count, so both must
    // be above zero. The result is kept in usable, from which Rebirth and DuplicateEmitterGroup
    // switch emitters on again.
    const bool usable = emitter->particleLife > 0.0f && emitter->particleSize >= 0.0f && emitter->frames > 0;
    emitter->usable = emitter->active = usable;
    // A unit direction makes speed alone set how fast particles leave.
    emitter->direction = emitter->direction.Normalized();
    if (emitter->texture) QnCreateTextureFromFile(emitter->texture);
    Record({.kind = QnParticleRecord::Kind::ApplyEmitter, .object = emitter, .count = usable ? 1u : 0u});
    return usable ? 1 : 0;
}

void tagQN_PARTICLESET::DeleteEmitter(tagQN_EMITTER* emitter) {
    const auto it = std::find_if(emitters_.begin(), emitters_.end(),
                                 [emitter](const auto& e) { return e.get() == emitter; });
    if (!emitter || it == emitters_.end()) return;
    // Group pointers go first, while the emitter still exists; groups left empty are then
    // destroyed with it.
    for (auto& group : groups_) std::erase(group->emitters, emitter);
    std::erase_if(groups_, [](const auto& group) { return group->emitters.empty(); });
    graphics_.DeleteStateBlock(emitter->stateBlock);
    graphics_.DeleteTexture(emitter->texture);
    // Placements are keyed by address, so a stale entry could be picked up by a later emitter
    // allocated at the same place.
    lastPlacement_.erase(emitter);
    Record({.kind = QnParticleRecord::Kind::DeleteEmitter, .object = emitter});
    emitters_.erase(it);
}

tagQN_EMITTERGROUP* tagQN_PARTICLESET::DuplicateEmitterGroup(uint32_t index, tagQN_EMITTERGROUP** out) {
    const tagQN_EMITTERGROUP* source = Group(index);
    if (!source) return nullptr;
    auto group = std::make_unique<tagQN_EMITTERGROUP>();
    group->enabled = source->enabled;
    group->volume = source->volume;
    for (const tagQN_EMITTER* original : source->emitters) {
        // Reserved() includes the copies already pushed by this loop, so each check counts them
        // too.
        if (capacity_ && Reserved() + original->count > capacity_) return nullptr;
        auto copy = std::make_unique<tagQN_EMITTER>(*original);
        // The copy takes over the settings but none of the running state: it starts without
        // particles and with its full count to emit.
        copy->particles.clear();
        copy->emitted = 0;
        copy->active = copy->usable;
        copy->pending = 0.0f;
        // The copy draws with blocks and textures of its own, so either may be replaced or deleted alone.
        if (original->stateBlock) {
            // Replaces the pointer copied from the original. If no block can be made it becomes
            // null, and drawing falls back on the set's own block.
            copy->stateBlock = graphics_.CreateStateBlock(original->stateBlock->source.c_str(), 1);
        }
        if (original->texture)
            copy->texture = graphics_.CreateTexture(original->texture->name.c_str(), 0, 1, 0);
        group->emitters.push_back(copy.get());
        emitters_.push_back(std::move(copy));
    }
    groups_.push_back(std::move(group));
    if (out) *out = groups_.back().get();
    return groups_.back().get();
}

void tagQN_PARTICLESET::Rebirth(tagQN_EMITTERGROUP* group, const tagQN_3DQST*) {
    for (const auto& each : groups_) {
        // A null group restarts every group.
        if (group && each.get() != group) continue;
        for (tagQN_EMITTER* emitter : each->emitters) {
            emitter->particles.clear();
            // Zeroing emitted gives a finite emitter its full count again and lets a burst fire on
            // the next step.
            emitter->emitted = 0;
            emitter->pending = 0.0f;
            emitter->active = emitter->usable;
        }
    }
    Record({.kind = QnParticleRecord::Kind::Rebirth, .object = group});
}

// Advances one emitter by dt: move, remove the dead, finish or give birth, in that order.
// Positions are in world space for world-space emitters and in the emitter's own space otherwise;
// the acceleration is added in that same space, unrotated.
void tagQN_PARTICLESET::Step(tagQN_EMITTER& e, const tagQN_3DQST& placement, float dt) {
    if (!e.active) return;
    const tagQN_4DMATRIX place = placement.Matrix();
    const bool world = e.flags & kQnEmitterWorldSpace;
    // Ageing and motion first, so a particle born now starts where it is born.
    for (tagQN_EMITTER::Particle& p : e.particles) {
        p.age += dt;
        p.velocity += e.acceleration * dt;
        // The factor stops at 0 so a long frame halts a particle instead of reversing it: settingC
        // 2 gives 0.8 at dt 0.1, and 0 at dt 0.6.
        p.velocity *= std::max(0.0f, 1.0f - e.settingC * dt);
        p.position += p.velocity * dt;
        p.size *= 1.0f + e.settingA * dt;
    }
    std::erase_if(e.particles, [&](const tagQN_EMITTER::Particle& p) { return p.age >= e.particleLife; });
    // A finite emitter ends only when its whole count was born and the last particle has died.
    // Rebirth can start it again.
    if (e.word == 0 && e.emitted >= e.count && e.particles.empty()) {
        e.active = false;
        return;
    }

    uint32_t births = 0;
    if ((e.flags & kQnEmitterBurst) || e.settingB == 0) {
        // A burst releases the full count at once; an endless emitter repeats it when the last
        // particle of the previous burst is gone.
        if (e.emitted == 0 || (e.word != 0 && e.particles.empty())) births = e.count;
    } else {
        // The fraction of a birth is carried to the next step: settingB 30 at dt 0.025 adds 0.75,
        // so the first step bears none and the second reaches 1.5, bears one and keeps 0.5.
        e.pending += float(e.settingB) * dt;
        births = uint32_t(e.pending);
        e.pending -= float(births);
    }
    // A finite emitter bears no more than what is left of its count: 95 of 100 emitted cuts 10
    // births to 5. The inner min keeps the unsigned subtraction from wrapping.
    if (e.word == 0) births = std::min(births, e.count - std::min(e.count, e.emitted));
    // Live particles never exceed count either. Births cut here are dropped, as pending has
    // already been reduced.
    births = std::min<uint32_t>(births, e.count - std::min<uint32_t>(e.count, uint32_t(e.particles.size())));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (uint32_t i = 0; i < births; ++i) {
        tagQN_EMITTER::Particle p;
        // The extents are half sizes: 2 spreads births from -2 to 2 around the centre. Speed
        // varies likewise, so 10 with spread 3 runs from 7 to 13.
        const tagQN_3DVECTOR local{e.extent.x * unit(random_), e.extent.y * unit(random_),
                                   e.extent.z * unit(random_)};
        const float speed = e.speed + e.speedSpread * unit(random_);
        p.position = world ? place.TransformPoint(local) : local;
        const tagQN_3DVECTOR velocity = e.direction * speed;
        // Subtracting the transformed origin removes the translation, leaving the rotation and
        // scale that a velocity needs.
        p.velocity = world ? place.TransformPoint(velocity) - place.TransformPoint({}) : velocity;
        p.size = e.particleSize;
        e.particles.push_back(p);
        ++e.emitted;
    }
    // Particles that are not left behind move with the emitter: kept in its space, drawn through it.
    lastPlacement_[&e] = place;
}

void tagQN_PARTICLESET::Update(tagQN_EMITTERGROUP* group, const tagQN_3DQST& placement) {
    if (!group) return;
    // Without the engine's block dt is 0: nothing ages or moves, though a burst can still be born.
    // A disabled group is stepped all the same; only drawing skips it.
    const float dt = QN::g_pGlobal ? QN::g_pGlobal->frameTime : 0.0f;
    for (tagQN_EMITTER* emitter : group->emitters) Step(*emitter, placement, dt);
    Record({.kind = QnParticleRecord::Kind::Update, .object = group, .placement = placement});
}

// Every call advances a full frame, so an emitter updated here and through its group in one frame
// ages twice.
void tagQN_PARTICLESET::Update(tagQN_EMITTER* emitter, const tagQN_3DQST& placement) {
    if (!emitter) return;
    Step(*emitter, placement, QN::g_pGlobal ? QN::g_pGlobal->frameTime : 0.0f);
    Record({.kind = QnParticleRecord::Kind::Update, .object = emitter, .placement = placement});
}

void tagQN_PARTICLESET::DropEmptyGroups() {
    // Pointers callers hold to an empty group are invalid after this.
    std::erase_if(groups_, [](const auto& group) { return group->emitters.empty(); });
}

uint32_t tagQN_PARTICLESET::LiveParticles() const {
    uint32_t live = 0;
    for (const auto& emitter : emitters_) live += uint32_t(emitter->particles.size());
    return live;
}

// Needs the current camera in g_CBSems before it is called. Corners are computed in world space
// here, which is why the world transform is set to identity for the draw.
void tagQN_PARTICLESET::RenderParticleSet() {
    QnDevice& device = *graphics_.GetDevice();
    // Squares face the camera: its right and up axes from the inverse view.
    const tagQN_4DMATRIX& camera = g_CBSems.inverseView;
    const tagQN_3DVECTOR right{camera.m[0][0], camera.m[1][0], camera.m[2][0]};
    const tagQN_3DVECTOR up{camera.m[0][1], camera.m[1][1], camera.m[2][1]};
    const tagQN_4DMATRIX identity;
    std::vector<SpriteVertex> vertices;
    uint32_t drawn = 0;
    for (const auto& group : groups_) {
        if (!group->enabled) continue;
        for (const tagQN_EMITTER* e : group->emitters) {
            if (!e->active || e->particles.empty()) continue;
            // World-space particles are already placed, and an emitter with no stored placement is
            // drawn untransformed.
            const auto placed = lastPlacement_.find(e);
            const tagQN_4DMATRIX place = (e->flags & kQnEmitterWorldSpace) || placed == lastPlacement_.end()
                                             ? identity
                                             : placed->second;
            vertices.clear();
            for (const tagQN_EMITTER::Particle& p : e->particles) {
                const float t = std::clamp(p.age / e->particleLife, 0.0f, 1.0f);
                const tagQN_4DVECTOR c{e->startColour.x + (e->endColour.x - e->startColour.x) * t,
                                       e->startColour.y + (e->endColour.y - e->startColour.y) * t,
                                       e->startColour.z + (e->endColour.z - e->startColour.z) * t,
                                       e->startColour.w + (e->endColour.w - e->startColour.w) * t};
                const D3DCOLOR colour = ToColour(c);
                // settingE is how often the frames play through in one life: with 8 frames and
                // settingE 2, t 0.3 gives cell 4, and t 0.6 gives 9, which wraps to 1. At 0 or
                // below the first cell stays.
                const uint32_t cell =
                    uint32_t(t * float(e->frames) * std::max(e->settingE, 0.0f)) % std::max(e->frames, 1u);
                float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
                // Any zero size shows the whole texture and keeps the divisions below from
                // dividing by zero.
                if (e->sheetWidth && e->sheetHeight && e->cellWidth && e->cellHeight && e->columns) {
                    // Cells run row by row: with 4 columns, cell 6 is column 2, row 1. Cells 64
                    // wide on a sheet 256 wide then give u from 0.5 to 0.75.
                    const uint32_t column = cell % e->columns, row = cell / e->columns;
                    u0 = float(column * e->cellWidth) / float(e->sheetWidth);
                    v0 = float(row * e->cellHeight) / float(e->sheetHeight);
                    u1 = u0 + float(e->cellWidth) / float(e->sheetWidth);
                    v1 = v0 + float(e->cellHeight) / float(e->sheetHeight);
                }
                const tagQN_3DVECTOR centre = place.TransformPoint(p.position);
                const tagQN_3DVECTOR r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
                // Seen from the camera, a is top left, b top right, d bottom left and f bottom
                // right; the square is drawn as triangles a-b-f and a-f-d.
                const tagQN_3DVECTOR a = centre - r + u, b = centre + r + u, d = centre - r - u,
                                     f = centre + r - u;
                vertices.insert(vertices.end(), {{a.x, a.y, a.z, colour, u0, v0},
                                                 {b.x, b.y, b.z, colour, u1, v0},
                                                 {f.x, f.y, f.z, colour, u1, v1},
                                                 {a.x, a.y, a.z, colour, u0, v0},
                                                 {f.x, f.y, f.z, colour, u1, v1},
                                                 {d.x, d.y, d.z, colour, u0, v1}});
                ++drawn;
            }
            tagQN_STATEBLOCK* block = e->stateBlock ? e->stateBlock : stateBlock_;
            // Capture comes before Apply so that Restore has the earlier states to put back; it
            // runs after the draw only if both succeeded.
            const bool applied = block && block->Capture() && block->Apply();
            device.SetTransform(D3DTS_WORLD, &identity);
            device.SetFVF(kSpriteFvf);
            tagQN_TEXTURE* texture = e->texture;
            // A texture that fails to load is replaced by the default one, while an emitter
            // without a texture draws with none.
            if (texture && !QnCreateTextureFromFile(texture)) texture = graphics_.DefaultTexture();
            device.SetTexture(0, texture ? texture->device.get() : nullptr);
            device.DrawPrimitiveUP(D3DPT_TRIANGLELIST, uint32_t(vertices.size() / 3), vertices.data(),
                                   sizeof(SpriteVertex));
            if (applied) block->Restore();
        }
    }
    Record({.kind = QnParticleRecord::Kind::Render, .object = this, .count = drawn});
}
