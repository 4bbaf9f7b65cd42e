#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

struct tagQN_EMITTER;
class tagQN_PARTICLESET;

// The engine emitters of the particle effects: a set of the effect's own with its state block, and each
// instance's emitters set up from a row of settings.

// One emitter's settings in the engine emitter's order; a zero setting that the engine would default is
// left at the engine's default.
struct EffectEmitterSettings {
    uint32_t count;
    const char16_t* stateBlock;  // none: the set's
    const char16_t* texture;
    tagQN_3DVECTOR extent;
    tagQN_3DVECTOR direction;  // normalised by the set
    float speed;
    float speedSpread;
    tagQN_3DVECTOR acceleration;
    uint32_t sheetWidth, sheetHeight, cellWidth, cellHeight, frames, columns, rows;
    float settingA;
    uint32_t settingB;
    float settingC, settingD, settingE;
    float sizeFactor;  // the particle size is this times the instance's size, when that is above 0
    float life;        // seconds
    tagQN_4DVECTOR startColour;
    tagQN_4DVECTOR endColour;
};

// The set of the name, with the state block of the file attached when it can be made; null without
// graphics.
tagQN_PARTICLESET* CreateEffectParticleSet(const char16_t* name, uint32_t flags, uint32_t count,
                                           const char16_t* stateBlock);

// An emitter of the settings for an instance of the size, or null when the set gives none. applied
// answers whether the engine took the settings.
tagQN_EMITTER* CreateEffectEmitter(tagQN_PARTICLESET* set, const EffectEmitterSettings& settings, float size,
                                   bool* applied);
