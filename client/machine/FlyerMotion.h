#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

// What the own flying machine's states share: the motion to request on the way to a wanted motion, a
// vector clamp, and the body-parameter products that give its acceleration, top speed and lowest boost
// speed.

// The motion to request in slot 0 now on the way to wanted, with current playing; a wanted motion outside
// the rule's table keeps current.
std::uint32_t SelectTransitionMotion(std::uint32_t wanted, std::uint32_t current);
// Without input the cruise and the low flight coast into the idle flight motions: 0, 3 and 34 stay, 2
// becomes 3, 33 becomes 34, anything else 0.
std::uint32_t SelectCoastMotion(std::uint32_t current);
// Each component held to -limit..limit; 1 when any was changed, else 0.
int ClampVectorComponents(tagQN_3DVECTOR& vector, float limit);
// GetBodyParamLimited(n) x GetBodyParam(n): the acceleration of row n.
double GetScaledBodyParamLimited(std::int32_t n);
// GetBodySpeedParam(n) x GetBodyParam(n): the top speed of row n.
double GetScaledBodySpeedParam(std::int32_t n);
// GetBodyParam(n) x GetBodyCruiseSpeed(n): the lowest speed while Accel is held.
double GetFlyerBoostMinSpeed(std::int32_t n);
