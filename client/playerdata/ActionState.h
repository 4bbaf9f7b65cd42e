#pragma once

#include <cstdint>

// A player's weapon index, action and detail. Packed into 16 bits (weapon
// index in bits 12 to 15, action in 8 to 11, detail in 0 to 7) it travels in
// requests and in other players' coordinate records.
struct ActionState {
    std::uint8_t weaponIndex = 0;
    std::int32_t action = 0;
    std::uint8_t detail = 0;

    ActionState() = default;
    explicit ActionState(std::uint16_t packed) { Unpack(packed); }

    void Unpack(std::uint16_t packed) {
        weaponIndex = static_cast<std::uint8_t>(packed >> 12);
        action = (packed >> 8) & 0xF;
        detail = static_cast<std::uint8_t>(packed & 0xFF);
    }

    // The parts are not masked: an action of 16 or more runs into the weapon
    // bits, as the server expects of the packed form.
    std::uint16_t Pack() const {
        const std::uint32_t packed = (std::uint32_t{weaponIndex} << 12) |
                                     (static_cast<std::uint32_t>(action) << 8) | std::uint32_t{detail};
        return static_cast<std::uint16_t>(packed);
    }

    void Reset() { *this = ActionState(); }
};
