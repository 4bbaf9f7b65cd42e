/*
 * Supplies the table of combat functions that the flyer's code calls, filled by default with thin
 * wrappers around the shared lock-on and weapon functions. The table is modifiable through
 * GetFlyerCombatCalls, and ResetFlyerCombatCalls restores the defaults.
 */
#include "client/machine/FlyerCombat.h"

#include "client/core/LongLived.h"
#include "client/player/LockOnList.h"
#include "client/player/ShotEffects.h"
#include "client/player/WeaponValues.h"

namespace {

int CheckTarget(const LockOnEntry& entry) { return CheckLockOnTarget(entry); }
int CheckUnderCursor(const LockOnEntry& entry) { return CheckTargetUnderCursor(entry); }
// The search without targets out of range; the lock it makes is the list's newest.
void SearchLockOn() {
    LockOnEntry found;
    UpdateLockOn(found, 0);
}
float FirstValue(const PlayerObject& player, std::int32_t attack) {
    return GetWeaponValueFirst(&player, attack);
}
float SecondValue(const PlayerObject& player, std::int32_t attack) {
    return GetWeaponValueSecond(&player, attack);
}
int WeaponUsable() { return CheckActiveWeaponUsable(); }
void MuzzleEffects(const PlayerObject& player, const tagQN_3DQST* target) {
    PlayMuzzleEffects(&player, target);
}

// Filled by position, so the order here must match the members of FlyerCombatCalls.
constexpr FlyerCombatCalls kCombat{CheckTarget, CheckUnderCursor, SearchLockOn,      FirstValue,
                                   SecondValue, WeaponUsable,     GetTargetAimPoint, MuzzleEffects};

}  // namespace

FlyerCombatCalls& GetFlyerCombatCalls() {
    static LongLivedSlot<FlyerCombatCalls> calls;
    // The factory copies kCombat, so changes to the table leave the defaults intact.
    return calls.Get([] { return std::make_unique<FlyerCombatCalls>(kCombat); });
}

// Assigns into the existing table, so references obtained earlier see the defaults again.
void ResetFlyerCombatCalls() { GetFlyerCombatCalls() = kCombat; }
