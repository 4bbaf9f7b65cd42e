#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

// What a space map view is shifted by so that the area's map is centred: the negated offset of the area's
// map; areas without one stay where they are.
tagQN_3DVECTOR SpaceAreaCentreOffset(std::int32_t areaId);
