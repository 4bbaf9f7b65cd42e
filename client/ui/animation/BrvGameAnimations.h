#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "client/ui/animation/BrvPatternSet.h"
#include "client/ui/animation/BrvSoundList.h"

class GameState;

// The game state's pattern set and animation sound list, which the library publishes; they live as long
// as the game state, so the shell destroys the library first.
struct CBrvGameAnimations {
    CBrvPatternSet patterns;
    CBrvSoundList sounds;
};
CBrvGameAnimations& GetBrvAnimations(GameState& state);

// One sequence file under "ANIM" and the id the library keeps it under.
struct CBrvSetRow {
    uint32_t id;
    std::u16string file;
};
// Each row's set read through the base folder "ANIM" and registered under its id, in row order (a file
// that cannot be read leaves its set empty).
void BrvLoadSets(std::span<const CBrvSetRow> rows);
