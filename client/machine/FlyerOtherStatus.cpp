// Another player's flying machine showing what its status bits tell: the dispatcher, the attack in action
// slot 0 and the destruction, boarding and get-off sequences in action slot 2. Everything here is seen
// only; nothing is sent.
#include <cstdint>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/machine/FlyerCombat.h"
#include "client/machine/FlyerOtherControl.h"
#include "client/machine/FlyerSteps.h"
#include "client/machine/MachineDeath.h"
#include "client/machine/MachineStatusRows.h"
#include "client/model/IdList.h"
#include "client/model/ModelObject.h"
#include "client/player/ControlSets.h"
#include "client/player/GamePlayers.h"
#include "client/player/LockOnList.h"
#include "client/player/PlayerFormChange.h"
#include "client/player/ShotEffects.h"
#include "client/player/SizedExplosion.h"
#include "client/player/StatusDispatch.h"

using namespace flyer;

namespace {

constexpr std::uint32_t kDeathBits = PlayerObject::kDeath | PlayerObject::kDeathDown;
constexpr std::uint32_t kDamageBits = PlayerObject::kDamage | PlayerObject::kDamageCritical;
constexpr std::uint32_t kArrivalBits =
    PlayerObject::kRideOk | PlayerObject::kRescueOk | PlayerObject::kTransportOk;
// Only a destruction may interrupt the get-off.
constexpr std::uint32_t kGetOffAccepts = 0x301;

// The shooter of a hit on another player's machine may be the own player.
constexpr int kShooters = 0;

void BeforeSequenceEvent(PlayerObject& player) {
    StopSlotFour(player);
    player.SetActionSlot(kLayer, 0, DoNothing, 0);
}

bool AttackRow(PlayerObject& player) {
    player.SetActionSlot(kLayer, 0, FlyerOtherAttackStart, 0);
    return ClearStatusRow<PlayerObject::kAttack>(player);
}

constexpr StatusRow kSequenceRows[] = {
    {kDeathBits, OtherMachineDeathRow<kShooters, FlyerOtherDeath>},
    {PlayerObject::kRide, FormChangeRow<BeginOtherFormChange>},
    {kArrivalBits, StartWaitRow<kLayer, FlyerOtherBoarding, kArrivalBits>},
    {PlayerObject::kGetOffOk, StartWaitRow<kLayer, FlyerOtherGetOff, PlayerObject::kGetOffOk>},
    {PlayerObject::kChangeVehicle, FormChangeRow<BeginOtherFormChange>},
    {PlayerObject::kEquipChange, EquipChangeRow},
    {PlayerObject::kEquipBroken, EquipBrokenRow},
};
constexpr StatusRow kFrameRows[] = {
    {PlayerObject::kAttack, AttackRow},
    {kDamageBits, DamageRow<kShooters>},
    {PlayerObject::kEvade, EvadeRow<kShooters>},
    {PlayerObject::kShield, ShieldRow<kShooters>},
    {PlayerObject::kGesture, ClearStatusRow<PlayerObject::kGesture>},
};
// Bits 20-23 stay as they are.
constexpr StatusDispatchTable kOtherTable{kSequenceRows, BeforeSequenceEvent, false, kFrameRows};

// The pose the attack aims at: the target player's, or a world object's aim point; null when neither is
// found.
const tagQN_3DQST* AttackTarget(const PlayerObject& player, tagQN_3DQST& pose) {
    if (player.attackTarget != 0xFFFFFFFF) {
        const PlayerObject* target = FindPlayer(*GetGameState(), std::int32_t(player.attackTarget), 0);
        return target ? &target->pose : nullptr;
    }
    const std::uint64_t id =
        std::uint64_t(std::uint32_t(player.statusValueHigh)) << 32 | std::uint32_t(player.statusValue);
    return GetFlyerCombatCalls().targetAimPoint(LockOnEntry::OnObject(id, -1), pose) ? &pose : nullptr;
}

// The machines the player boarded or left are remembered by their object ids.
void RememberMachine(const PlayerObject& player) {
    if (player.objectId != ~std::uint64_t{0}) GetObjectIdList(*GetGameState()).FindOrAdd(player.objectId);
}

// The sequences hand slot 4 the vertical step and keep slot 3 empty.
void EndSequenceFrame(PlayerObject& player) {
    player.SetControlRoutine(kLayer, 3, DoNothing);
    player.SetControlRoutine(kLayer, 4, FlyerOtherVerticalStep);
}

}  // namespace

void FlyerOtherStatusDispatch() { DispatchStatus(Self(), kOtherTable); }

void FlyerOtherAttackStart() {
    PlayerObject& player = Self();
    player.stateTimer = GetFlyerCombatCalls().weaponValueSecond(player, 0);
    player.SetActionSlot(kLayer, 0, FlyerOtherAttack, 0);
}

void FlyerOtherAttack() {
    PlayerObject& player = Self();
    tagQN_3DQST pose;
    const tagQN_3DQST* target = AttackTarget(player, pose);
    bool done = false;
    const FlyerCombatCalls& combat = GetFlyerCombatCalls();
    if (player.stateTimer == combat.weaponValueSecond(player, 0))
        combat.playMuzzleEffects(player, target);
    else
        done = player.stateTimer <= 0.0f;
    player.stateTimer -= FrameTime();
    if (done) player.SetActionSlot(kLayer, 0, FlyerOtherAttackEnd, 0);
}

void FlyerOtherAttackEnd() {
    PlayerObject& player = Self();
    StopSlotFour(player);
    player.SetActionSlot(kLayer, 0, DoNothing, 0);
}

void FlyerOtherDeath() { RunMachineDeath(Self(), true); }

void FlyerOtherBoarding() {
    PlayerObject& player = Self();
    RememberMachine(player);
    if (StateValue(player) == 0) {
        if (player.machineModel) player.machineModel->SetMotionSlot(0, kBoard, 0, 0, 0.0f);
        SetStateValue(player, 99);
    } else if (Playing(player) == kStand) {
        player.SetActionSlot(kLayer, 2, FlyerOtherGroundFollow, 0);
        EndWaitSequence(player);
    }
    EndSequenceFrame(player);
}

void FlyerOtherGetOff() {
    PlayerObject& player = Self();
    RememberMachine(player);
    if (StateValue(player) == 0) {
        Play(player, kGetOff);
        SetStateValue(player, 10);
        AcceptInWait(player, kGetOffAccepts);
    } else if (StateValue(player) == 10 && Playing(player) == kGetOffDone) {
        SetStateValue(player, 99);
        EndWaitSequence(player);
        PlayerObject::AddStatus(&player, 1, PlayerObject::kChangeVehicle);
    }
    EndSequenceFrame(player);
}
