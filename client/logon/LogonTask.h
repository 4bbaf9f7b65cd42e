#pragma once

struct tagQN_TASK;
struct tagQN_TCB;
class LogonScene;

// The logon scene's task "Logon": its data is the scene's LogonScene, destroyed with the task. The windows
// are built, "Animation TCB" made, and the first request (2, the guideline, or 5 when the game state says
// to skip it) posted and taken, so that the first frame already runs it.
tagQN_TASK* CreateLogonTask();

// The logon windows in their order, from the logon faces and layouts; none when a face or layout file
// fails. The guideline window ends active and shown.
void BuildLogonWindows(LogonScene& scene);

// "Animation TCB": the scene's teardown on the session's mode 3, otherwise the panel of the current
// request kept running.
void LogonAnimationTcb();
