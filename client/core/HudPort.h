#pragma once

#include <cstdint>

#include "client/core/ClientHub.h"

// The HUD's animated messages that lower layers start and stop, and their sprite sequences.
namespace hud_message {
inline constexpr std::uint32_t kWarningSequence = 0x1004;
inline constexpr std::uint32_t kOverloadSequence = 4098;
inline constexpr std::uint32_t kLockOnSequence = 0x1005;
inline constexpr std::uint32_t kAllyAttack = 0x1201;
inline constexpr std::uint32_t kBodyDamage = 0x1202;
inline constexpr std::uint32_t kLockOn = 0x1203;
inline constexpr std::uint32_t kWeaponUnusable = 0x1206;
inline constexpr std::uint32_t kOverload = 4359;
inline constexpr std::uint32_t kChainExplosion = 4613;
}  // namespace hud_message

// What lower layers ask of the HUD: its warnings, animated messages and the markers over hostile players.
// Without the HUD nothing is shown.
class HudPort : public HubPort<HudPort> {
  public:
    virtual void PlayAnimMessage(std::uint32_t /*sequence*/, std::uint32_t /*message*/,
                                 std::int32_t /*flag*/) {}
    virtual void StopAnimMessage(std::uint32_t /*message*/) {}
    // No animated message shows any more.
    virtual void StopAllAnimMessages() {}
    // Shown while the worn machine's body damage is 80 percent or more.
    virtual void UpdateBodyDamageWarning() {}
    // Shown while the equipped weapon's durability is 0.
    virtual void UpdateWeaponUsableWarning() {}
    // Shown while the machine's load is above what it may carry.
    virtual void UpdateOverloadWarning(bool /*over*/) {}
    virtual void ShowAllyAttackWarning() {}
    virtual void ShowLockOnWarning() {}
    virtual void PlayAnimMessage4613() {}
    // Sets or clears the marker over the player who attacked or locked on to the own player.
    virtual void SetHostileMarker(std::int32_t /*playerId*/, bool /*on*/) {}
    // Nothing in the world stays selected (the player leaves the game).
    virtual void ClearTargetSelection() {}
};
