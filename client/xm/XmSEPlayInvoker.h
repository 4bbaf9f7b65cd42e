#pragma once

#include <cstdint>

// The sound manager's play invoker: each frame it starts the nearest of the sound players registered for
// that frame and empties the registration. The asset library's players register with it as they are
// built; until then no player registers and Execute sounds none.
class CXmSEPlayInvoker {
  public:
    // Empties the registration and keeps the limits: players sounding at once, and the range (squared).
    void SetLimit(uint32_t maxPlayers, float maxDistance) {
        ClearRegist();
        maxPlayers_ = maxPlayers;
        maxDistanceSquared = maxDistance * maxDistance;
    }
    void ClearRegist() {}
    // The number of players that sound this frame.
    uint32_t Execute() {
        ClearRegist();
        return 0;
    }
    uint32_t MaxPlayers() const { return maxPlayers_; }

    // Stored directly by the start-up (25,000,000: a range of 5000).
    float maxDistanceSquared = 0.0f;

  private:
    uint32_t maxPlayers_ = 0;
};

// Empties the invoker's registration (the "SEInvokerExecute" TCB's init and end).
void ClearSEPlayInvoker();
