#pragma once

#include "qn/math/QnMath.h"
#include "qn/string/QnString.h"

// The own place on the ground as longitude and latitude texts, counted from the world origin (kilometres)
// at 120 km to a degree. Each answers 1 with the text in a ground area, else 0 and the text untouched.
// "E %0.4f" or "W %0.4f" (above 180 degrees east the rest of the circle west).
int FormatLongitude(const tagQN_3DVECTOR& local, tagQN_STRING& text);
// "N %0.4f" or "S %0.4f"; the degrees are counted from the north pole, south of the equator as south.
int FormatLatitude(const tagQN_3DVECTOR& local, tagQN_STRING& text);
