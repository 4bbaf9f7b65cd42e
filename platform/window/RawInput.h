#pragma once

#include <cstdint>

namespace platform {

// What an input device did, as the engine's input object takes it each frame. Keys are named by their
// keyboard codes (the numbering of the client's key tables: Escape 0x01, Return 0x1C, keypad Enter 0x9C,
// Delete 0xD3 ...), mouse buttons by index (0 left, 1 right, 2 middle), pad buttons by their masks
// (0x10000 left, 0x20000 right, 0x40000 up, 0x80000 down; buttons 1 to 16 as bits 0 to 15).
struct RawInputEvent {
    enum class Kind : uint8_t { Key, MouseButton, MouseMotion, MouseWheel, PadButton, PadAxis };

    Kind kind = Kind::Key;
    bool down = false;
    // The key code, button index, pad mask or axis index.
    uint32_t code = 0;
    // Motion counts (x, y), the wheel's steps (y) or an axis value (x, -32768 to 32767).
    int32_t x = 0;
    int32_t y = 0;
};

}  // namespace platform
