// The own ground vehicle's frame: the installers of both sides in the form switch's table, the own
// installer and the own status dispatcher.
#include <cstdint>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/machine/MachineActionSlots.h"
#include "client/machine/MachineAutoPilots.h"
#include "client/machine/MachineMovement.h"
#include "client/machine/MachineStatusRows.h"
#include "client/machine/VehicleControl.h"
#include "client/machine/VehicleSteps.h"
#include "client/model/ModelObject.h"
#include "client/player/ControlSets.h"
#include "client/player/PlayerFormChange.h"
#include "client/player/SharedPlayerOps.h"
#include "client/player/StatusDispatch.h"

using namespace vehicle;

namespace {

constexpr std::uint32_t kVehicleCameraPreset = 2;
// The camera starts at this share of the model's range: with a range from 10 to 20, at 14.
constexpr float kCameraStartShare = 0.4f;
constexpr std::uint32_t kDeathBits = PlayerObject::kDeath | PlayerObject::kDeathDown;

// Any sequence event lowers the weapon.
void BeforeSequenceEvent(PlayerObject& player) {
    // Both calls belong together: the first takes the motion off model slot 4, the second puts the
    // idle state into the weapon's action slot. With the motion alone stopped, the earlier weapon
    // state would stay installed during the sequence.
    StopSlotFour(player);
    InstallWeapon(player, VehicleWeaponIdle);
}

// Takes the vehicle back to standing from a wait. The own get-off needs this: once its value is 99
// RunGetOff does nothing more by itself.
bool WaitCancelRow(PlayerObject& player) {
    Play(player, kGroundStand);
    Install(player, VehicleOwnStand);
    EndWaitSequence(player);
    return ClearStatusRow<PlayerObject::kWaitCancel>(player);
}

// Fits the check to the table's hook, which takes a player and returns nothing. The result can be
// dropped because the check has already installed the excavation when it returns 1.
void ExcavationCheck(PlayerObject&) { VehicleOwnExcavationCheck(); }

constexpr StatusRow kSequenceRows[] = {
    {kDeathBits, OwnMachineDeathRow<VehicleOwnDeath>},
    {PlayerObject::kRideOk, StartWaitRow<kLayer, VehicleOwnBoarding, PlayerObject::kRideOk>},
    {PlayerObject::kGetOff, StartWaitRow<kLayer, VehicleOwnGetOff, PlayerObject::kGetOff>},
    {PlayerObject::kGetOffOk, FormChangeRow<BeginOwnFormChange>},
    {PlayerObject::kChangeVehicle, FormChangeRow<BeginOwnFormChange>},
    {PlayerObject::kAutoCruiseOk, AutoCruiseOkRow},
    {PlayerObject::kAutoCruiseMain, AutoCruiseMainRow<CreateVehicleTerraAutoPilotTcb>},
    {PlayerObject::kWaitCancel, WaitCancelRow},
    {PlayerObject::kEquipChange, EquipChangeRow},
    {PlayerObject::kEquipBroken, EquipBrokenRow},
};
// The attack gets the plain clearing row, like the gesture; no attack routine is named in this
// table, while the other side has VehicleOtherAttackStart.
constexpr StatusRow kFrameRows[] = {
    {PlayerObject::kAttack, ClearStatusRow<PlayerObject::kAttack>},
    {PlayerObject::kDamage | PlayerObject::kDamageCritical, OwnMachineDamageRow},
    {PlayerObject::kEvade, EvadeRow<kShooters>},
    {PlayerObject::kShield, ShieldRow<kShooters>},
    // A vehicle has no gestures.
    {PlayerObject::kGesture, ClearStatusRow<PlayerObject::kGesture>},
};
constexpr StatusDispatchTable kOwnTable{kSequenceRows, BeforeSequenceEvent, true,
                                        kFrameRows,    StatusHookNone,      ExcavationCheck};

}  // namespace

void RegisterVehicleControlSets() {
    SetControlSetInstaller(ControlBody::kGroundVehicle, ControlSide::kOwn, InstallVehicleControlOwn);
    SetControlSetInstaller(ControlBody::kGroundVehicle, ControlSide::kOther, InstallVehicleControlOther);
}

void InstallVehicleControlOwn(PlayerObject* player) {
    GameState& state = *GetGameState();
    // Without a model the camera keeps its settings, but the routines and states below are
    // installed all the same.
    if (const ModelObject* model = player->machineModel.get()) {
        const float first = float(model->GetCameraRangeStart()), second = float(model->GetCameraRangeEnd());
        WorldViewPort::Get().SetPlayerCamera(
            state, first, second, first + (second - first) * kCameraStartShare, kVehicleCameraPreset);
    }
    player->SetControlRoutine(kLayer, 0, VehicleOwnStatusDispatch);
    player->SetControlRoutine(kLayer, 2, RunMachineActionSlots);
    // This is the lasting routine of control slot 3. VehicleOwnDrive replaces it while driving,
    // and VehicleOwnDriveTurn puts it back, so a change here has to be made there too.
    player->SetControlRoutine(kLayer, 3, VehicleOwnTurnAndLevel);
    player->SetControlRoutine(kLayer, 4, OwnMachineApplyMotion);
    InstallWeapon(*player, VehicleWeaponIdle);
    // Installed in both areas; outside the ground area VehicleOwnStand returns at once and reads
    // no input.
    Install(*player, VehicleOwnStand);
    StartVehicleMotions(*player);
    // On the ground the vehicle works with an absolute height.
    if (state.IsGroundArea()) {
        // One unit of the origin's height is 1000 units of the pose: an origin of 2 and a pose
        // height of 150 become 0 and 2150. The origin has to be added before it is cleared, and a
        // second installation then adds nothing.
        player->pose.translation.z += float(state.worldOrigin.z) * 1000.0f;
        state.worldOrigin.z = 0;
    }
}

void VehicleOwnStatusDispatch() { DispatchStatus(Self(), kOwnTable); }
