#pragma once

struct tagQN_TASK;

// The logon scene's task "Logon": its data is the scene's LogonScene, destroyed with the task. The
// scene's first request is posted and taken at once (2, the guideline; the panels that run each request
// join the scene as they are built).
tagQN_TASK* CreateLogonTask();

// The title scene's TCB "SceneTitle" on the "Main" task (order 1). The title ends with the scene result 1
// once it has been shown; until its screens exist there is nothing to show and it waits.
struct tagQN_TCB;
tagQN_TCB* CreateSceneTitleTcb();
