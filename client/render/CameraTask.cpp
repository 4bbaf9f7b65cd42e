/*
 * Runs the player camera as four TCBs of one task, ordered so that each builds on the one before.
 * The first puts the camera on the player and suspends itself, the second applies held input, the
 * third trails the player, and the last writes and applies the camera records. They share the
 * CameraControl in the view state and pass nothing else between them. Input can resume the first
 * TCB to reset the camera.
 */
#include "client/render/CameraTask.h"

#include <algorithm>

#include "client/core/GameState.h"
#include "client/model/objdata/ControlInput.h"
#include "client/player/GamePlayers.h"
#include "client/render/Cameras.h"
#include "client/render/ViewState.h"
#include "client/world/coords/CollisionQueries.h"
#include "client/world/terrain/TerrainTask.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr float kGroundClearance = 0.6f;
// In degrees, for the profile's pitch and the user's together; stopping short of 90 keeps the view
// from tipping over the vertical.
constexpr float kPitchLimit = 80.0f;

CameraControl& Control() { return GetViewState().cameraControl; }
float FrameTime() { return QN::g_pGlobal->frameTime; }

bool Held(uint32_t action) {
    const ControlInput* input = FindControlInput();
    // Without a control input no action counts as held, so the camera simply keeps its angles and
    // distance.
    return input && input->GetActionState(action) != 0;
}

// Free-look angles stay in [0, 360).
void TurnFreeLook(float& angle, float by) {
    // A single correction is enough while a step stays below 360 degrees: 359 + 3 becomes 2, and 1
    // - 3 becomes 358.
    angle += by;
    if (by < 0.0f && angle < 0.0f) angle += 360.0f;
    if (by > 0.0f && angle >= 360.0f) angle -= 360.0f;
}

// The eye raised to the ground when it would sink into it, still looking at the target: the up vector
// turns with the view.
void KeepAboveGround(CameraRecord& camera) {
    float height = 0.0f;
    tagQN_3DVECTOR shift;
    GetTerrainOriginShift(shift);
    // The eye stays as it is when no height is found or when it is already high enough.
    if (!FindClearanceHeight(height, camera.eye, camera.eye - shift, kGroundClearance) ||
        height <= camera.eye.z)
        return;
    tagQN_3DVECTOR raised = camera.eye;
    raised.z = height;
    tagQN_QUATERNION turn;
    // Needs both view directions, so it is worked out before the eye is changed. Turning the up
    // vector by the same rotation keeps its angle to the line of sight.
    turn.Vector((camera.eye - camera.target).Normalized(), (raised - camera.target).Normalized());
    camera.up = turn.Rotate(camera.up);
    camera.eye.z = height;
}

}  // namespace

void InitCameraTask(tagQN_TASK* task) {
    // The records must exist before CameraPlayerSet writes to them.
    CreateCameraRecords(GetViewState().cameras);
    // The rising order values fix the sequence within a frame: reset, input, trailing, output.
    task->CreateTcb(u"CameraPlayerInitTcb", CameraPlayerInitTcb, 0, 0x10000, 0, nullptr, nullptr);
    task->CreateTcb(u"CameraPlayerControl", CameraPlayerControl, 0, 0x20000, 0, nullptr, nullptr);
    task->CreateTcb(u"CameraPlayerTail", CameraPlayerTail, 0, 0x30000, 0, nullptr, nullptr);
    task->CreateTcb(u"CameraPlayerSet", CameraPlayerSet, 0, 0x50000, 0, nullptr, nullptr);
}

// Returns null when the task system, the camera task or the TCB cannot be found; the camera state
// is then left untouched.
tagQN_TCB* ResumeCameraPlayerInitTcb() {
    CQnTask* tasks = QN::g_pGlobal->pTask;
    tagQN_TASK* task = tasks ? tasks->SearchTask(u"Camera") : nullptr;
    tagQN_TCB* tcb = task ? tasks->SearchTcb(task, u"CameraPlayerInitTcb") : nullptr;
    if (!tcb) return nullptr;
    task->ResumeTcb(tcb);
    // Stays 0 until CameraPlayerInitTcb has run again and the camera is back on the player.
    Control().ready = 0;
    return tcb;
}

void CameraPlayerInitTcb() {
    GameState& state = *GetGameState();
    const tagQN_3DQST own = GetOwnPlayerTransform(state);
    // Has to come before Reset, which places the smoothed transform on this target.
    GetViewState(state).cameraControl.SetTarget(&own);
    GetViewState(state).cameraControl.Reset();
    GetViewState(state).cameraControl.ready = 1;
    // Suspended rather than deleted, so that ResumeCameraPlayerInitTcb can find it by name and run
    // it again.
    QnSuspendCurrentTcb();
}

void CameraPlayerControl() {
    CameraControl& control = Control();
    // Degrees for this frame: 1.5 at 60 frames a second, or 90 a second at any frame rate.
    const float step = FrameTime() * 60.0f * 1.5f;
    // Distance for this frame: 0.6 at 60 frames a second, or 36 a second.
    const float zoomStep = FrameTime() * 60.0f * 3.0f * 0.2f;
    if (Held(54)) ResumeCameraPlayerInitTcb();
    if (Held(55)) control.orbitAngles.z -= step;
    if (Held(56)) control.orbitAngles.z += step;
    if (Held(57)) control.orbitAngles.x -= step;
    if (Held(58)) control.orbitAngles.x += step;
    const float pitchOffset = control.CurrentProfile().angleOffset.x;
    // The limit applies to the sum with the profile's pitch, and the offset is taken off again
    // before storing. With an offset of -10 the user's own pitch ranges from -70 to 90.
    control.orbitAngles.x =
        std::clamp(control.orbitAngles.x + pitchOffset, -kPitchLimit, kPitchLimit) - pitchOffset;
    if (Held(52)) control.distance = std::max(control.distance - zoomStep, control.minimumDistance);
    if (Held(53)) control.distance = std::min(control.distance + zoomStep, control.maximumDistance);
    if (Held(59)) TurnFreeLook(control.freeLookAngles.y, -step);
    if (Held(60)) TurnFreeLook(control.freeLookAngles.y, step);
    if (Held(62)) TurnFreeLook(control.freeLookAngles.z, -step);
    if (Held(61)) TurnFreeLook(control.freeLookAngles.z, step);
    if (Held(64)) TurnFreeLook(control.freeLookAngles.x, -step);
    if (Held(63)) TurnFreeLook(control.freeLookAngles.x, step);
}

void CameraPlayerTail() {
    GameState& state = *GetGameState();
    const tagQN_3DQST own = GetOwnPlayerTransform(state);
    // Hands over the new transform before Follow, which needs both this frame's and the last
    // frame's target.
    GetViewState(state).cameraControl.SetTarget(&own);
    GetViewState(state).cameraControl.Follow(FrameTime());
}

void CameraPlayerSet() {
    GameState& state = *GetGameState();
    CameraControl& control = GetViewState(state).cameraControl;
    control.UpdateShake(FrameTime());
    const tagQN_3DVECTOR shake = control.GetShakeOffset();
    // Uses the follow frame that CameraPlayerTail left this frame, so this TCB must keep the
    // higher order.
    control.BuildFrames();
    const tagQN_QUATERNION& q = control.GetViewFrame().rotation;
    const tagQN_3DVECTOR& t = control.GetViewFrame().translation;
    const float d = control.GetDistance();

    CameraRecord& game = GetViewState(state).cameras[kCameraGameScene];
    game.eye = t + shake;
    // The eye lies d behind the pivot, so without free look this point is the pivot itself. The
    // shake is left out here, so it swings the view direction as well as the eye.
    game.target = t + q.Rotate({0.0f, d, 0.0f});
    game.up = q.Rotate({0.0f, 0.0f, 1.0f}).Normalized();

    CameraRecord& back = GetViewState(state).cameras[kCameraBackScene];
    back.eye = q.Rotate({0.0f, -10.0f, 0.0f}) + shake;
    back.target = q.Rotate(back.target);
    back.up = {0.0f, 0.0f, 1.0f};

    CameraRecord& gameBack = GetViewState(state).cameras[kCameraGameBackScene];
    // The same view in units of the record's scale: eye and target are both divided, so the
    // direction does not change.
    gameBack.eye = game.eye / gameBack.scale;
    gameBack.target = game.target / gameBack.scale;
    gameBack.up = game.up;
    gameBack.width = game.width;
    gameBack.height = game.height;
    gameBack.fieldOfView = game.fieldOfView;

    // Raises the eye before the records are applied below, so the game scene is drawn from the
    // corrected position.
    KeepAboveGround(game);
    for (uint32_t index : {kCameraGameScene, kCameraGameBackScene, kCameraBackScene})
        ApplyCameraRecord(index);
}
