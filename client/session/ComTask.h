#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct tagQN_RESTORECALLBACK;
struct tagQN_TASK;
struct tagQN_TCB;

// The data object of the "Com" task, on which the client runs its connection life cycle. Main thread only.
struct ComTaskData {
    static constexpr std::uint32_t kCoordRequestCycle = 150;

    // (value + 1) modulo 150.
    void AdvanceCoordRequestCounter() {
        coordRequestCounter = (coordRequestCounter + 1) % kCoordRequestCycle;
    }

    tagQN_TCB* receiverTcb = nullptr;
    std::uint32_t coordRequestCounter = 0;
    tagQN_TCB* crimeCountTcb = nullptr;
    // Seconds between two coordinate-list requests.
    float coordRequestInterval = 2.0f;
    tagQN_TCB* serverStatePollTcb = nullptr;
    tagQN_TCB* noticePollTcb = nullptr;
    tagQN_TCB* announcementPollTcb = nullptr;
    tagQN_TCB* coordWaitTcb = nullptr;
    // 2 after a forced logout.
    std::int32_t logoutKind = 1;
    // The waiting position while the game-server reservation is queued.
    std::int32_t queueCount = 0;
    // 1: logged in to a newly reserved game server, waiting for the area transfer to go on; 2: the queued
    // reservation was granted and the logon scene waits for the player; 0 otherwise.
    std::int32_t stage = 0;
    // The game server the login server reserved.
    std::string gameServerAddress;
    std::uint32_t gameServerPort = 0;
    // The graphics-restore callback registered when the game's UI was loaded.
    tagQN_RESTORECALLBACK* restoreCallback = nullptr;
    // The control-timer span the logout must end in, set by a stop from outside.
    struct LogoutBound {
        float from = 0.0f;
        float seconds = 0.0f;
    };
    std::optional<LogoutBound> logoutBound;
};

// The work area of the "Receiver" TCB: the control-timer reading at which the current wait began.
struct ComWait {
    float startedAt = 0.0f;
};

// Creates the "Com" task with a fresh data object; the Main routine keeps it in the game state.
tagQN_TASK* CreateComTask(const char16_t* name, std::uint32_t order);
// The "Com" task of the game state, and its data object (null while there is no task).
tagQN_TASK* GetComTask();
ComTaskData* GetComTaskData();
// The task's end: deletes the data object, closes both game-server connections and destroys the session.
void OnComTaskEnd(tagQN_TASK* task);

// The connection state machine's TCB, made on first use.
tagQN_TCB* CreateReceiverTcb();
// A wait begins now (the game state's control timer), for the TCB or, when null, the running TCB.
void StartComWaitTimer(tagQN_TCB* tcb);
// True once more than limit seconds have passed since the wait began.
bool ComWaitTimedOut(float limit, tagQN_TCB* tcb);

// A stop from outside: the logout ends within the seconds from now, whatever its own waits allow.
void BoundLogout(float seconds);
// True once the share (0 to 1) of the logout's bound has passed; false while the logout is unbounded.
bool ComLogoutBoundPassed(float share);

// The routine of an idle "Receiver": the TCB stays and does nothing.
void ComIdle();

// The scenes move the "Receiver" on. The first makes it when there is none; the others do nothing without
// one. The waits start their timer and show the busy cursor.
void SetComStateWaitLoginServerConnect();
void SetComStateWaitCreatePlayer();
void SetComStateWaitDeletePlayer();
void SetComStateWaitReserveGameServer();
// A queued reservation was granted: connect to the game server.
void SetComStateConnectGameServer();
// The player cancelled the queue wait; idle, with the stage cleared.
void SetComStateIdleClearFlag();
// The system error box stops the receiving.
void SetComStateIdle();
// The game scene ends: the player logs out.
void SetComStateLogout();
// An area transfer moves the player to another game server.
void SetComStateLogoutGameServer();
// After the movie of a first entry or a change of server, the own player is registered.
void SetComStateRegisterCoordMgr();

// While the criminal count is above 0, "CheckCrimeCountTcb" asks the server to decrement it once per
// configured interval. Null, and nothing created, when the TCB exists already.
tagQN_TCB* CreateCheckCrimeCountTcb();
void CheckCrimeCountTcb();
// Lets "CheckCrimeCountTcb" go on once its decrement is answered or could not be sent.
void ResumeCheckCrimeCountTcb();
