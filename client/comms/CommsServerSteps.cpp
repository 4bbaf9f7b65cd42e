/*
 * Logs in to the communication server and sets up the own team, as a chain of routines on one TCB.
 * StartCommunicationServerLogin sends the request and makes the TCB; each wait then polls through
 * AwaitNotice and, on success, replaces the TCB's routine with the next one, ending in the pump.
 * The work's startTime is restarted at both changes of routine. For a player with a team a second
 * TCB waits for the team's information, stores it in the session and deletes itself.
 */
#include "client/comms/CommsServerSteps.h"

#include <algorithm>

#include "client/comms/TeamMessageDispatch.h"
#include "client/core/GameState.h"
#include "client/core/SysErrMsgBoxRequest.h"
#include "client/core/TeamWindowsPort.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/session/CommsRecords.h"
#include "client/session/CommsServerConnection.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kLoginOrder = 1;
constexpr std::uint32_t kWaitOrder = 6;
constexpr const char16_t* kLoginName = u"ConCommunicationServer";
constexpr const char16_t* kWaitName = u"WaitTeamInfoResultcb";
constexpr float kLoginWait = 60.0f;
constexpr float kStatusWait = 180.0f;
constexpr std::uint32_t kLoginNotice = 0x8001;
constexpr std::uint32_t kStatusNotice = 0x8004;
constexpr std::uint32_t kEndNotice = 0x8007;
constexpr std::int32_t kNoLoginNotice = 65;
constexpr std::int32_t kLoginRefused = 62;
constexpr std::int32_t kNoStatusNotice = 67;
constexpr std::int32_t kServerEnded = 97;
constexpr std::uint32_t kOnline = 1;

struct TeamWaitWork {
    std::uint32_t id = 0;
};

CommsServerConnection& Connection() { return GetCommsServerConnection(); }
float Now() { return GetGameState()->controlTimer.Control(tagQN_CONTROLTIMER::kRead); }
CommsLoginWork& Work() { return CurrentWork<CommsLoginWork>(); }

// Deletes the running TCB, so a caller has to return at once and leave the work alone.
void EndWithError(std::int32_t code) {
    ShowSysErrMsgBox(code);
    tagQN_TCB* self = QnCurrentTcb();
    self->pTask->DeleteTcb(self);
}

// The login's waits: the error on a time-out or the end notice; else the awaited notice, or false.
bool AwaitNotice(float wait, std::int32_t timeoutError, std::uint32_t awaited, CommsMessage& message) {
    // The time limit is tested before the queue, so a notice still queued when the limit has
    // passed is not read.
    if (Now() - Work().startTime > wait) {
        EndWithError(timeoutError);
        return false;
    }
    // One notice is taken per run, and one that is neither the end notice nor the awaited one is
    // dropped.
    if (!Connection().Poll(message)) return false;
    if (message.id == kEndNotice) {
        EndWithError(kServerEnded);
        return false;
    }
    return message.id == awaited;
}

void SetUpOwnTeam() {
    CommsServerConnection& connection = Connection();
    ClientSession& session = *GetClientSession();
    session.teamId = static_cast<std::int32_t>(connection.ownTeamId);
    TeamWindowsPort& windows = TeamWindowsPort::Get();
    // Without a team no information is requested, and so no TCB is made to wait for it.
    if (connection.ownTeamId == CommsServerConnection::kNone) {
        windows.SetFirstControlEnabled(false);
        windows.ShowWindow(team_window::kMembers, false);
    } else {
        connection.RequestTeamInfo();
        CreateWaitTeamInfoResultTcb(connection.ownTeamId);
    }
    const PlayerObject* own = GetGameState()->GetOwnPlayer();
    // The rank goes out as 0 while there is no own player object.
    connection.SendTeamPlayerInfo(session.PlayerRecord().sex, own ? static_cast<std::uint8_t>(own->rank) : 0);
}

}  // namespace

void StartCommunicationServerLogin(tagQN_TASK* task) {
    ClientSession& session = *GetClientSession();
    Connection().RequestLogin(session.PlayerId(), session.kqc_Freedom::PlayerName());
    // Left at 0.0, startTime would make the wait count the timer's whole run: with the timer at
    // 90, the first check would already exceed 60.
    if (tagQN_TCB* login =
            task->CreateTcbWith<CommsLoginWork>(kLoginName, kLoginOrder, ConCommunicationServerTcp))
        static_cast<CommsLoginWork*>(login->pWork)->startTime = Now();
}

void ConCommunicationServerTcp() {
    CommsMessage message;
    if (!AwaitNotice(kLoginWait, kNoLoginNotice, kLoginNotice, message)) return;
    if (ReadNotice<CommsLoginNotice>(message).value2 == CommsServerConnection::kNone) {
        EndWithError(kLoginRefused);
        return;
    }
    QnCurrentTcb()->routine = ConCommunicationServerTcpStatus;
    // The 180 seconds of the next wait start here, so time spent on the login does not count.
    Work().startTime = Now();
    Connection().RequestSetStatus(kOnline);
}

void ConCommunicationServerTcpStatus() {
    CommsMessage message;
    // Any player's status ends the wait: the id alone is looked at.
    if (!AwaitNotice(kStatusWait, kNoStatusNotice, kStatusNotice, message)) return;
    // From here on startTime is the base of the pump's keep-alive, so the first one falls due over
    // 60 seconds later.
    Work().startTime = Now();
    SetUpOwnTeam();
    QnCurrentTcb()->routine = ConCommunicationServerTcpRun;
}

tagQN_TCB* CreateWaitTeamInfoTcb(std::uint32_t id, void (*routine)()) {
    tagQN_TASK* task = GetGameState()->tasks[GameState::SlotCommunication];
    if (!task) return nullptr;
    tagQN_TCB* wait = task->CreateTcbWith<TeamWaitWork>(kWaitName, kWaitOrder, routine);
    if (wait) static_cast<TeamWaitWork*>(wait->pWork)->id = id;
    return wait;
}

tagQN_TCB* CreateWaitTeamInfoResultTcb(std::uint32_t teamId) {
    return CreateWaitTeamInfoTcb(teamId, WaitTeamInfoResultcb);
}

std::uint32_t WaitedTeamInfoId() { return CurrentWork<TeamWaitWork>().id; }

void WaitTeamInfoResultcb() {
    CommsServerConnection& connection = Connection();
    const KQ_TeamInfo& team = connection.ownTeamInfo;
    const std::uint32_t teamId = WaitedTeamInfoId();
    // Until the received information carries the awaited id, the TCB stays and looks again on its
    // next run.
    if (team.TeamID != teamId) return;
    const auto& members = team.MemberList.List;
    // A team whose leader is not in its own member list, an empty list included, is reported as
    // disbanded; its id and name are stored all the same.
    if (std::none_of(members.begin(), members.end(),
                     [&](const KQ_TeamPlayerInfo& member) { return member.PlayerID == team.TeamLeaderID; }))
        TeamWindowsPort::Get().ShowTeamBox(TeamBox::kWasDisbanded, team.Name);
    ClientSession& session = *GetClientSession();
    session.teamId = static_cast<std::int32_t>(teamId);
    session.teamNames.Assign(teamId, team.Name);
    connection.RequestMemberStatus();
    tagQN_TCB* self = QnCurrentTcb();
    self->pTask->DeleteTcb(self);
}
