#pragma once

#include <cstdint>

// The game scene's object: ready once the game server has accepted the player. The game scene's TCB owns
// it; the game state points at the running one.
struct GameSceneObject {
    std::int32_t ready = 0;
};
