/*
 * Creates particle sets and fills their emitters from rows of settings. An effect first makes its
 * set, then passes it in for each emitter; without graphics both calls return null.
 */
#include "client/render/effects/EffectEmitters.h"

#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

tagQN_PARTICLESET* CreateEffectParticleSet(const char16_t* name, uint32_t flags, uint32_t count,
                                           const char16_t* stateBlock) {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    if (!graphics) return nullptr;
    tagQN_PARTICLESET* set = graphics->CreateParticleSet(name, flags, count, 1);
    // A set that could not be made skips the state block, and a block that could not be made
    // leaves the set usable without one.
    if (tagQN_STATEBLOCK* block = set ? graphics->CreateStateBlock(stateBlock, 1) : nullptr)
        set->SetStateBlock(block);
    return set;
}

tagQN_EMITTER* CreateEffectEmitter(tagQN_PARTICLESET* set, const EffectEmitterSettings& s, float size,
                                   bool* applied) {
    *applied = false;
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    tagQN_EMITTER* e = set && graphics ? set->CreateEmitter(s.count, 0) : nullptr;
    if (!e) return nullptr;
    if (s.stateBlock) {
        // The emitter's present block is released before its pointer is overwritten; the texture
        // below is replaced in the same way.
        graphics->DeleteStateBlock(e->stateBlock);
        e->stateBlock = graphics->CreateStateBlock(s.stateBlock, 1);
    }
    graphics->DeleteTexture(e->texture);
    e->texture = graphics->CreateTexture(s.texture, 0, 1, 0, 0, 0, 0, 1, 1);
    if (e->texture) e->texture->Prefetch();
    e->extent = s.extent;
    e->direction = s.direction.Normalized();
    e->speed = s.speed;
    e->speedSpread = s.speedSpread;
    e->acceleration = s.acceleration;
    e->sheetWidth = s.sheetWidth;
    e->sheetHeight = s.sheetHeight;
    e->cellWidth = s.cellWidth;
    e->cellHeight = s.cellHeight;
    e->frames = s.frames;
    e->columns = s.columns;
    e->rows = s.rows;
    e->texelU = 1.0f / float(s.sheetWidth);
    e->texelV = 1.0f / float(s.sheetHeight);
    e->settingE = s.settingE;
    // A product of 0 or less keeps the emitter's own particle size; factor 0.5 and size 8 give 4.
    if (s.sizeFactor * size > 0.0f) e->particleSize = s.sizeFactor * size;
    e->particleLife = s.life;
    e->settingA = s.settingA;
    e->settingB = s.settingB;
    e->startColour = s.startColour;
    e->endColour = s.endColour;
    e->settingC = s.settingC;
    e->settingD = s.settingD;
    // Clears the burst flag, adds world space and keeps the other flags.
    e->flags = (e->flags & ~kQnEmitterBurst) | kQnEmitterWorldSpace;
    *applied = set->ApplyEmitter(e) != 0;
    return e;
}
