#pragma once

#include <cstdint>

struct tagQN_TASK;
struct tagQN_TCB;

// The area-transfer sequence "MovieSceneTcb" on the "Main" task: a shuttle's launch (started in a ground
// area) or re-entry (started in space). It plays the first half of its cut-scene before the change of game
// server and the second half after the login on the new one, framed by the city title's fades; meanwhile
// it hides the menu bar's windows, holds the world's tasks, moves the own player and the world origin to the
// new area, switches terrain, shadows, field effects, music and the map windows between their ground and
// space forms, and resumes the world. While one runs a close of the window is refused; its end (also a
// deletion by the game scene's teardown) lets a close ask with the logout window again.

// The first half, while a change of server is pending (the session's reserved game server); no movie when
// skip is 1. It sends the Com task to log out of the old server and lets it register the player once the
// new server's login is done. 1 when started; 0 without an area table, without a pending change, in an
// area that is neither ground nor space, or while one runs.
std::int32_t CreateMovieSceneTcb(std::uint8_t skip);
// The second half after a login on the new server, of the kind the player arrives by: the session's
// cluster, 1 the ground (re-entry), 2 space (launch). It waits until the own machine stands, then lets the
// Com task register the player. 1 when started; 0 for another cluster, without an area table or while one
// runs: the caller then registers the player itself.
std::int32_t CreateMovieSceneTcbEx(std::uint8_t skip);
bool IsMovieSceneRunning();
// The game scene's teardown ends a running sequence; its end routine runs as usual.
void DeleteMovieSceneTcb();

// The routines of the two chains, one step each.
void ReentryStartTcb();
void ReentryArrivalTcb();
void ReentrySwitchTcb();
void ReentryPrepareTcb();
void ReentryPlayTcb();
void ReentryResumeTcb();
void ReentryFinishTcb();
void LaunchStartTcb();
void LaunchArrivalTcb();
void LaunchSwitchTcb();
void LaunchPrepareTcb();
void LaunchPlayTcb();
void LaunchResumeTcb();
void LaunchFinishTcb();
// The init routines make the sequence's work and refuse closes; the end routine deletes the work and
// installs the logout window's hook.
void ReentryInit(tagQN_TASK* task, tagQN_TCB* tcb);
void LaunchInit(tagQN_TASK* task, tagQN_TCB* tcb);
void MovieSceneEnd(tagQN_TASK* task, tagQN_TCB* tcb);
