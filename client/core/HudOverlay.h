#pragma once

// What a player object keeps for the HUD's overlays over it; the HUD makes it on first use and the player
// object deletes it. The game-info handlers arm the direction arrow through it.
class HudOverlay {
  public:
    virtual ~HudOverlay() = default;
    // Armed, the arrow points at the player while it is off screen, for a few seconds.
    virtual void SetDirectionArmed(bool armed) = 0;
};
