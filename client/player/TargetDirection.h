#pragma once

#include <cstdint>

class PlayerObject;

// Where the server position lies from the body: 1 ahead, 2 behind, 4 toward its +x side, 8 toward its -x
// side (one value; a side wins over ahead and behind only beyond 60 degrees off the forward axis).
std::int32_t ClassifyTargetDirection(const PlayerObject& player);
