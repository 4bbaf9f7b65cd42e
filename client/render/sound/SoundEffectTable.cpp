#include "client/render/sound/SoundEffectTable.h"

#include "client/app/GameState.h"

bool SoundEffectTable::PlaySE(std::uint32_t category, std::uint32_t entry, std::uint32_t variant,
                              std::uint32_t subIndex, std::uint32_t, std::int32_t, std::int32_t) {
    if (gate < kSilentGate || !IsValidAddress(category, entry, variant, subIndex)) return false;
    // The sound list is loaded with the engine's audio; until then no address holds a sound.
    return false;
}

SoundEffectTable& GetSoundEffectTable() { return *GetGameState()->soundEffects; }
