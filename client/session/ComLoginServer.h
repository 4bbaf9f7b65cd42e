#pragma once
// The "Receiver" states on the login server: connect, system login, the account's players, creating and
// deleting a player, and reserving a game server (with its waiting queue). Each runs once a frame on the
// running "Receiver" and hands over by storing the next routine.

// A login-server wait: the time-out box after 90 s; the reply, when it comes, goes to its handler in the
// next frame; anything else that arrives meanwhile is dropped.
void ComWaitLoginServerConnect();
void ComWaitSystemLoginReply();
void ComHandleSystemLogin();
void ComWaitUserInfoReply();
void ComHandleUserInfo();
void ComWaitPlayerInfoReply();
void ComHandlePlayerInfo();
void ComWaitCreatePlayerReply();
void ComHandleCreatePlayer();
void ComWaitDeletePlayerReply();
void ComHandleDeletePlayer();
void ComWaitReserveGameServerReply();
void ComHandleReserveGameServer();
