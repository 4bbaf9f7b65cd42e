#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/model/CompressibleArray.h"
#include "qn/math/QnMath.h"

struct tagQN_SOUND;

// One row of "./SE/KQSElist.bin".
struct SoundEffectRow {
    uint32_t category = 0;
    uint32_t entry = 0;
    uint32_t variant = 0;
    uint32_t subIndex = 0;
    std::u16string file;
    int32_t voices = 0;
    bool operator==(const SoundEffectRow&) const = default;
};

// The sound list (text in code page 932, lines of at most 258 bytes, the last line end cut off): a line
// whose first byte is "1" to "?" is a row "category<TAB>entry<TAB>variant<TAB>sub-index<TAB>file<TAB>n"
// (n goes to the engine's sound creation); every other line is skipped. Rows outside the table (category
// 1 to 13, entry 0 to 99, variant 0 to 2, sub-index 0 to 15) and rows that do not parse are rejected.
std::vector<SoundEffectRow> ReadSoundEffectList(std::string_view text);

// The client's sound effects by address: category, entry, variant and sub-index. Every row of the list
// holds a sound (null when the engine could not make it) under the key variant x 16 + sub-index; variant
// 0 with sub-index 0 asks for an entry's first sound whatever its key.
class SoundEffectTable {
  public:
    static constexpr std::uint32_t kCategories = 14;
    static constexpr std::uint32_t kEntries = 100;
    static constexpr std::uint32_t kVariants = 3;
    static constexpr std::uint32_t kSubIndices = 16;
    static constexpr float kSilentGate = -6000.0f;

    SoundEffectTable();
    virtual ~SoundEffectTable() = default;

    // 1 when the list was read; 0 for no path or a file that does not open.
    int Load(const char16_t* path);

    // Plays one sound; false when the address is out of range, the gate is closed or no sound is there. A
    // play id of 0 takes the next of the table's own.
    virtual bool PlaySE(std::uint32_t category, std::uint32_t entry, std::uint32_t variant = 0,
                        std::uint32_t subIndex = 0, std::uintptr_t playId = 0, std::int32_t firstValue = 0,
                        std::int32_t secondValue = 0);
    // The 3D placement of the sound's play id: category 3 hears from 50 to 500, category 2 at a hundredth
    // of the distances given; x is mirrored for the listener's frame.
    void Set3DParam(std::uint32_t category, std::uint32_t entry, std::uint32_t variant,
                    std::uint32_t subIndex, std::uintptr_t playId, const tagQN_3DVECTOR& position,
                    const tagQN_3DVECTOR& velocity, const tagQN_3DVECTOR& coneOrientation,
                    uint32_t insideConeAngle, uint32_t outsideConeAngle, int32_t outsideVolume,
                    float minDistance, float maxDistance, uint32_t reserved, uint32_t mode, uint32_t last);
    void StopSE(std::uint32_t category, std::uint32_t entry, std::uint32_t variant, std::uint32_t subIndex,
                std::uintptr_t playId);

    static bool IsValidAddress(std::uint32_t category, std::uint32_t entry, std::uint32_t variant,
                               std::uint32_t subIndex) {
        return category < kCategories && entry < kEntries && variant < kVariants && subIndex < kSubIndices;
    }

    float gate = 0.0f;

  private:
    struct Entry {
        CompressibleArray<tagQN_SOUND*> sounds;
        CompressibleArray<int32_t> keys;
    };
    tagQN_SOUND* Find(std::uint32_t category, std::uint32_t entry, std::uint32_t variant,
                      std::uint32_t subIndex);

    std::vector<std::array<Entry, kEntries>> entries_;
    std::uintptr_t nextPlayId_ = 0;
};

// The game state's table.
SoundEffectTable& GetSoundEffectTable();
