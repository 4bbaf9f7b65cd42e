#pragma once

#include <cstdint>

// The keyboard code (the numbering of the client's key tables) of an SDL key: by its scancode, the key's
// place on the keyboard, except for the three keys that a Japanese layout names differently at the places
// of "=", "[" and "'" ("^", "@" and ":"), which follow the layout's key code. 0 when the key has no code.
namespace platform {

uint32_t KeyboardCodeFor(int scancode, int keycode);

}  // namespace platform
