#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

class PlayerObject;
struct LockOnEntry;

// The combat operations the own flying machine's weapon slot and other flying machines' attacks call,
// gathered so that their behaviour can be driven without a world of targets: every entry is the combat code's
// own operation unless a test puts another in.
struct FlyerCombatCalls {
    // 0 when the target may be shot at; 3 when it is out of range; another value refuses it.
    int (*checkLockOnTarget)(const LockOnEntry& entry);
    // 0 when the target lies under the cursor.
    int (*checkTargetUnderCursor)(const LockOnEntry& entry);
    // A new lock-on search.
    void (*updateLockOn)();
    // The weapon's first and second time value (seconds) of the attack.
    float (*weaponValueFirst)(const PlayerObject& player, std::int32_t attack);
    float (*weaponValueSecond)(const PlayerObject& player, std::int32_t attack);
    // 0 when the active weapon can fire; else it has posted its journal message.
    int (*checkActiveWeaponUsable)();
    // The target's aim pose; false when none was found.
    bool (*targetAimPoint)(const LockOnEntry& entry, tagQN_3DQST& pose);
    // The muzzle effects of the player's weapon toward the pose (null: none found).
    void (*playMuzzleEffects)(const PlayerObject& player, const tagQN_3DQST* target);
};

FlyerCombatCalls& GetFlyerCombatCalls();
// The combat code's operations back in every entry.
void ResetFlyerCombatCalls();
