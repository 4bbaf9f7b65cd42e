#pragma once

#include <cstdint>

// The own player's body parameters by number (0 to 3): acceleration, speeds and factors of its body. In
// human form they are fixed values; aboard a machine they come from the machine's table, which this first
// version does not read yet (0.0). Every getter answers 0.0 for a number of 4 or more and while there is
// no object data manager.
float GetBodyParam(std::int32_t n);
float GetBodyParamLimited(std::int32_t n);
// Position units per second.
float GetBodySpeedParam(std::int32_t n);
float GetBodyCruiseSpeed(std::int32_t n);
