#pragma once

#include <cstdint>
#include <vector>

#include "client/ui/UiFaceFile.h"

// The faces that show the logon's controls for what they are, each in a flat colour the tests know.
namespace testsupport {

// The account and password boxes: a nine-part frame one pixel wide round each, cut from
// "SPRITE/editframe.dds" (flat in the frame's colour), its inside left open so the text shows on the
// panel's white. Light enough that it is never taken for the ink of a text.
inline constexpr uint32_t kSampleEditFrameFace = 5012;
inline constexpr uint32_t kSampleEditFrameColour = 0xFF90A0C0;
inline constexpr char16_t kSampleEditFrameTexture[] = u"editframe.dds";
inline constexpr int16_t kSampleEditFrameWidth = 1;
// The frame's pieces for each state a box takes (enabled, focused, disabled, pressed).
std::vector<CUiFaceEntry> EditFrameFace();

}  // namespace testsupport
