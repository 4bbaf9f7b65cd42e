// The own flying machine's weapon slot: locking the first acceptable target, firing at it once a weapon
// cycle while Fire is held, and lowering the weapon. The machine plays no weapon motion.
#include <cstdint>

#include "client/core/GameState.h"
#include "client/machine/FlyerCombat.h"
#include "client/machine/FlyerControl.h"
#include "client/machine/FlyerSteps.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/LockOnList.h"
#include "client/player/SharedPlayerOps.h"

using namespace flyer;

namespace {

constexpr std::uint32_t kBattleMode = 1;
constexpr std::uint8_t kWeaponPhaseBits = 0xC0, kWeaponRaised = 0x40;
constexpr std::int32_t kTransportRide = 1, kRescueRide = 2;

void SetWeaponPhase(PlayerObject& player, bool raised) {
    player.frameFlags = std::uint8_t((player.frameFlags & ~kWeaponPhaseBits) | (raised ? kWeaponRaised : 0));
}

ObjectDataManager* Objects() { return GetGameState()->objectDataManager; }

// Every frame of a raised weapon marks the control state.
void RaisedFrame(PlayerObject& player) {
    if (ObjectDataManager* objects = Objects()) objects->SetControlStateBit0(true);
    SetWeaponPhase(player, true);
}

float FirstTime(const PlayerObject& player) { return GetFlyerCombatCalls().weaponValueFirst(player, 0); }
float SecondTime(const PlayerObject& player) { return GetFlyerCombatCalls().weaponValueSecond(player, 0); }

void DropLock(PlayerObject& player, LockOnEntry& entry) {
    entry.aimFlag = 0;
    InstallWeapon(player, FlyerWeaponLower);
}

// A shot at the first lock; false when the target, the weapon or the request refused it.
bool Shoot(PlayerObject& player, LockOnEntry& entry) {
    const FlyerCombatCalls& combat = GetFlyerCombatCalls();
    if (combat.checkLockOnTarget(entry) != kLockable || combat.checkActiveWeaponUsable() != 0) return false;
    tagQN_3DQST aim;
    const bool found = combat.targetAimPoint(entry, aim);
    combat.playMuzzleEffects(player, found ? &aim : nullptr);
    return SendAttackRequest(&entry, 0) != nullptr;
}

}  // namespace

void FlyerWeaponIdle() {
    PlayerObject& player = Self();
    SetWeaponPhase(player, false);
    GameState& state = *GetGameState();
    LockOnList& locks = GetLockOnList(state);
    if (!state.TestFlags(kBattleMode)) {
        if (!locks.empty()) LockOnList().swap(locks);
        return;
    }
    const ObjectDataManager* objects = Objects();
    if (player.rideMode == kTransportRide || player.rideMode == kRescueRide || !Held(Lock_On) ||
        (objects && !objects->IsStateWordZero()))
        return;
    const FlyerCombatCalls& combat = GetFlyerCombatCalls();
    for (LockOnEntry& entry : locks) {
        int answer = combat.checkLockOnTarget(entry);
        if (answer == kLockable) answer = combat.checkTargetUnderCursor(entry);
        if (answer == kLockable) {
            entry.aimFlag = 1;
            InstallWeapon(player, FlyerWeaponRaise);
            return;
        }
        // A target out of range ends the walk without a new search.
        if (answer == kOutOfRange) return;
    }
    combat.updateLockOn();
}

void FlyerWeaponRaise() {
    PlayerObject& player = Self();
    RaisedFrame(player);
    player.stateTimer = FirstTime(player);
    InstallWeapon(player, FlyerWeaponAim);
}

void FlyerWeaponAim() {
    PlayerObject& player = Self();
    RaisedFrame(player);
    player.stateTimer -= FrameTime();
    if (!Held(Fire)) {
        // Released, the weapon stays up until the cycle's second time has run out.
        if (player.stateTimer <= FirstTime(player)) InstallWeapon(player, FlyerWeaponLower);
        return;
    }
    if (player.stateTimer > 0.0f) return;
    LockOnList& locks = GetLockOnList();
    if (locks.empty()) {
        InstallWeapon(player, FlyerWeaponLower);
        return;
    }
    if (!Shoot(player, locks.front())) {
        DropLock(player, locks.front());
        return;
    }
    player.stateTimer = FirstTime(player) + SecondTime(player);
}

void FlyerWeaponLower() {
    PlayerObject& player = Self();
    RaisedFrame(player);
    InstallWeapon(player, FlyerWeaponIdle);
}
