// The ground vehicle's sequences, one mechanism for both sides: its destruction, boarding, getting off
// and the excavation the player cache reports. Each counts its steps in action slot 2's value (0, 10, 99).
#include <algorithm>
#include <cstdint>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/machine/MachineDeath.h"
#include "client/machine/VehicleControl.h"
#include "client/machine/VehicleSteps.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/AttachedPart.h"
#include "client/model/objdata/ControlInput.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/ControlSets.h"
#include "client/player/SizedExplosion.h"
#include "client/player/StatusDispatch.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/world/coords/CollisionQueries.h"

namespace vehicle {

namespace {

constexpr float kDustInterval = 0.3f;
constexpr float kDustScale = 1.0f;
// The middle field of the cached action state while the server reports the player excavating.
constexpr std::int32_t kExcavating = 1;
// What the own get-off lets through: the two death bits and WAITCANCEL, from its second frame GETOFF_OK
// too; another player's lets only the death bits through.
constexpr std::uint32_t kOwnGetOffAccepts = 0x305, kOwnGetOffOkAccepts = 0x2305, kOtherGetOffAccepts = 0x301;

void ClearUnlatchedInput() {
    if (ControlInput* input = FindControlInput()) input->ClearUnlatchedActions();
}

// The own pilot's input has no effect while boarding or getting off, nor does its weapon lock on; another
// player's vehicle follows its motion's root instead of the server pose.
void WaitFrame(const VehicleSide& side, PlayerObject& player) {
    if (side.own) {
        if (ObjectDataManager* objects = GetGameState()->objectDataManager)
            objects->SetControlStateFlag(true);
        ClearUnlatchedInput();
        return;
    }
    player.SetControlRoutine(kLayer, 3, VehicleOtherTurnRootBlendOnce);
    player.SetControlRoutine(kLayer, 4, VehicleOtherMoveRootFollowOnce);
}

bool CachedExcavating(const PlayerObject& player, bool& excavating) {
    ActionState action;
    if (!OwnPlayerData().PlayerCache().GetActionState(std::uint32_t(player.playerId), action)) return false;
    excavating = action.action == kExcavating;
    return true;
}

// Mining dust under each muzzle of the held weapon, on the lower of two ground heights found there.
void RaiseDust(PlayerObject& player) {
    AttachedPart* part = player.machineModel ? player.machineModel->GetActiveAttachedPart() : nullptr;
    const WeaponPart* weapon = part ? part->GetWeaponRecord() : nullptr;
    if (!weapon) return;
    const std::uint32_t start = part->MuzzleCursor();
    for (std::uint32_t left = weapon->GetMuzzleCount(); left > 0; --left) {
        tagQN_3DQST muzzle;
        if (!part->GetNextMuzzleTransform(muzzle, true)) return;
        tagQN_3DVECTOR at = muzzle.translation;
        float first = at.z;
        FindGroundHeightRaised(first, at.x, at.y);
        float second = first;
        FindGroundHeightRaised(second, at.x, at.y);
        at.z = std::min(first, second);
        WorldViewPort::Get().SpawnMiningDust(*GetGameState(), at, kDustScale);
        if (part->MuzzleCursor() == start) return;
    }
}

}  // namespace

void RunDeath(const VehicleSide& side) {
    if (side.own) ClearUnlatchedInput();
    RunMachineDeath(Self(), !side.own);
}

void RunBoarding(const VehicleSide& side) {
    PlayerObject& player = Self();
    WaitFrame(side, player);
    if (StateValue(player) == 0) {
        Play(player, InGroundArea() ? kBoardGround : kBoardSpace, 0, 0);
        SetStateValue(player, 99);
        return;
    }
    const std::int32_t playing = Playing(player);
    if (playing != kGroundStand && playing != kSpaceStand) return;
    Install(player, side.stand);
    EndWaitSequence(player);
}

void RunGetOff(const VehicleSide& side) {
    PlayerObject& player = Self();
    WaitFrame(side, player);
    switch (StateValue(player)) {
        case 0:
            if (side.own) player.localVelocity.x = player.localVelocity.y = 0.0f;
            Play(player, InGroundArea() ? kGetOffGround : kGetOffSpace);
            SetStateValue(player, 10);
            AcceptInWait(player, side.own ? kOwnGetOffAccepts : kOtherGetOffAccepts);
            break;
        case 10:
            SetStateValue(player, 99);
            if (side.own) {
                AcceptInWait(player, kOwnGetOffOkAccepts);
            } else {
                EndWaitSequence(player);
                PlayerObject::AddStatus(&player, 1, PlayerObject::kChangeVehicle);
            }
            break;
        default:
            // The own get-off waits for GETOFF_OK (the form change) or WAITCANCEL (standing again).
            break;
    }
}

void RunExcavation(const VehicleSide& side) {
    PlayerObject& player = Self();
    switch (StateValue(player)) {
        case 0:
            player.stateTimer = 0.0f;
            StopSlotFour(player);
            InstallWeapon(player, side.weaponIdle);
            Play(player, kDigStart);
            SetStateValue(player, 10);
            break;
        case 10: {
            bool excavating = true;
            // Without an answer of the cache the excavation goes on.
            if (Playing(player) == kDigLoop && CachedExcavating(player, excavating) && !excavating) {
                Play(player, kDigEnd);
                SetStateValue(player, 99);
            }
            break;
        }
        default:
            if (Playing(player) != kDigRest) break;
            Play(player, kGroundStand);
            Install(player, side.stand);
            break;
    }
    if (StateValue(player) == 10 && Playing(player) == kDigLoop) {
        player.stateTimer -= FrameTime();
        if (player.stateTimer <= 0.0f) {
            player.stateTimer = kDustInterval;
            RaiseDust(player);
        }
    }
    if (!side.own) return;
    player.localVelocity = {};
    if (ControlInput* input = FindControlInput()) input->SteeringVector = {};
}

int CheckExcavation(const VehicleSide& side) {
    PlayerObject& player = Self();
    bool excavating = false;
    if (!CachedExcavating(player, excavating) || !excavating) return 0;
    const std::int32_t playing = Playing(player);
    if (playing == kDigStart || playing == kDigLoop) return 0;
    Install(player, side.excavate);
    return 1;
}

}  // namespace vehicle

namespace {

constexpr vehicle::VehicleSide kOwnSide{true, VehicleOwnStand, VehicleWeaponIdle, VehicleOwnExcavate};
constexpr vehicle::VehicleSide kOtherSide{false, VehicleOtherStand, DoNothing, VehicleOtherExcavate};

}  // namespace

void VehicleOwnDeath() { vehicle::RunDeath(kOwnSide); }
void VehicleOwnBoarding() { vehicle::RunBoarding(kOwnSide); }
void VehicleOwnGetOff() { vehicle::RunGetOff(kOwnSide); }
void VehicleOwnExcavate() { vehicle::RunExcavation(kOwnSide); }
int VehicleOwnExcavationCheck() { return vehicle::CheckExcavation(kOwnSide); }

void VehicleOtherDeath() { vehicle::RunDeath(kOtherSide); }
void VehicleOtherBoarding() { vehicle::RunBoarding(kOtherSide); }
void VehicleOtherGetOff() { vehicle::RunGetOff(kOtherSide); }
void VehicleOtherExcavate() { vehicle::RunExcavation(kOtherSide); }
int VehicleOtherExcavationCheck() { return vehicle::CheckExcavation(kOtherSide); }
