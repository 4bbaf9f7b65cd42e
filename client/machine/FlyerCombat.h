#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

class PlayerObject;
struct LockOnEntry;

// The combat services the flying machine's weapon slot calls. Their first versions accept every target,
// find no aim point, show no muzzle effect, search nothing and give weapon times of 0; the combat code
// points the entries at its own operations.
struct FlyerCombatCalls {
    // 0 when the target may be shot at; 3 when it is out of range; another value refuses it.
    int (*checkLockOnTarget)(const LockOnEntry& entry);
    // 0 when the target lies under the cursor.
    int (*checkTargetUnderCursor)(const LockOnEntry& entry);
    // A new lock-on search (0).
    void (*updateLockOn)(std::int32_t mode);
    // The weapon's first and second time value (seconds) of the weapon place.
    float (*weaponValueFirst)(const PlayerObject& player, std::int32_t place);
    float (*weaponValueSecond)(const PlayerObject& player, std::int32_t place);
    // 0 when the active weapon can fire; else it has posted its journal message.
    int (*checkActiveWeaponUsable)(const PlayerObject& player);
    // The target's aim pose; false when none was found.
    bool (*targetAimPoint)(const LockOnEntry& entry, tagQN_3DQST& pose);
    // The muzzle effects of the player's weapon toward the pose (null: none found).
    void (*playMuzzleEffects)(const PlayerObject& player, const tagQN_3DQST* target);
};

FlyerCombatCalls& GetFlyerCombatCalls();
// The first versions back in every entry.
void ResetFlyerCombatCalls();
