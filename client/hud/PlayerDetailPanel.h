#pragma once

#include <cstdint>
#include <string>

#include "qn/math/QnMath.h"

class DetailPanelSkin;

// A player's nameplate: a pointer touching the anchor, the faction's frame icon and a name bar, expanded
// (name, rank icon, vehicle and team names) or collapsed (the name fitted into 144 pixels). The panel
// hangs on the side of its anchor that faces the screen's middle.
class PlayerDetailPanel {
  public:
    static constexpr uint16_t kExtendsRight = 0x01;
    static constexpr uint16_t kHangsBelow = 0x10;

    explicit PlayerDetailPanel(const DetailPanelSkin* skin) : skin(skin) {}

    // Measures the names (font 0) and makes the panel visible.
    void SetContent(int32_t icon, int32_t rank, const char16_t* name, const char16_t* vehicleName,
                    const char16_t* teamName);
    void SetColours(uint32_t frame, uint32_t nameColour) {
        frameColour = frame;
        this->nameColour = nameColour;
    }
    void SetTeamName(const char16_t* text) { teamName = text ? text : u""; }
    void SetVehicleName(const char16_t* text) { vehicleName = text ? text : u""; }
    // Places pointer and frame for the anchor; an anchor off the screen hides the panel and keeps the
    // places. Never shows it.
    void SetAnchor(int16_t x, int16_t y);
    // Within about 28 pixels of the anchor (squared distance at most 800).
    bool IsNearAnchor(int16_t x, int16_t y) const;
    // 0 without a skin or while hidden.
    int32_t Draw() const;

    // The bar's width: wide when expanded, narrow when collapsed.
    int16_t BarWidth() const { return expanded ? wideWidth : narrowWidth; }

    const DetailPanelSkin* skin;
    std::u16string name;
    std::u16string shortName;
    std::u16string teamName;
    std::u16string vehicleName;
    int32_t rank = -1;
    int32_t icon = -1;
    int16_t wideWidth = 0;
    int16_t narrowWidth = 0;
    uint16_t sideFlags = kExtendsRight | kHangsBelow;
    tagQN_FX2DVECTOR anchor;
    tagQN_FX2DVECTOR pointerPosition;
    tagQN_FX2DVECTOR framePosition;
    int32_t orientation = 0;
    int32_t visible = 0;
    int32_t expanded = 0;
    uint32_t frameColour = 0xffffffff;
    uint32_t nameColour = 0xffffffff;
};

// Fills the panel for the player (the own player from the session, another from the player cache): its
// faction icon, rank, names and colours; an unknown team's name is asked of the server once.
void FillPlayerDetailPanel(PlayerDetailPanel& panel, int32_t playerId);
