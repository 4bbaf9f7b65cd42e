#pragma once

#include <cstdint>
#include <string>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/PictureTcbs.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/sheetwindows/CharacterPicture.h"

// The character sheet (window 254): the own player's name, faction, rank, team, carried money, the three
// stats with the bonuses of the worn clothes, two counters, the load over its limit, and a turnable
// picture of the character. Its button (201) opens the dress-up window (255). Every text shows "-----"
// until it is filled.
class CharacterWindow : public GameWindow,
                        public CharacterSheetWindow,
                        public PictureWindow,
                        public PreviewDragSource {
  public:
    static constexpr std::int32_t kId = window_id::kCharacter;
    static constexpr std::int32_t kModelSlot = 0;
    enum Control : std::uint32_t {
        kPicture = 200,
        kDressUpButton,
        kNameText,
        kFactionText,
        kRankText,
        kTeamText,
        kMoneyText,
        kStrengthText,
        kSpiritText,
        kLuckText,
        kFirstCounterText,
        kSecondCounterText,
        kLoadText,
    };

    CharacterWindow() : GameWindow(kId), picture_(kId, kModelSlot) {}

    void OnAttached() override;
    // Shown: the character's model built and every field filled; hidden: the model released. The button
    // opens the dress-up window; a drag on the picture turns it.
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // The full refresh: money, stats, rank, counters, load, then the picture in the next frame.
    void Refresh() override;
    void ReloadThumbnails() override { RenderPicture(0); }

    void RefreshMoney() override;
    void RefreshValues() override;
    // Stats, rank and counters.
    void RefreshAll();
    void RefreshStats();
    void RefreshRank();
    void RefreshCounters();
    void SetNameAndFaction();
    void SetTeamName(const std::u16string& name);
    // The stat's name ("Strength", "Spirit", "Luck"), null for another index.
    static const char16_t* GetStatName(std::int32_t stat);
    // "12", "12 (+3) " or "12 (-2) ".
    static std::u16string FormatStat(std::int32_t value, std::int32_t bonus);

    void RenderPicture(std::int32_t flag) override;
    void EndPreviewDrag() override { picture_.EndTurning(); }
    const CharacterPicture& Picture() const { return picture_; }

  private:
    void SetText(std::uint32_t id, std::u16string_view text);

    CharacterPicture picture_;
};
