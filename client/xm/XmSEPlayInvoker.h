#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CXmSEPlayer;

// Each frame, of the players registered for that frame, the nearest few within range sound and every
// other one is stopped; the registration is then empty again.
class CXmSEPlayInvoker {
  public:
    CXmSEPlayInvoker() = default;
    ~CXmSEPlayInvoker() { ClearRegist(); }
    CXmSEPlayInvoker(const CXmSEPlayInvoker&) = delete;
    CXmSEPlayInvoker& operator=(const CXmSEPlayInvoker&) = delete;

    // Empties the registration and keeps the limits: players sounding at once, and the range (stored
    // squared).
    void SetLimit(uint32_t maxPlayers, float maxDistance) {
        ClearRegist();
        maxPlayers_ = maxPlayers;
        maxDistanceSquared = maxDistance * maxDistance;
    }
    void Clear() {
        ClearRegist();
        maxPlayers_ = 0;
        maxDistanceSquared = 0.0f;
    }
    void ClearRegist();
    bool Regist(CXmSEPlayer* player);
    bool UnRegist(CXmSEPlayer* player);
    // The number of players sounding this frame.
    uint32_t Execute();

    uint32_t MaxPlayers() const { return maxPlayers_; }
    size_t RegistCount() const { return registered_.size(); }

    // The start-up stores it directly (25,000,000: a range of 5000).
    float maxDistanceSquared = 0.0f;

  private:
    // The walk's order of one frame: nearest first, the higher priority first at one distance.
    struct Ranked {
        float distanceSquared;
        uint8_t priority;
        CXmSEPlayer* player;
    };
    std::vector<CXmSEPlayer*> registered_;
    std::vector<Ranked> ranked_;
    uint32_t maxPlayers_ = 0;
};

// Empties the invoker's registration (the "SEInvokerExecute" TCB's init and end); nothing before the
// sound manager is initialised.
void ClearSEPlayInvoker();
