/*
 * Shows hits, misses and destruction on a machine and clears the status bits that raised them. The
 * rows lean on the Show helpers, which look the shooter up through attackerId; hit effects are
 * sized by the model's bounding sphere.
 */
#include "client/machine/MachineStatusRows.h"

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/model/ModelObject.h"
#include "client/player/GamePlayers.h"
#include "client/player/MachineLooks.h"
#include "client/player/ShotEffects.h"
#include "client/player/SizedExplosion.h"

namespace {

constexpr std::int32_t kNpcClass = 15, kBossClass = 18;

}  // namespace

const PlayerObject* FindShooter(const PlayerObject& player, int from) {
    return FindPlayer(*GetGameState(), player.attackerId, from);
}

float MachineRadius(const PlayerObject& player) {
    return player.machineModel ? player.machineModel->GetBoundingSphereRef().radius : 0.0f;
}

void ShowHitAtPose(PlayerObject& player, int from) {
    PlayerObject::FireWeaponEffect(FindShooter(player, from), player.pose, MachineRadius(player), 0);
}

void ShowDamage(PlayerObject& player, int from) {
    // A critical hit gets both effects, since the ordinary shot is shown in either case.
    if (player.status & PlayerObject::kDamageCritical)
        WorldViewPort::Get().SpawnCriticalHitEffect(*GetGameState(), player.pose, MachineRadius(player));
    ShowHitAtPose(player, from);
}

void DestroyOtherMachine(PlayerObject& player, int from, PlayerRoutine death) {
    ShowHitAtPose(player, from);
    if (player.playerClass == kNpcClass || player.playerClass == kBossClass) {
        // No death state is installed on this branch, so the explosions and the hiding of the
        // model, which RunMachineDeath spreads over several frames, happen here at once.
        TriggerDestroyExplosion(player);
        StartChainExplosion(player);
        if (player.machineModel) player.machineModel->SetRenderMode(0);
    } else {
        player.SetActionSlot(PlayerObject::kMachineLayer, 2, death, 0);
    }
    StartWaitSequence(player);
}

void ShowMiss(PlayerObject& player, int from) { PlayMissEffect(&player, FindShooter(player, from)); }

bool OwnMachineDamageRow(PlayerObject& player) {
    WorldViewPort::Get().ShakeCameraOnHit(*GetGameState());
    return DamageRow<1>(player);
}

bool AutoCruiseOkRow(PlayerObject& player) {
    PlayerObject::AddStatus(&player, 1, PlayerObject::kAutoCruiseMain);
    player.rideMode = 0;
    return ClearStatusRow<PlayerObject::kAutoCruiseOk>(player);
}

bool EquipChangeRow(PlayerObject& player) {
    // The result of the clearing is dropped on purpose: returning false is what lets the dispatch
    // go on to further rows.
    ClearStatusRow<PlayerObject::kEquipChange>(player);
    ApplyMachineLooks(&player);
    return false;
}

bool EquipBrokenRow(PlayerObject& player) {
    ClearStatusRow<PlayerObject::kEquipBroken>(player);
    ShowEquipBreakExplosion(&player, 0);
    return false;
}
