#pragma once

#include <cstdint>

#include "client/ui/animation/BrvPlayer.h"
#include "qn/math/QnMath.h"

// The arrow at the screen's edge pointing at a player off screen who locked on to the own player or hit
// it. Its sequence follows the own faction (type 1 or 2) and whether the player is of the same faction
// (kind 2), another (1) or unknown (0).
class DirectionMarker : public CBrvPlayer {
  public:
    void SetType(int32_t type, int32_t kind);
    // Moves the arrow to the screen's edge on the line from the HUD area's centre to the projected point
    // and turns it to point there (0 or 360 up, 90 right, 180 down, 270 left); the label's place goes to
    // label when given.
    void PlaceOnScreenEdge(const tagQN_2DVECTOR& projected, tagQN_FX2DVECTOR* label);
    // 0 when not active.
    int32_t Draw();

    // The type's and kind's sequence id; 0 for none.
    static uint32_t SequenceId(int32_t type, int32_t kind);

    int32_t type = 0;
    int32_t kind = 0;
    float edgeOffset = 0.0f;
    float labelOffset = 0.0f;
    int32_t active = 0;
    CBrvDrawParams transform;
    tagQN_FX2DVECTOR position;
};
