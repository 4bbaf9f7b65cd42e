#pragma once
// The second "ConCommunicationServer" TCB of the "Communication" task: the communication-server login's
// two waits, then the steady pump of the server's notices for the rest of the game scene. Every failure
// shows a system error box and deletes the TCB.
#include <cstdint>

struct tagQN_TASK;
struct tagQN_TCB;

// The TCB's work: when the current wait began, and in the pump the time of the last keep-alive, in
// seconds of the game state's control timer.
struct CommsLoginWork {
    float startTime = 0.0f;
};

// Sends the login request with the session's own player and makes the TCB (order 1), its wait starting now.
void StartCommunicationServerLogin(tagQN_TASK* task);

// Waits up to 60.0 for the login notice 0x8001 (error 65); a refused login is error 62.
void ConCommunicationServerTcp();
// Waits up to 180.0 for a status notice 0x8004 (error 67), then sets up the own team.
void ConCommunicationServerTcpStatus();
// Once a frame: the keep-alive after 60.0 of quiet, then every queued notice; 0x8007 (error 97) ends it.
void ConCommunicationServerTcpRun();

// A "WaitTeamInfoResultcb" TCB (order 6) on the "Communication" task that the game state keeps, its work the
// id; null without the task.
tagQN_TCB* CreateWaitTeamInfoTcb(std::uint32_t id, void (*routine)());
// The id in the running "WaitTeamInfoResultcb" TCB's work.
std::uint32_t WaitedTeamInfoId();
// The wait for the own team's information after the login: the team id as its work.
tagQN_TCB* CreateWaitTeamInfoResultTcb(std::uint32_t teamId);
void WaitTeamInfoResultcb();
