#pragma once

struct tagQN_TASK;
struct tagQN_TCB;

// The task "Camera": each frame re-initialisation on request, input, follow and output, in this order.

// Task init of "Camera": the six cameras, then the four TCBs.
void InitCameraTask(tagQN_TASK* task);
// Makes the re-initialisation run once more at its next turn (the camera then jumps to the player without
// trailing); null when the task or TCB is not there.
tagQN_TCB* ResumeCameraPlayerInitTcb();

void CameraPlayerInitTcb();
void CameraPlayerControl();
void CameraPlayerTail();
void CameraPlayerSet();
