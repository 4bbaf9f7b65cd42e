#pragma once

#include <cstdint>
#include <map>

#include "client/core/HudPort.h"

// The animated messages of the HUD. Each sprite sequence has one slot: a message started in it replaces
// the one it showed.
class HudAnimMessages {
  public:
    void Play(std::uint32_t sequence, std::uint32_t message, std::int32_t flag);
    void Stop(std::uint32_t message);
    // The game scene ends.
    void StopAll() { messageBySequence_.clear(); }
    // The sequence whose slot shows the message; false when none does.
    bool FindSlot(std::uint32_t message, std::uint32_t& sequence) const;
    bool IsShowing(std::uint32_t message) const {
        std::uint32_t sequence = 0;
        return FindSlot(message, sequence);
    }

  private:
    std::map<std::uint32_t, std::uint32_t> messageBySequence_;
};

HudAnimMessages& GetHudAnimMessages();

// Shown while the worn machine's body damage is 80 percent or more.
void UpdateBodyDamageWarning();
// Shown while the equipped weapon's durability is 0.
void UpdateWeaponUsableWarning();
// Shown while the machine's load is above what it may carry.
void UpdateOverloadWarning(bool over);
void ShowAllyAttackWarning();
void ShowLockOnWarning();
void PlayAnimMessage4613();

// The marker over a player who attacked or locked on to the own player; it goes 5 seconds after it was
// set.
class HostileMarkers {
  public:
    static constexpr double kShownSeconds = 5.0;

    void Set(std::int32_t playerId, bool on, double now);
    bool IsShown(std::int32_t playerId, double now) const;
    void Clear() { setAt_.clear(); }

  private:
    std::map<std::int32_t, double> setAt_;
};

HostileMarkers& GetHostileMarkers();
// Sets or clears the player's marker at the game state's control-timer time.
void SetHostileMarker(std::int32_t playerId, bool on);
