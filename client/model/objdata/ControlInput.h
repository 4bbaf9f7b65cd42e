#pragma once

#include <array>
#include <cstdint>

#include "qn/math/QnMath.h"

// The player's input actions by number (the key configuration's actions): non-zero while an action is
// held. The input configuration sets them each frame; the camera and the control states read them. The
// object data manager holds the one instance.
class ControlInput {
  public:
    static constexpr uint32_t kActionCount = 128;

    // 0 for an action out of range.
    int32_t GetActionState(uint32_t action) const { return action < kActionCount ? states_[action] : 0; }
    void SetActionState(uint32_t action, int32_t state) {
        if (action < kActionCount) states_[action] = state;
    }
    void Clear() { states_.fill(0); }
    // Every action but the latched camera keys back to 0, and the steering vector with them: the control
    // states call it while they keep the body out of the player's hands.
    void ClearUnlatchedActions();

    // From the cursor: x vertical, positive above the dead zone; y the roll (-1 left, +1 right); z
    // horizontal, positive left of the dead zone; each within -1 to 1.
    const tagQN_3DVECTOR& SteeringVector() const { return steering_; }
    void SetSteeringVector(const tagQN_3DVECTOR& steering) { steering_ = steering; }

  private:
    // The camera keys keep their states when the unlatched actions are cleared.
    static constexpr uint32_t kFirstLatched = 52, kLastLatched = 64;

    std::array<int32_t, kActionCount> states_{};
    tagQN_3DVECTOR steering_;
};

// The object data manager's key configuration; null while there is none.
ControlInput* FindControlInput();
