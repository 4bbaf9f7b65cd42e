#pragma once

#include <cstdint>

// The client's sound effects by address: category, entry, variant and sub-index. Sounds are loaded from
// the sound list at start-up; an address without a loaded sound plays nothing.
class SoundEffectTable {
  public:
    static constexpr std::uint32_t kCategories = 14;
    static constexpr std::uint32_t kEntries = 100;
    static constexpr std::uint32_t kVariants = 3;
    static constexpr std::uint32_t kSubIndices = 16;
    static constexpr float kSilentGate = -6000.0f;

    virtual ~SoundEffectTable() = default;

    // Plays one sound; false when the address is out of range, the gate is closed or no sound is loaded
    // there.
    virtual bool PlaySE(std::uint32_t category, std::uint32_t entry, std::uint32_t variant = 0,
                        std::uint32_t subIndex = 0, std::uint32_t playId = 0, std::int32_t firstValue = 0,
                        std::int32_t secondValue = 0);

    static bool IsValidAddress(std::uint32_t category, std::uint32_t entry, std::uint32_t variant,
                               std::uint32_t subIndex) {
        return category < kCategories && entry < kEntries && variant < kVariants && subIndex < kSubIndices;
    }

    float gate = 0.0f;
};

// The game state's table.
SoundEffectTable& GetSoundEffectTable();
