#pragma once

#include <array>
#include <cstdint>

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

  private:
    std::array<int32_t, kActionCount> states_{};
};

// The object data manager's key configuration; null while there is none.
ControlInput* FindControlInput();
