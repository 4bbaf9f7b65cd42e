// The own player's human form: its installer, status dispatcher, action-slot runner, turn and move steps,
// the waits of a boarding, a rescue and a transport, and the gesture.
#include <algorithm>
#include <array>
#include <cstdint>

#include "client/core/GameState.h"
#include "client/core/SessionPort.h"
#include "client/core/WorldViewPort.h"
#include "client/model/HumanModel.h"
#include "client/model/objdata/ControlInput.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/ControlSets.h"
#include "client/player/HumanControl.h"
#include "client/player/HumanFormSteps.h"
#include "client/player/HumanInput.h"
#include "client/player/PlayerFormChange.h"
#include "client/player/StatusDispatch.h"

using namespace humanform;

namespace {

constexpr float kCameraNear = 3.0f, kCameraFar = 10.0f;
constexpr float kCameraStart = kCameraNear + (kCameraFar - kCameraNear) * 0.3f;
// Radians per second for a full steering offset.
constexpr float kSteerRate = 1.0472f;
constexpr float kUpright = 0.99999f;
constexpr std::int32_t kFirstGesture = 169, kLastGesture = 175, kGestureCount = 7;
constexpr std::int32_t kGroundStand = 82, kWaitMotion = 161;
constexpr float kGestureRadius = 1000.0f;
// What a wait lets through besides WAITCANCEL: its _OK bit, with the wait bit.
constexpr std::uint32_t kRideAccepts = 0x805, kRescueAccepts = 0x8005, kTransportAccepts = 0x20005;

bool CancelWait(PlayerObject& player) {
    SetMotion(player, kGroundStand);
    Install(player, HumanOwnIdle);
    EndWaitSequence(player);
    player.status &= ~PlayerObject::kWaitCancel;
    return false;
}

// Any sequence event stops the gesture.
void StopGesture(PlayerObject& player) {
    StopMotion(player, 1);
    ClearGestureSlot(player);
}

constexpr int kLayer = PlayerObject::kHumanLayer;
// An _OK bit begins the form change; the same bit, raised again, is the event for the set it installs.
constexpr StatusRow kSequenceRows[] = {
    {PlayerObject::kRide, StartWaitRow<kLayer, HumanOwnRideWait, PlayerObject::kRide>},
    {PlayerObject::kRideOk, FormChangeRaisingRow<BeginOwnFormChange, PlayerObject::kRideOk>},
    {PlayerObject::kRescue, StartWaitRow<kLayer, HumanOwnRescueWait, PlayerObject::kRescue>},
    {PlayerObject::kRescueOk, FormChangeRaisingRow<BeginOwnFormChange, PlayerObject::kRescueOk>},
    {PlayerObject::kTransport, StartWaitRow<kLayer, HumanOwnTransportWait, PlayerObject::kTransport>},
    {PlayerObject::kTransportOk, FormChangeRaisingRow<BeginOwnFormChange, PlayerObject::kTransportOk>},
    {PlayerObject::kChangeVehicle, FormChangeRow<BeginOwnFormChange>},
    {PlayerObject::kWaitCancel, CancelWait},
    {PlayerObject::kEquipChange, ChangeEquipmentRow},
};
constexpr StatusRow kFrameRows[] = {
    {PlayerObject::kAttack, ClearStatusRow<PlayerObject::kAttack>},
    {PlayerObject::kGesture, StartAndClearRow<HumanOwnStartGesture, PlayerObject::kGesture>},
};
constexpr StatusDispatchTable kOwnTable{kSequenceRows, StopGesture, true, kFrameRows};

// On the ground the body rights itself toward the vertical, by at most the whole way in a frame.
void Upright(PlayerObject& player) {
    constexpr tagQN_3DVECTOR kUp{0.0f, 0.0f, 1.0f};
    const tagQN_3DVECTOR up = player.pose.rotation.Rotate(kUp).Normalized();
    if (up.Dot(kUp) >= kUpright) return;
    tagQN_QUATERNION correction;
    correction.Vector(up, kUp);
    tagQN_QUATERNION step;
    step.Lerp(tagQN_QUATERNION{}, correction, std::min(FrameTime(), 1.0f));
    player.pose.rotation = step * player.pose.rotation;
}

// rotationDelta, then the steering turn of the frame, applied in body axes.
void TurnBody(PlayerObject& player, const tagQN_3DVECTOR& steering) {
    player.rotationDelta = player.rotationDelta * tagQN_QUATERNION::FromEuler(steering * FrameTime());
    player.pose.rotation = player.pose.rotation * player.rotationDelta;
    player.rotationDelta = tagQN_QUATERNION{};
}

// The frame's velocity, with the motion's root offset when there is one, moves the body.
void MoveBody(PlayerObject& player, const tagQN_3DVECTOR& rootOffset) {
    player.displacement = player.pose.rotation.Rotate(rootOffset);
    player.displacement += player.pose.rotation.Rotate(player.localVelocity * FrameTime());
    player.pose.translation += player.displacement;
    player.displacement = {};
}

// The waits keep the input from the body: the control state is raised and the unlatched actions cleared.
void HoldInputForWait() {
    GameState& state = *GetGameState();
    if (state.objectDataManager) state.objectDataManager->SetControlStateFlag(true);
    if (ControlInput* input = FindControlInput()) input->ClearUnlatchedActions();
}

void StopWalking(PlayerObject& player) { player.localVelocity.x = player.localVelocity.y = 0.0f; }

// The rescue and transport waits: the waiting motion until it ends in standing, then waiting for the _OK.
void MotionWait(std::uint32_t accepts) {
    HoldInputForWait();
    PlayerObject& player = Self();
    switch (StateValue(player)) {
        case 0:
            StopWalking(player);
            SetMotion(player, kWaitMotion);
            SetStateValue(player, 10);
            break;
        case 10:
            if (Playing(player) != kGroundStand) break;
            SetStateValue(player, 99);
            AcceptInWait(player, accepts);
            break;
        case 99:
            if (Playing(player) == kGroundStand) SetMotion(player, kWaitMotion);
            break;
        default:
            break;
    }
}

}  // namespace

void InstallHumanControlOwn(PlayerObject* player) {
    GameState& state = *GetGameState();
    WorldViewPort::Get().SetPlayerCamera(state, kCameraNear, kCameraFar, kCameraStart, 0);
    player->SetControlRoutine(PlayerObject::kHumanLayer, 0, HumanOwnStatusDispatch);
    player->SetControlRoutine(PlayerObject::kHumanLayer, 2, RunHumanActionSlots);
    player->SetControlRoutine(PlayerObject::kHumanLayer, 3, HumanOwnTurnStep);
    player->SetControlRoutine(PlayerObject::kHumanLayer, 4, HumanOwnMoveStep);
    ClearGestureSlot(*player);
    Install(*player, HumanOwnIdle);
    StartHumanMotions(*player);
    // On the ground the height of the origin's cell goes into the position.
    if (state.IsGroundArea()) {
        player->pose.translation.z += static_cast<float>(state.worldOrigin.z) * 1000.0f;
        state.worldOrigin.z = 0;
    }
}

void RunHumanActionSlots() { Self().CallActionSlots(PlayerObject::kHumanLayer); }

void HumanOwnStatusDispatch() { DispatchStatus(Self(), kOwnTable); }

int HumanOwnStartGesture() {
    PlayerObject& player = Self();
    const std::int32_t upper = Playing(player, 1);
    // Compared unsigned: a negative number is no gesture either.
    if ((upper >= kFirstGesture && upper <= kLastGesture) ||
        static_cast<std::uint32_t>(player.statusValue) >= kGestureCount)
        return 0;
    player.SetActionSlot(PlayerObject::kHumanLayer, 0, HumanOwnGesture, 0);
    return 1;
}

void HumanOwnGesture() {
    PlayerObject& player = Self();
    if (player.GetActionSlotValue(PlayerObject::kHumanLayer, 0) == 0) {
        const std::int32_t gesture = player.statusValue;
        SessionPort::Get().SendActionInfo(gesture, kGestureRadius);
        SetMotion(player, kFirstGesture + gesture, 0, 0.0f, 1);
        player.SetActionSlotValue(PlayerObject::kHumanLayer, 0, 99);
    } else {
        EndGestureWhenStanding(player);
    }
}

void HumanOwnTurnStep() {
    PlayerObject& player = Self();
    tagQN_3DVECTOR steering = Steering() * kSteerRate;
    const bool mouseSteer = Held(Mouse_Steer);
    if (InGroundArea()) {
        Upright(player);
        steering = mouseSteer ? tagQN_3DVECTOR{0.0f, 0.0f, steering.z} : tagQN_3DVECTOR{};
    } else if (!mouseSteer) {
        steering = {0.0f, steering.y, 0.0f};
    }
    player.rotationDelta = player.humanModel ? player.humanModel->GetRotation() : tagQN_QUATERNION{};
    // The motion's own turn must not turn the velocity in the world.
    if (!(player.rotationDelta == tagQN_QUATERNION{}))
        player.localVelocity = player.rotationDelta.Conjugate().Rotate(player.localVelocity);
    TurnBody(player, steering);
}

void HumanOwnDirectTurnStep() {
    PlayerObject& player = Self();
    const tagQN_3DVECTOR steering{0.0f, 0.0f, Held(Mouse_Steer) ? Steering().z * kSteerRate : 0.0f};
    player.rotationDelta = tagQN_QUATERNION{};
    TurnBody(player, steering);
    player.SetControlRoutine(PlayerObject::kHumanLayer, 3, HumanOwnTurnStep);
}

void HumanOwnMoveStep() {
    PlayerObject& player = Self();
    MoveBody(player, player.humanModel ? player.humanModel->GetPosition() : tagQN_3DVECTOR{});
}

void HumanOwnDirectMoveStep() {
    PlayerObject& player = Self();
    MoveBody(player, {});
    player.SetControlRoutine(PlayerObject::kHumanLayer, 4, HumanOwnMoveStep);
}

void HumanOwnRideWait() {
    HoldInputForWait();
    PlayerObject& player = Self();
    switch (StateValue(player)) {
        case 0:
            StopWalking(player);
            SetStateValue(player, 10);
            break;
        case 10:
            SetStateValue(player, 99);
            AcceptInWait(player, kRideAccepts);
            break;
        default:
            break;
    }
}

void HumanOwnRescueWait() { MotionWait(kRescueAccepts); }
void HumanOwnTransportWait() { MotionWait(kTransportAccepts); }
