#pragma once

#include <cstdint>

// The engine's keyboard codes the logon panels read.
namespace logon_key {
inline constexpr std::uint8_t kReturn = 0x1C;
inline constexpr std::uint8_t kPadEnter = 0x9C;
inline constexpr std::uint8_t kLeftAlt = 0x38;
inline constexpr std::uint8_t kRightAlt = 0xB8;
}  // namespace logon_key

// Return or the keypad's Enter held now.
bool IsEnterHeld();
// Return or the keypad's Enter pressed in this frame while neither Alt key is held (Alt+Enter is the
// window's full-screen switch).
bool IsEnterPressedWithoutAlt();
