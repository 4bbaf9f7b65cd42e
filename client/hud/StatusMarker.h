#pragma once

#include <cstdint>

#include "client/ui/animation/BrvPlayer.h"
#include "qn/math/QnMath.h"

struct ActionState;

// The animation over a player busy with an action (developing, repairing ...), chosen by the action
// state's status kind.
class StatusMarker : public CBrvPlayer {
  public:
    // A kind going back to 0 clears the sequence; a kind without a sequence changes nothing.
    void SetState(const ActionState& state, tagQN_FX2DVECTOR at);
    // 0 when not visible; else the sequence drawn at the position.
    int32_t Draw();

    // The kind's sequence id; -1 for none (kind 1 and kinds outside 1 to 10).
    static int32_t SequenceId(int32_t kind);

    int32_t kind = 0;
    int32_t visible = 0;
    tagQN_FX2DVECTOR position;
};
