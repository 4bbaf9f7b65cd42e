#pragma once

#include <cstdint>

#include "client/ui/widgets/UiKeyTrack.h"

// The slides every logon panel makes, on the audio clock: in from the right or the left over 150 ms, out
// to the left or the right over 300 ms of which the first half holds still. Each set-up disables UI input.
enum class PanelSlide { InForward, InBack, OutForward, OutBack };

void SetUpPanelSlide(CUiKeyTrack& track, PanelSlide slide);

// The audio clock in milliseconds, which the slides run on.
std::uint32_t LogonClockMs();
// The screen size, and the place of an open 800 x 600 panel.
std::int16_t LogonScreenWidth();
std::int16_t LogonScreenHeight();
std::int16_t PanelOpenX();
std::int16_t PanelOpenY();
// Beyond the left edge, where a panel slides out to and in from.
inline constexpr std::int16_t kPanelOffLeft = -800;
