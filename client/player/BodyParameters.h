#pragma once

#include <cstdint>

// The own player's body parameters by number N (0 to 3; the control states choose N by the kind of
// motion): fixed values in human form, else the installed machine's table of the object data manager,
// reduced while the pilot lacks the machine's skills (ability flag) or the machine is overloaded (load
// flag). Every getter answers 0.0 for N >= 4 or without an object data manager.
float GetBodyParamLimited(int32_t n);
float GetBodySpeedParam(int32_t n);
float GetBodyTurnRate(int32_t n);
// The speed x held to the machine's loaded top speed; in human form the human value of N whatever x is.
float LimitBodySpeed(int32_t n, float x);
// Row N value 3 (a factor), and row N value 2 converted (a cruise speed in position units per second).
float GetBodyParam(int32_t n);
float GetBodyCruiseSpeed(int32_t n);

// 1.0 up to a full load, falling to 0.0 at half again over it; 1.0 while the load flag is clear.
float GetLoadSpeedFactor();
// The carried weight as a percentage of the machine's load capacity; 0.0 in human form or without a
// player.
float GetLoadRatio();
float ConvertKmhToMps(float kmh);
