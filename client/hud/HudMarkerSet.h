#pragma once

#include <cstdint>
#include <memory>

#include "client/core/HudOverlay.h"
#include "qn/math/QnMath.h"

class CBrvPlayer;
class PlayerDetailPanel;
class RangeWidget;
class DirectionMarker;
class StatusMarker;
class PlayerObject;

// What the HUD keeps of one other player for its overlays: the widgets made on first use, the anchor on
// screen in the last pass, and when the player came on screen or had its direction arrow armed.
class HudMarkerSet : public HudOverlay {
  public:
    static constexpr uint32_t kDirectionArmed = 0x08;
    static constexpr uint32_t kOnScreen = 0x10;

    HudMarkerSet();
    ~HudMarkerSet() override;

    // Deletes the target animation, detail panel, range widget, direction marker and status marker.
    void Release();
    // Each makes its widget anew; a widget it replaces is deleted.
    void CreateDetailPanel();
    void CreateDirectionMarker();
    void CreateStatusMarker();

    bool IsOnScreen() const { return flags & kOnScreen; }
    void SetOnScreen(bool on) { flags = on ? (flags | kOnScreen) : (flags & ~kOnScreen); }
    bool IsDirectionArmed() const { return flags & kDirectionArmed; }
    // Arming stores the control timer's time; disarming keeps the time.
    void SetDirectionArmed(bool armed) override;

    std::unique_ptr<CBrvPlayer> targetAnimation;
    std::unique_ptr<PlayerDetailPanel> detailPanel;
    std::unique_ptr<RangeWidget> rangeWidget;
    std::unique_ptr<DirectionMarker> directionMarker;
    std::unique_ptr<StatusMarker> statusMarker;
    tagQN_FX2DVECTOR screenPosition;
    uint32_t flags = 0;
    float timeOnScreen = 0.0f;
    float timeArmed = 0.0f;
};

// The player's marker set, made on first use.
HudMarkerSet& GetHudMarkerSet(PlayerObject& player);
