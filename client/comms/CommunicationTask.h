#pragma once
// The "Communication" task of the game scene: its start makes the chat connection steps, the three
// watchers of the chat client's receive queues and the communication-server login; its end takes the own
// player out of every chat and closes the sessions and their windows.
struct tagQN_TASK;
struct tagQN_TCB;

// The chat connection steps' work: the deadline of the current wait and the retry interval, in seconds
// of the game state's control timer.
struct ChatConnectWork {
    float deadline = 0.0f;
    float interval = 10.0f;
};

// Order 6, the game state as its data. Called once by the game scene's set-up.
tagQN_TASK* CreateCommunicationTask();
void CommunicationTaskStart(tagQN_TASK* task);
void CommunicationTaskEnd(tagQN_TASK* task);

// The chat connection steps, one routine a step; each goes on by storing the next into its TCB.
void ChatSetServer();
void ChatOpenTransport();
// After a failed Connect: the interval, then the transport is opened again.
void ChatWaitConnect();
void ChatSendTransportLogin();
void ChatWaitTransport();
void ChatLogin();
void ChatWaitLogin();
void ChatWaitGameLogin();
void ChatMonitor();
void ChatFail();
void ChatCloseSessions();
void ChatWaitRetry();
void ChatReconnect();

// The watchers, made suspended: the chat and group watchers run from the chat login on, the friend
// watcher from the game login on.
void WatchChatMessage();
void WatchGroupMessage();
// The friend watcher's first routine lives with the friend list (FriendList.h).
void WatchFriendMessage();
