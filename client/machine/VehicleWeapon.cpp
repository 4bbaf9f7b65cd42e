// The own ground vehicle's weapon in action slot 0: locking the first acceptable target, raising the
// weapon, firing at the lock once a weapon cycle while Fire is held, and lowering it; the motions play in
// slot 4.
#include <algorithm>
#include <cstdint>

#include "client/core/GameState.h"
#include "client/machine/FlyerCombat.h"
#include "client/machine/VehicleControl.h"
#include "client/machine/VehicleSteps.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ControlInput.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/LockOnList.h"
#include "client/player/LockOnTurn.h"
#include "client/player/SharedPlayerOps.h"

using namespace vehicle;

namespace {

constexpr std::uint32_t kBattleMode = 1;
constexpr std::uint8_t kStanceBits = 0xC0, kStanceRaised = 0x40;

void SetStance(PlayerObject& player, bool raised) {
    player.frameFlags = std::uint8_t((player.frameFlags & ~kStanceBits) | (raised ? kStanceRaised : 0));
}

// Every frame of a raised weapon marks the weapon busy in the control state.
void RaisedFrame(PlayerObject& player) {
    if (ObjectDataManager* objects = GetGameState()->objectDataManager) objects->SetControlStateBit0(true);
    SetStance(player, true);
}

float FirstTime(const PlayerObject& player) { return GetFlyerCombatCalls().weaponValueFirst(player, 0); }
float SecondTime(const PlayerObject& player) { return GetFlyerCombatCalls().weaponValueSecond(player, 0); }

void Lower(PlayerObject& player, float time = 0.0f) {
    Play(player, kLower, kWeaponSlot, 1, time);
    InstallWeapon(player, VehicleWeaponLower);
}

// A shot at the lock; false, the lock dropped, when the target, the weapon or the request refused it.
bool Shoot(PlayerObject& player, LockOnEntry& entry) {
    const FlyerCombatCalls& combat = GetFlyerCombatCalls();
    if (combat.checkLockOnTarget(entry) == kLockable && combat.checkActiveWeaponUsable() == 0) {
        tagQN_3DQST aim;
        const bool found = combat.targetAimPoint(entry, aim);
        combat.playMuzzleEffects(player, found ? &aim : nullptr);
        if (SendAttackRequest(&entry, 0)) {
            Play(player, kFire, kWeaponSlot, 0);
            player.stateTimer = FirstTime(player) + SecondTime(player);
            return true;
        }
    }
    entry.aimFlag = 0;
    return false;
}

void AimStep(PlayerObject& player) {
    player.stateTimer -= FrameTime();
    const bool fire = Held(ControlInput::Fire);
    if (!fire) {
        // Released, the weapon stays up until the cycle's second time has run out.
        if (player.stateTimer <= FirstTime(player)) Lower(player);
        return;
    }
    if (player.stateTimer > 0.0f) return;
    LockOnList& locks = GetLockOnList();
    if (locks.empty() || !Shoot(player, locks.front())) Lower(player);
}

}  // namespace

void VehicleWeaponIdle() {
    PlayerObject& player = Self();
    SetStance(player, false);
    GameState& state = *GetGameState();
    LockOnList& locks = GetLockOnList(state);
    if (!state.TestFlags(kBattleMode)) {
        if (!locks.empty()) LockOnList().swap(locks);
        return;
    }
    const ObjectDataManager* objects = state.objectDataManager;
    if (!Held(ControlInput::Lock_On) || (objects && !objects->IsStateValueZero())) return;
    const FlyerCombatCalls& combat = GetFlyerCombatCalls();
    for (LockOnEntry& entry : locks) {
        int answer = combat.checkLockOnTarget(entry);
        // A target out of range ends the walk without a new search.
        if (answer == kOutOfRange) return;
        if (answer == kLockable) answer = combat.checkTargetUnderCursor(entry);
        if (answer == kLockable) {
            entry.aimFlag = 1;
            InstallWeapon(player, VehicleWeaponRaise);
            return;
        }
    }
    // A target the search appends is raised on by the walk of a later frame.
    combat.updateLockOn();
}

void VehicleWeaponRaise() {
    PlayerObject& player = Self();
    RaisedFrame(player);
    Play(player, kRaise, kWeaponSlot);
    player.stateTimer = FirstTime(player);
    InstallWeapon(player, VehicleWeaponAim);
}

void VehicleWeaponAim() {
    PlayerObject& player = Self();
    RaisedFrame(player);
    if (Playing(player, kWeaponSlot) == kRaise) {
        // While the raise plays the timer waits; released, the weapon goes down from where the raise is.
        if (!Held(ControlInput::Fire)) {
            const ModelObject* model = player.machineModel.get();
            const float left =
                model ? model->GetMotionLength(kWeaponSlot) - model->GetMotionSlotTime(kWeaponSlot) : 0.0f;
            Lower(player, std::max(left, 0.0f));
        }
    } else {
        AimStep(player);
    }
    if (InGroundArea()) TurnTowardLockTarget(player, kWeaponSlot);
    // The pilot's turning pauses while aiming.
    player.SetControlRoutine(kLayer, 3, VehicleOwnSkipTurnOnce);
    Consume(ControlInput::Steer_Left, ControlInput::Steer_Down);
}

void VehicleWeaponLower() {
    PlayerObject& player = Self();
    RaisedFrame(player);
    if (Playing(player, kWeaponSlot) != kLowered) return;
    StopSlotFour(player);
    InstallWeapon(player, VehicleWeaponIdle);
}
