#pragma once
// Game-information handlers of mining, of actions relayed from other clients, of the reservation of
// another game server and of the account's status. Each answers whether it took its message.

bool OnGameInfoExcavation();
bool OnGameInfoMineInfo();
bool OnGameInfoClientPacket();
bool OnGameInfoReserveAnotherGameFE();
bool OnGameInfoUserStatusOnAcccountDB();
