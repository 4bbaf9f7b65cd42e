#pragma once

#include "qn/math/QnMath.h"

// The world origin moved: every loaded town part's transform moves by the shift.
void ShiftTownParts(const tagQN_3DVECTOR& shift);
