#pragma once
// Game-information handlers about players: other players' information and looks, the own criminal count,
// skills and status, a forced move, an exile and a completed quest. Each answers whether it took its
// message.

bool OnGameInfoSimplePlayerInfo();
bool OnGameInfoUpdateCriminalCount();
bool OnGameInfoPlayerLooksBuff();
bool OnGameInfoChangeSkillManagement();
bool OnGameInfoChangeStatusManagement();
bool OnGameInfoGrowBattleSkill();
bool OnGameInfoUpdateProficiency();
// A forced move by a player the client does not know is reported to the server, not applied.
bool OnGameInfoCompulsionMove();
// Box 85 whatever the message holds.
bool OnGameInfoExilePlayer();
bool OnGameInfoCompleteQuestBuff();
