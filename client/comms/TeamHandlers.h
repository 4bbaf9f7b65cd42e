#pragma once
// What the client does with the communication server's team notices, one handler a notice; each takes the
// notice's record as read (a short body leaves the constructor values) after the connection has applied it.
#include "client/protocol/EquipmentQuestRecords.h"
#include "client/protocol/LoginRecords.h"
#include "client/protocol/TeamRecords.h"
#include "client/session/CommsRecords.h"

// Results of the own and the other members' team requests (sections 28 create, 29 add member, 31 expel,
// 32 leave, 33 disband; code 2 succeeded).
void OnCreateTeamResult(const CmsResultCreateTeam& result);
void OnInviteMemberResult(const CmsResult& result);
void OnExpelMemberResult(const CmsResult& result);
void OnLeaveTeamResult(const CmsResult& result);
void OnDisbandTeamResult(const KQ_ResultMsg& result);

// The team window's contents.
void OnTeamInfo(const KQ_TeamInfo& info);
void OnTeamPlayerInfo(const KQ_TeamPlayerInfo& member);
void OnMemberStatus(const comms_result& status);
void OnMemberStatusList(const CommsStatusList& list);
// Kind 2 names a team: the session keeps the name.
void OnTeamNameNotice(const CommsPlayerName& notice);

// The invitations relayed between the inviting and the invited client.
void OnTeamInvitation(const CommsTeamInvitation& invitation);
void OnInvitationAnswer(const KQ_ResultMsg& answer);
void OnInvitationCancelled(const KQ_IDMsg& cancellation);

// The "WaitTeamInfoResultcb" routines that finish a join once the own team's information lists the player
// in their work: the own player joined, another player joined, the own team was created.
void WaitJoinedTeamRoutine();
void WaitNewMemberRoutine();
void WaitCreatedTeamRoutine();
