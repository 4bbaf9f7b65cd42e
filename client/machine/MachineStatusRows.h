#pragma once

#include "client/player/PlayerObject.h"
#include "client/player/StatusDispatch.h"

// Status rows the machine sets share beside the player objects' own (StatusDispatch.h). The shooter of a
// hit is looked up from the own player on (kFrom 0) or among the other players only (kFrom 1), as each
// set does.

const PlayerObject* FindShooter(const PlayerObject& player, int from);
// The radius of the machine model's bounding sphere; 0 without a model.
float MachineRadius(const PlayerObject& player);
// The shooter's shot shown reaching the player's pose.
void ShowHitAtPose(PlayerObject& player, int from);
// A hit: the critical hit's ring first when it is one, then the shot.
void ShowDamage(PlayerObject& player, int from);
// The shot missed: the miss shown at the player.
void ShowMiss(PlayerObject& player, int from);
// Another player's machine destroyed: the killing shot, then an NPC or a boss explodes and vanishes at
// once (its sequence waits for the form change) and any other machine runs the death state in action
// slot 2; the sequence starts.
void DestroyOtherMachine(PlayerObject& player, int from, PlayerRoutine death);

template <int kFrom>
bool DamageRow(PlayerObject& player) {
    ShowDamage(player, kFrom);
    return ClearStatusRow<PlayerObject::kDamage | PlayerObject::kDamageCritical>(player);
}
template <int kFrom>
bool EvadeRow(PlayerObject& player) {
    ShowMiss(player, kFrom);
    return ClearStatusRow<PlayerObject::kEvade>(player);
}
template <int kFrom>
bool ShieldRow(PlayerObject& player) {
    ShowHitAtPose(player, kFrom);
    return ClearStatusRow<PlayerObject::kShield>(player);
}
template <int kFrom, PlayerRoutine kDeath>
bool OtherMachineDeathRow(PlayerObject& player) {
    DestroyOtherMachine(player, kFrom, kDeath);
    return ClearStatusRow<PlayerObject::kDeath | PlayerObject::kDeathDown>(player);
}

// The own machine destroyed: the killing shot from one of the other players, then the death state.
template <PlayerRoutine kDeath>
bool OwnMachineDeathRow(PlayerObject& player) {
    ShowHitAtPose(player, 1);
    return StartWaitRow<PlayerObject::kMachineLayer, kDeath, PlayerObject::kDeath | PlayerObject::kDeathDown>(
        player);
}
// A hit on the own machine shakes the camera too.
bool OwnMachineDamageRow(PlayerObject& player);
// The server agreed to the autopilot: its start is raised for the next frame, the ride mode cleared.
bool AutoCruiseOkRow(PlayerObject& player);
// The set's autopilot starts.
template <auto kStart>
bool AutoCruiseMainRow(PlayerObject& player) {
    kStart();
    return ClearStatusRow<PlayerObject::kAutoCruiseMain>(player);
}

// The machine is dressed again; the dispatch goes on.
bool EquipChangeRow(PlayerObject& player);
// A broken part explodes; the dispatch goes on.
bool EquipBrokenRow(PlayerObject& player);
