/*
 * Draws muzzle flashes as four textured quads each, with the geometry worked out at compile time
 * for a flash of size 1. Spawn checks the request and stores transform, kind, duration and start
 * time. Render scales one of two ready shapes by the flash's size, picks sheet cells from the kind
 * and the elapsed share of the duration, and draws the live flashes in one batch. Flashes hold no
 * engine objects, so dropping one from the list is all the cleanup it needs.
 */
#include "client/render/effects/MuzzleFlashEffect.h"

#include <memory>

#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

namespace {

CQnGraphics* Graphics() { return QN::g_pGlobal->pGraphics; }

constexpr float kSin60 = 0.866025f;
constexpr float kBehind = -0.25f;
// Quad 0 across the z axis in z = 0; quads 1 to 3 along it at 60, 0 and 120 degrees, from just behind the
// muzzle to ahead of it (z is the firing direction).
constexpr EffectTemplateVertex kFlash[16] = {{-0.5f, -0.5f, 0, 0, 0},
                                             {0.5f, -0.5f, 0, 1, 0},
                                             {-0.5f, 0.5f, 0, 0, -1},
                                             {0.5f, 0.5f, 0, 1, -1},
                                             {-0.5f, -kSin60, kBehind, 0, 0},
                                             {0.5f, kSin60, kBehind, 1, 0},
                                             {-0.5f, -kSin60, 1, 0, -1},
                                             {0.5f, kSin60, 1, 1, -1},
                                             {-1, 0, kBehind, 0, 0},
                                             {1, 0, kBehind, 1, 0},
                                             {-1, 0, 1, 0, -1},
                                             {1, 0, 1, 1, -1},
                                             {0.5f, -kSin60, kBehind, 0, 0},
                                             {-0.5f, kSin60, kBehind, 1, 0},
                                             {0.5f, -kSin60, 1, 0, -1},
                                             {-0.5f, kSin60, 1, 1, -1}};

constexpr uint32_t kKinds = 4;
constexpr uint32_t kShortKind = 3;

// A kind's points for a flash of size 1, whose extent is (1, 1, 1.5): kind 3 starts its planes at the
// muzzle and shortens them; the others widen the plate and lengthen the planes.
constexpr FourQuadShape MakeShape(bool shortKind) {
    FourQuadShape shape{};
    for (uint32_t j = 0; j < 16; ++j) {
        const EffectTemplateVertex& t = kFlash[j];
        // Worked through, the long shape has a plate reaching 0.75 to each side and planes from z
        // = -0.46875 to 1.875. The short one has a plate reaching 0.5 and planes from 0 to 1.125.
        tagQN_3DVECTOR p{t.x, t.y, t.z * 1.5f};
        if (shortKind) {
            // The exact float comparison holds because the template's z values were written with
            // this same constant.
            if (t.z == kBehind) p.z = 0.0f;
            if (j > 3) p.z *= 0.75f;
        } else if (j < 4) {
            p.x *= 1.5f;
            p.y *= 1.5f;
        } else {
            p.z *= 1.25f;
        }
        shape.points[j] = p;
    }
    return shape;
}
constexpr FourQuadShape kLongShape = MakeShape(false), kShortShape = MakeShape(true);

}  // namespace

MuzzleFlashFrames MuzzleFlashFramesAt(uint32_t kind, float t, uint32_t r) {
    // Kinds 0 and 3 play through their cells in order: at t = 0.5 kind 0 gives across 27 and along
    // 19, and at t = 1 it reaches 31 and 23. Kinds 1 and 2 ignore t and use r, so kind 2 with r =
    // 1 gives 13 and 9. A t above 1 would run past a kind's cells.
    switch (kind) {
        case 0:
            return {uint32_t(24.0f + 7.0f * t), uint32_t(16.0f + 7.0f * t)};
        case 1:
            return {r + 4, r};
        case 2:
            return {r + 12, r + 8};
        // Spawn refuses kinds above 3, so a spawned flash gets here only with kind 3.
        default:
            return {uint32_t(36.0f + 3.0f * t), uint32_t(32.0f + 3.0f * t)};
    }
}

MuzzleFlashInstance::MuzzleFlashInstance(MuzzleFlashEffect* effect, float flashSize, uint32_t flashKind,
                                         float flashDuration)
    : extent{flashSize, flashSize, 1.5f * flashSize}, duration(flashDuration), kind(flashKind) {
    owner = effect;
}

MuzzleFlashEffect::MuzzleFlashEffect()
    : block_(Graphics() ? Graphics()->CreateStateBlock(u"3DFX_mflash.rss", 1) : nullptr),
      texture_(Graphics() ? Graphics()->CreateTexture(u"3DFX_muzzleflash_01.dds", 0, 0, 0, 0, 0, 0, 1, 1)
                          : nullptr),
      batch_(TexturedEffectVertex::kFvf, 16, kFourQuadIndices, kFlash) {
    if (texture_) texture_->Prefetch();
}

MuzzleFlashEffect::~MuzzleFlashEffect() {
    if (CQnGraphics* graphics = Graphics()) {
        graphics->DeleteStateBlock(block_);
        graphics->DeleteTexture(texture_);
    }
}

MuzzleFlashInstance* MuzzleFlashEffect::Spawn(const tagQN_3DQST& transform, float size, uint32_t kind,
                                              float duration) {
    // The frames run over age / duration, so a duration must be above 0.
    if (kind >= kKinds || !(duration > 0.0f) || instances_.Full()) return nullptr;
    auto flash = std::make_unique<MuzzleFlashInstance>(this, size, kind, duration);
    flash->spawn = transform;
    flash->spawn.scale = {1, 1, 1};
    flash->startTime = clock_.Now();
    return instances_.Append(std::move(flash));
}

void MuzzleFlashEffect::Render() {
    if (instances_.Empty()) return;
    const float now = clock_.Now();
    const std::span<TexturedEffectVertex> vertices = batch_.Lock<TexturedEffectVertex>();
    // Without vertices the walk is skipped too, so expired flashes stay in the list until a later
    // call gets a buffer.
    if (vertices.empty()) return;
    const uint32_t drawn = instances_.Walk(
        [now](const MuzzleFlashInstance& flash) { return now - flash.startTime > flash.duration; },
        [&](MuzzleFlashInstance& flash, uint32_t slot) {
            const std::span<TexturedEffectVertex> out = vertices.subspan(slot * 16, 16);
            const FourQuadShape& shape = flash.kind == kShortKind ? kShortShape : kLongShape;
            for (uint32_t j = 0; j < 16; ++j) {
                // The shapes already contain the 1.5 length factor, so all three axes scale by
                // extent.x, the plain size. Using extent.z for z would apply the factor twice.
                out[j].position = TransformPointByQst(shape.points[j] * flash.extent.x, flash.spawn);
                out[j].colour = 0xFFFFFFFF;
            }
            // The walk has removed flashes older than their duration, so t does not exceed 1 here.
            const float t = (now - flash.startTime) / flash.duration;
            const MuzzleFlashFrames frames =
                MuzzleFlashFramesAt(flash.kind, t, uint32_t(3.0 * clock_.Unit()));
            SetQuadCell(out.subspan(0, 4), frames.across, CellCorners::Across);
            for (uint32_t quad = 1; quad < 4; ++quad)
                SetQuadCell(out.subspan(quad * 4, 4), frames.along, CellCorners::Along);
        });
    batch_.Unlock();
    batch_.Draw(drawn, block_, texture_);
}
