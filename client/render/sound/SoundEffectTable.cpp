/*
 * Turns the sound list into a table of engine sounds, then plays, places and stops them by
 * address. Load files each checked row's sound under its category and entry, beside a key made
 * from variant and sub-index. Playing, placing and stopping all go through Find and do nothing
 * when it yields null. The play id is handed on to the engine, so a later placement or stop has to
 * repeat both the address and the id.
 */
#include "client/render/sound/SoundEffectTable.h"

#include "client/core/GameState.h"
#include "client/render/DataText.h"
#include "client/render/ViewState.h"
#include "platform/text/Cp932.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/file/QnResourceFile.h"

namespace {

constexpr size_t kMaxLineBytes = 258;
constexpr uint32_t kCreationFlags = 0x40080;
constexpr uint32_t kDistantCategory = 2;
constexpr uint32_t kFixedRangeCategory = 3;

constexpr std::string_view kBlanks = " \t\r\n";

std::optional<SoundEffectRow> ParseRow(std::string_view line) {
    SoundEffectRow row;
    std::string_view words[6];
    for (std::string_view& word : words) word = NextWord(line, kBlanks);
    if (!ParseWhole(words[0], row.category) || !ParseWhole(words[1], row.entry) ||
        !ParseWhole(words[2], row.variant) || !ParseWhole(words[3], row.subIndex) || words[4].empty() ||
        !ParseWhole(words[5], row.voices))
        return std::nullopt;
    // Load indexes the table with these values unchecked, so the ranges must hold here. They also
    // keep variant x 16 + sub-index between 0 and 47, one number per pair.
    if (row.category < 1 || row.category > 13 || row.entry >= SoundEffectTable::kEntries ||
        row.variant >= SoundEffectTable::kVariants || row.subIndex >= SoundEffectTable::kSubIndices)
        return std::nullopt;
    row.file = platform::Cp932ToUtf16(words[4]);
    return row;
}

}  // namespace

std::vector<SoundEffectRow> ReadSoundEffectList(std::string_view text) {
    std::vector<SoundEffectRow> rows;
    for (const std::string_view line : DataLines(text, kMaxLineBytes)) {
        // Read as signed, a first byte of 0x80 or more is negative and fails the lower bound, as
        // does the zero put in for an empty line.
        const auto first = line.empty() ? '\0' : static_cast<signed char>(line.front());
        if (first < 0x31 || first > 0x3F) continue;
        if (std::optional<SoundEffectRow> row = ParseRow(line)) rows.push_back(std::move(*row));
    }
    return rows;
}

SoundEffectTable::SoundEffectTable() : entries_(kCategories) {}

int SoundEffectTable::Load(const char16_t* path) {
    if (!path || !*path) return 0;
    const std::optional<std::vector<uint8_t>> bytes = QnReadFile(path);
    if (!bytes) return 0;
    CQnAudio* audio = QN::g_pGlobal->pAudio;
    for (const SoundEffectRow& row :
         ReadSoundEffectList(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
        Entry& entry = entries_[row.category][row.entry];
        // A sound that could not be made is still appended as null: Find pairs sounds and keys by
        // index, so both arrays must grow together.
        entry.sounds.Append(
            audio ? audio->CreateSound(row.file.c_str(), row.voices, 0, kCreationFlags, QN_GUID_NULL, 0)
                  : nullptr);
        entry.keys.Append(static_cast<int32_t>(row.variant * kSubIndices + row.subIndex));
    }
    return 1;
}

// For variant 0 and sub-index 0 no key is compared: an entry whose only row has variant 1 and
// sub-index 2 (key 18) answers to it too.
tagQN_SOUND* SoundEffectTable::Find(std::uint32_t category, std::uint32_t entry, std::uint32_t variant,
                                    std::uint32_t subIndex) {
    if (!IsValidAddress(category, entry, variant, subIndex)) return nullptr;
    Entry& e = entries_[category][entry];
    const std::span<tagQN_SOUND*> sounds = e.sounds.Elements();
    if (variant == 0 && subIndex == 0) return sounds.empty() ? nullptr : sounds.front();
    const int32_t key = static_cast<int32_t>(variant * kSubIndices + subIndex);
    for (size_t i = 0; i < sounds.size(); ++i) {
        // A null sound is passed over, so a later row with the same key can still serve.
        if (e.keys.Elements()[i] == key && sounds[i]) return sounds[i];
    }
    return nullptr;
}

bool SoundEffectTable::PlaySE(std::uint32_t category, std::uint32_t entry, std::uint32_t variant,
                              std::uint32_t subIndex, std::uintptr_t playId, std::int32_t firstValue,
                              std::int32_t secondValue) {
    if (gate < kSilentGate) return false;
    tagQN_SOUND* sound = Find(category, entry, variant, subIndex);
    if (!sound) return false;
    // The table's own ids start at 1. The caller gets only a bool back, so a sound to be placed or
    // stopped later needs an id of the caller's.
    const std::uintptr_t id = playId ? playId : ++nextPlayId_;
    return sound->Play(id, firstValue, secondValue, 2) != 0;
}

void SoundEffectTable::Set3DParam(std::uint32_t category, std::uint32_t entry, std::uint32_t variant,
                                  std::uint32_t subIndex, std::uintptr_t playId,
                                  const tagQN_3DVECTOR& position, const tagQN_3DVECTOR& velocity,
                                  const tagQN_3DVECTOR& coneOrientation, uint32_t insideConeAngle,
                                  uint32_t outsideConeAngle, int32_t outsideVolume, float minDistance,
                                  float maxDistance, uint32_t reserved, uint32_t mode, uint32_t last) {
    tagQN_SOUND* sound = Find(category, entry, variant, subIndex);
    if (!sound) return;
    // Category 3 ignores the caller's distances; for category 2, 300 and 5000 become 3 and 50.
    if (category == kFixedRangeCategory) {
        minDistance = 50.0f;
        maxDistance = 500.0f;
    } else if (category == kDistantCategory) {
        minDistance *= 0.01f;
        maxDistance *= 0.01f;
    }
    sound->Set3DParam(playId, {-position.x, position.y, position.z}, velocity, coneOrientation,
                      insideConeAngle, outsideConeAngle, outsideVolume, minDistance, maxDistance, reserved,
                      mode, last);
}

void SoundEffectTable::StopSE(std::uint32_t category, std::uint32_t entry, std::uint32_t variant,
                              std::uint32_t subIndex, std::uintptr_t playId) {
    if (tagQN_SOUND* sound = Find(category, entry, variant, subIndex)) sound->Stop(playId);
}

// The pointer is dereferenced unchecked, so the view state must hold a table before the first
// call.
SoundEffectTable& GetSoundEffectTable() { return *GetViewState().soundEffects; }
