#pragma once

#include <functional>
#include <optional>

#include "qn/math/QnMath.h"

// The terrain's height and normal at (x, y) (the height in is the start): true where a terrain block is
// resident. Tests may put a flat ground of their own in the terrain's place.
bool GetGroundTerrainHeight(float& height, tagQN_3DVECTOR& normal, float x, float y);

using GroundHeightSource = std::function<std::optional<float>(float x, float y)>;
// A test's ground in place of the terrain (its normal is upright); null gives the terrain back.
void SetGroundHeightSource(GroundHeightSource source);
using GroundNormalSource = std::function<tagQN_3DVECTOR(float x, float y)>;
// The normal of a test's ground where it answers a height; null makes it upright again.
void SetGroundNormalSource(GroundNormalSource source);
