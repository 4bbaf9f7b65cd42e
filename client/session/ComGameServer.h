#pragma once
// The "Receiver" states on the game server: connect, game login, player registration, server time, the
// initial item information and the return of the trade box; the change of game server; and the two
// life-cycle handlers of the game-information pump.

void ComStartConnectGameServer();
void ComWaitGameServerConnect();
void ComWaitLoginGameServerReply();
void ComWaitRegisterPlayerReply();
void ComWaitServerTime();
void ComWaitContainerInfos();
void ComWaitTradeBoxReturn();
// Opens the communication server, found by its service name on the DNS server, in up to three attempts.
void ComConnectCommsServer();
// The game's UI after the communication server, once the connecting panel has slid out (retried every frame
// while a UI file cannot be loaded); then the world's view for a player never placed (with
// the area-transfer movie) or the registration with the coordinate manager.
void ComLoadGameUi();

// The own player is registered with the coordinate manager; its answer starts the game-information pump.
void ComStartRegisterCoordMgr();
void ComWaitRegisterCoordMgrReply();

// The logout at the end of the game scene: the communication server first, then the delayed logout unless
// the server logged the player out itself, then the teardown.
void ComStartLogout();
void ComStartCommsLogout();
void ComWaitCommsLogout();
void ComSelectLogout();
void ComWaitDelayLogoutReply();
void ComCloseGameServer();

void ComStartLogoutGameServer();
void ComWaitTransferLogoutReply();
void ComConnectReservedGameServer();
void ComWaitReservedGameServerConnect();
void ComWaitTransferLoginReply();
void ComWaitGCPlayerInfoReply();
void ComHandleGCPlayerInfo();

// The graphics device was restored: the windows' item pictures are made again.
void OnGraphicsRestored(void* data);

// 0x8052: the server logged the player out; both connections close and a box says why.
bool OnGameInfoForceLogout();
// 0x8043: the reservation of another game server was cancelled.
bool OnGameInfoCancelAnotherGameFEReservation();
