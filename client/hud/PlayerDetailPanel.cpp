/*
 * Lays out and draws a player's nameplate. SetContent stores the texts and measures both bar
 * widths, SetAnchor turns an anchor point into pointer and frame places, and Draw only reads what
 * those two left behind. The frame's place depends on the current bar width when the panel extends
 * to the left, so after new content or a switch of the expanded flag SetAnchor has to run again.
 * SetContent shows the panel and an anchor off the screen hides it, so the order of the two calls
 * decides whether it is seen.
 */
#include "client/hud/PlayerDetailPanel.h"

#include <algorithm>
#include <cstdint>

#include "client/hud/DetailPanelSkin.h"
#include "client/ui/UiText.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"

namespace {

constexpr int32_t kNameFont = 0;
constexpr int32_t kSmallFont = 5;
constexpr int32_t kShortNameWidth = 144;
constexpr int32_t kMiddleLeft = 320;
constexpr int32_t kMiddleRight = 256;
constexpr int32_t kEdgeBand = 96;
constexpr int32_t kNearSquared = 800;

// The font set's extra font switched for a scope.
class FontScope {
  public:
    // The old font is read before the new one is set, so the destructor can put it back on every
    // way out of the scope.
    FontScope(tagQN_FONTSET& fonts, int32_t font) : fonts_(fonts), saved_(fonts.GetExtraFont()) {
        fonts.SetExtraFont(font);
    }
    ~FontScope() { fonts_.SetExtraFont(saved_); }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

  private:
    tagQN_FONTSET& fonts_;
    int32_t saved_;
};

int16_t MeasuredWidth(tagQN_FONTSET* fonts, const std::u16string& text) {
    tagQN_FX2DVECTOR size;
    // A missing font set or a failed measurement counts as width 0, which leaves the bar at its
    // margin alone.
    if (!fonts || !fonts->GetStringRectSize(text.c_str(), size)) return 0;
    return size.x;
}

// A bar width that stays a 16-bit value however long the name the server sent.
int16_t BarWidthFor(int16_t textWidth, int32_t margin) {
    // The sum is made in 32 bits and then capped: 32700 + 120 gives 32767, where a plain 16-bit
    // result would turn negative.
    return static_cast<int16_t>(std::min<int32_t>(textWidth + margin, INT16_MAX));
}

tagQN_FX2DVECTOR At(tagQN_FX2DVECTOR origin, int32_t dx, int32_t dy) {
    return {static_cast<int16_t>(origin.x + dx), static_cast<int16_t>(origin.y + dy)};
}

}  // namespace

void PlayerDetailPanel::SetContent(int32_t newIcon, int32_t newRank, const char16_t* newName,
                                   const char16_t* newVehicleName, const char16_t* newTeamName) {
    icon = newIcon;
    rank = newRank;
    name = newName ? newName : u"";
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (fonts) {
        FontScope font(*fonts, kNameFont);
        // The margins match the text places in Draw. The full name starts at 112 and the end piece
        // at w - 8, so a name 100 wide gives a bar of 220 and ends at 212, just where the end
        // piece begins. The short name starts at 80, hence its 88.
        wideWidth = BarWidthFor(MeasuredWidth(fonts, name), 120);
        if (!UiEllipsizeText(name, shortName, kShortNameWidth)) shortName = name;
        narrowWidth = BarWidthFor(MeasuredWidth(fonts, shortName), 88);
    } else {
        shortName = name;
        wideWidth = 120;
        narrowWidth = 88;
    }
    SetVehicleName(newVehicleName);
    SetTeamName(newTeamName);
    visible = 1;
}

void PlayerDetailPanel::SetAnchor(int16_t x, int16_t y) {
    anchor = {x, y};
    const int32_t width = static_cast<int32_t>(QN::g_pGlobal->screenWidth);
    const int32_t height = static_cast<int32_t>(QN::g_pGlobal->screenHeight);
    // The new anchor is already stored here, so IsNearAnchor follows it even while the panel is
    // hidden. Side flags and places keep their last values.
    if (x < 0 || x > width || y < 0 || y > height) {
        visible = 0;
        return;
    }
    auto setSide = [&](uint16_t bit, bool on) { sideFlags = on ? (sideFlags | bit) : (sideFlags & ~bit); };
    // A side is chosen again only near an edge; in between the old one stays, so the panel does
    // not flip back and forth around the middle. On a screen 1024 wide, x below 320 extends right,
    // x above 768 extends left, and 320 to 768 changes nothing.
    if (x < kMiddleLeft || x > width - kMiddleRight) setSide(kExtendsRight, x <= width / 2);
    if (y < kEdgeBand || y > height - kEdgeBand) setSide(kHangsBelow, y <= height / 2);
    const int32_t w = BarWidth();
    const bool right = sideFlags & kExtendsRight;
    const bool below = sideFlags & kHangsBelow;
    const int32_t pointerX = right ? x : x - 48;
    // With x 500 and a bar of 200, extending right puts the pointer at 500 and the frame at 479.
    // Extending left puts them at 452 and 257, so the bar's end overlaps the pointer by 5 pixels.
    const int32_t frameX = right ? x - 21 : x - 48 - w + 5;
    pointerPosition = {static_cast<int16_t>(pointerX), static_cast<int16_t>(below ? y : y - 48)};
    framePosition = {static_cast<int16_t>(frameX), static_cast<int16_t>(below ? y + 33 : y - 82)};
    orientation = right ? (below ? 2 : 0) : (below ? 3 : 1);
}

bool PlayerDetailPanel::IsNearAnchor(int16_t x, int16_t y) const {
    const int32_t dx = int32_t(anchor.x) - x;
    const int32_t dy = int32_t(anchor.y) - y;
    return dx * dx + dy * dy <= kNearSquared;
}

int32_t PlayerDetailPanel::Draw() const {
    if (!skin || !visible) return 0;
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    // From here on the answer is 1 even when the sprites or the texts can't be drawn; 0 is kept
    // for a hidden or skinless panel.
    if (!sprites) return 1;
    tagQN_STATEBLOCK* spriteBlock = skin->spriteBlock;
    const tagQN_FX2DVECTOR f = framePosition;
    const int32_t w = BarWidth();
    sprites->Draw2DSprite(pointerPosition, At(pointerPosition, 47, 47), skin->pointer, frameColour,
                          static_cast<uint32_t>(orientation), spriteBlock);
    const int32_t frameIcon =
        icon >= 0 && icon < DetailPanelSkin::kFrameIcons ? skin->frameIcons[size_t(icon)] : -1;
    sprites->Draw2DSprite(f, At(f, 79, 47), frameIcon, frameColour, 0, spriteBlock);
    sprites->Draw2DSprite(At(f, 80, 8), At(f, w - 9, 39), skin->barMiddle, frameColour, 0, spriteBlock);
    sprites->Draw2DSprite(At(f, w - 8, 8), At(f, w - 1, 39), skin->barEnd, frameColour, 0, spriteBlock);
    if (!fonts) return 1;
    tagQN_STATEBLOCK* textBlock = skin->textBlock;
    if (expanded) {
        sprites->Draw2DSprite(At(f, 80, 19), At(f, 111, 34), skin->GetRankIcon(icon, rank), 0xffffffff, 0,
                              spriteBlock);
        {
            // The block ends this scope before the small font's scope starts, so each one saves
            // and restores the caller's font.
            FontScope font(*fonts, kNameFont);
            fonts->DrawString(At(f, 112, 16), name.c_str(), nameColour, -1, textBlock);
        }
        FontScope font(*fonts, kSmallFont);
        fonts->DrawString(At(f, 67, 3), vehicleName.c_str(), frameColour, -1, textBlock);
        fonts->DrawString(At(f, 67, 29), teamName.c_str(), frameColour, -1, textBlock);
    } else {
        FontScope font(*fonts, kNameFont);
        fonts->DrawString(At(f, 80, 16), shortName.c_str(), nameColour, -1, textBlock);
    }
    return 1;
}
