#pragma once

#include <array>
#include <string_view>

#include "qn/math/QnMath.h"

class CUiControl;

// The number typed into a box of the developer windows: an empty text is 0, a text that is no number
// (or has more than spaces after it) is not a number, so that a move checking for finite values makes
// none.
float ReadNumberText(std::u16string_view text);
// Three boxes read as numbers; null boxes read 0.
tagQN_3DVECTOR ReadNumberBoxes(const std::array<CUiControl*, 3>& boxes);
// Three boxes read as kilometres and turned into metres.
tagQN_3DVECTOR ReadKilometreBoxes(const std::array<CUiControl*, 3>& boxes);
bool IsFinite(const tagQN_3DVECTOR& value);
// The value written with "%5.3f" into the box, when there is one.
void WriteNumber(CUiControl* box, float value);
// A position (km) into three boxes.
void WriteKilometres(const std::array<CUiControl*, 3>& boxes, const tagQN_3DVECTOR& km);
