#pragma once

#include <functional>
#include <optional>

#include "qn/math/QnMath.h"

// The height at which a sphere of the radius around the point rests on the ground: the ground's height
// under the point plus the radius. False where there is no ground. The world installs the source of
// ground heights (the terrain's height at x, y); until it does, there is no ground anywhere.
bool QueryGroundHeight(const tagQN_3DVECTOR& point, float radius, float& height);

// The height raised by 0.1, then the ground's height under (x, y) when there is ground there.
void FindGroundHeightRaised(float& height, float x, float y);

using GroundHeightSource = std::function<std::optional<float>(float x, float y)>;
// Null removes the source.
void SetGroundHeightSource(GroundHeightSource source);
