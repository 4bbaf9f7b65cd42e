/*
 * Keeps two singletons: the animated messages, as a map from sequence to the message it shows, and
 * the hostile markers, as a map from player to the time they were set. The Update functions turn a
 * state into a condition, and ShowWhile turns that into Play or Stop. Body damage, unusable weapon
 * and ally attack share the warning sequence, so the latest one played takes the slot from the
 * others.
 */
#include "client/hud/HudMessages.h"

#include "client/core/GameState.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"

namespace {

constexpr std::int32_t kBodyDamageWarningPercent = 80;

// Stop goes by message, not by sequence, so a false condition leaves alone another message that
// has taken the slot since.
void ShowWhile(bool condition, std::uint32_t sequence, std::uint32_t message) {
    if (condition) {
        GetHudAnimMessages().Play(sequence, message, 0);
    } else {
        GetHudAnimMessages().Stop(message);
    }
}

}  // namespace

void HudAnimMessages::Play(std::uint32_t sequence, std::uint32_t message, std::int32_t) {
    messageBySequence_[sequence] = message;
}

void HudAnimMessages::Stop(std::uint32_t message) {
    std::uint32_t sequence = 0;
    // A message that has already been displaced is not found, and the call then does nothing.
    if (FindSlot(message, sequence)) messageBySequence_.erase(sequence);
}

bool HudAnimMessages::FindSlot(std::uint32_t message, std::uint32_t& sequence) const {
    for (const auto& [slot, shown] : messageBySequence_) {
        if (shown == message) {
            sequence = slot;
            return true;
        }
    }
    return false;
}

HudAnimMessages& GetHudAnimMessages() {
    static HudAnimMessages messages;
    return messages;
}

void UpdateBodyDamageWarning() {
    ShowWhile(GetBodyDamagePercent() >= kBodyDamageWarningPercent, hud_message::kWarningSequence,
              hud_message::kBodyDamage);
}

void UpdateWeaponUsableWarning() {
    ClientSession& session = *GetClientSession();
    SimpleItemInfo weapon;
    std::int32_t durability = 0;
    // The order matters: durability starts at 0, so without the test of the query's result a
    // failed lookup would look like a worn-out weapon.
    const bool unusable = session.GetEquipWeaponSimpleItemInfo(weapon) &&
                          session.GetWeaponDurability(weapon._item_id, durability) && durability == 0;
    ShowWhile(unusable, hud_message::kWarningSequence, hud_message::kWeaponUnusable);
}

void UpdateOverloadWarning(bool over) {
    ShowWhile(over, hud_message::kOverloadSequence, hud_message::kOverload);
}

void ShowAllyAttackWarning() {
    GetHudAnimMessages().Play(hud_message::kWarningSequence, hud_message::kAllyAttack, 0);
}

void ShowLockOnWarning() { GetHudAnimMessages().Play(hud_message::kLockOnSequence, hud_message::kLockOn, 0); }

void PlayAnimMessage4613() {
    GetHudAnimMessages().Play(hud_message::kWarningSequence, hud_message::kChainExplosion, 0);
}

void HostileMarkers::Set(std::int32_t playerId, bool on, double now) {
    if (on) {
        // Setting a marker that is already there restarts its time.
        setAt_[playerId] = now;
    } else {
        setAt_.erase(playerId);
    }
}

bool HostileMarkers::IsShown(std::int32_t playerId, double now) const {
    const auto marker = setAt_.find(playerId);
    // The limit is exclusive: a marker set at 10.0 shows at 14.9 but not at 15.0. An expired entry
    // stays in the map until it is cleared or set again.
    return marker != setAt_.end() && now - marker->second < kShownSeconds;
}

HostileMarkers& GetHostileMarkers() {
    static HostileMarkers markers;
    return markers;
}

void SetHostileMarker(std::int32_t playerId, bool on) {
    GetHostileMarkers().Set(playerId, on, GetGameState()->controlTimer.ElapsedSeconds());
}
