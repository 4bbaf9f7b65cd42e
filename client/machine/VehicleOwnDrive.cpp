// The own ground vehicle between its sequences: standing, spinning on the spot, the screen-edge turns,
// driving forward and in reverse, and the hard brake.
#include <algorithm>

#include "client/machine/MachineMovement.h"
#include "client/machine/VehicleControl.h"
#include "client/machine/VehicleSteps.h"
#include "client/player/BodyParameters.h"
#include "client/player/HumanInput.h"
#include "client/player/MachineDust.h"

using namespace vehicle;

namespace {

// The ground-vehicle row of the body parameters.
constexpr int kBodyRow = 1;
constexpr float kBaseCruise = 10.0f;
// Above this speed Move_Back brakes hard, and the hard brake ends at or below the second.
constexpr float kHardBrakeSpeed = 60.0f, kHardBrakeEnd = 30.0f;
constexpr float kHardBrakeRate = 50.0f;
constexpr float kCounterFactor = 3.0f;
constexpr float kReverseShare = 0.5f;
constexpr float kSlowestSpin = 0.3f;
// machineFlags bit 0: the vehicle raises dust while coasting.
constexpr std::uint32_t kCoastDust = 0x1;

void ClearSteer() { Consume(Steer_Left, Steer_Down); }

// value moved toward target by step, never past it.
float Toward(float value, float target, float step) {
    return value > target ? std::max(value - step, target) : std::min(value + step, target);
}

// The forward speed of the frame by the move actions held.
float DriveSpeed(PlayerObject& player, float v) {
    const float s = GetBodySpeedParam(kBodyRow), a = GetBodyParamLimited(kBodyRow) * FrameTime();
    const float m = GetBodyCruiseSpeed(kBodyRow), c = LimitBodySpeed(kBodyRow, kBaseCruise);
    const bool front = Held(Move_Front), back = Held(Move_Back), accel = Held(Accel);
    if (front && !back) {
        EmitMachineDust(&player);
        if (v < 0.0f) return v + kCounterFactor * a;
        // The floor comes after the cap: with M above S the speed settles at M.
        if (accel) return std::max(v > s ? v - a : std::min(v + a, s), m);
        return Toward(v, c, a);
    }
    if (back && !front) {
        EmitMachineDust(&player);
        if (v > 0.0f) return v - kCounterFactor * a;
        if (accel) {
            const float top = kReverseShare * s;
            return std::min(v >= -top ? std::max(v - a, -top) : v + a, -m);
        }
        return Toward(v, -kReverseShare * c, a);
    }
    v = Toward(v, 0.0f, a);
    if ((player.machineFlags & kCoastDust) && v != 0.0f) EmitMachineDust(&player);
    return v;
}

}  // namespace

void VehicleOwnStand() {
    if (!InGroundArea()) return;
    PlayerObject& player = Self();
    if (VehicleOwnTryEdgeTurn()) return;
    // A vehicle still moving (the hard brake ends at 30) coasts down in the driving state instead of
    // gliding on at its speed while standing.
    if (player.localVelocity.y != 0.0f) {
        Install(player, VehicleOwnDrive);
        return;
    }
    if (Held(Steer_Left) || Held(Steer_Right)) {
        Install(player, VehicleOwnSpinTurn);
        ClearSteer();
        return;
    }
    VehicleOwnTryDrive();
}

int VehicleOwnTryEdgeTurn() {
    if (!Held(Edge_Any) || !(Held(Edge_Left) || Held(Edge_Right) || Held(Edge_Bottom) || Held(Edge_Top)))
        return 0;
    PlayerObject& player = Self();
    Play(player, Held(Edge_Right) ? kEdgeRight : Held(Edge_Left) ? kEdgeLeft : kEdgeAbout);
    player.localVelocity.x = player.localVelocity.y = 0.0f;
    Install(player, VehicleOwnEdgeTurn);
    ClearSteer();
    return 1;
}

int VehicleOwnTryDrive() {
    if (!Held(Move_Front) && !Held(Move_Back)) return 0;
    Install(Self(), VehicleOwnDrive);
    return 1;
}

void VehicleOwnEdgeTurn() {
    PlayerObject& player = Self();
    // The turn comes from the motion's root rotation, until the motion has played back into standing.
    if (Playing(player) == kGroundStand) Install(player, VehicleOwnStand);
    ClearSteer();
}

void VehicleOwnSpinTurn() {
    PlayerObject& player = Self();
    player.localVelocity.x = player.localVelocity.y = 0.0f;
    if (VehicleOwnTryDrive()) return;
    const float z = Steering().z;
    if (Held(Steer_Right)) {
        SetSpeed(player, std::max(kSlowestSpin, -z));
        PlayIfOther(player, kSpinRight);
    } else if (Held(Steer_Left)) {
        SetSpeed(player, std::max(kSlowestSpin, z));
        PlayIfOther(player, kSpinLeft);
    } else {
        Play(player, kGroundStand);
        Install(player, VehicleOwnStand);
    }
}

void VehicleOwnDrive() {
    PlayerObject& player = Self();
    player.localVelocity.x = 0.0f;
    if (Held(Move_Back) && !Held(Move_Front) && player.localVelocity.y > kHardBrakeSpeed) {
        Install(player, VehicleOwnBrake);
        return;
    }
    float& v = player.localVelocity.y;
    v = DriveSpeed(player, v);
    if (v == 0.0f) {
        Play(player, kGroundStand);
        Install(player, VehicleOwnStand);
    } else if (v > 0.0f) {
        PlayDriveMotion(player, kForward, v, ForwardReference(player));
    } else {
        PlayDriveMotion(player, kReverse, -v, BackwardReference(player));
    }
    player.SetControlRoutine(kLayer, 3, VehicleOwnDriveTurn);
    player.SetControlRoutine(kLayer, 4, OwnMachineApplyVelocity);
}

void VehicleOwnBrake() {
    PlayerObject& player = Self();
    player.localVelocity.x = 0.0f;
    float& v = player.localVelocity.y;
    v = std::max(v - kHardBrakeRate * FrameTime(), 0.0f);
    if (v <= kHardBrakeEnd) {
        Play(player, kGroundStand);
        Install(player, VehicleOwnStand);
    } else {
        PlayIfOther(player, kHardBrake);
    }
    EmitMachineDust(&player);
}
