#pragma once

#include <cstdint>

// The orders of the logon panels' one-shot draw TCBs in the 2D render task: sheet, animations, buttons.
namespace login_draw_order {
inline constexpr std::uint32_t kSprite = 0x20000320;
inline constexpr std::uint32_t kAseq = 0x20000330;
inline constexpr std::uint32_t kButton = 0x20000340;
}  // namespace login_draw_order
