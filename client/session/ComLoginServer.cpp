/*
 * Takes the "Receiver" from the login-server connection through system login, user info and one
 * player after another, then goes idle for the logon scene. Each state sends its request, stores a
 * wait routine, and that wait hands over to a handler which decodes the reply and picks the next
 * state. Creating or deleting a player joins this path again at the user info, while a reservation
 * leads on to the game server or into the waiting queue. The queue position and stage live in the
 * "Com" task's data, so they outlast the single routines.
 */
#include "client/session/ComLoginServer.h"

#include <cstdint>
#include <string>

#include "client/core/LogonPort.h"
#include "client/core/WindowsPort.h"
#include "client/session/ClientSession.h"
#include "client/session/ComGameServer.h"
#include "client/session/ComTask.h"
#include "client/session/ComWait.h"
#include "client/session/RequestTcbs.h"

namespace {

// Player info, creation and deletion report success as 2, whereas the system login and the
// reservation report it as 1.
constexpr std::int32_t kResultCodeSuccess = 2;
constexpr std::uint32_t kNoUser = 0xFFFFFFFF;
// Logon requests: the reservation is queued, and the game server is being connected.
constexpr std::int32_t kLogonQueueWait = 15;
constexpr std::int32_t kLogonConnecting = 16;
constexpr std::int32_t kLogonReserving = 14;
constexpr std::int32_t kReservationGranted = 1;
// Compared with a reply's _result, not with a logon request, although kLogonConnecting has the
// same value.
constexpr std::int32_t kReservationQueued = 16;

// The boxes run in groups: the one here is for the timeout, the next for a reply that does not
// decode, and the one after, where there is one, for a refused reply. The deletion thus uses 26,
// 27 and 28.
constexpr com::ReplyWait kSystemLoginWait{msg::NotifySystemLogin::id, ComHandleSystemLogin, 4};
constexpr com::ReplyWait kUserInfoWait{msg::NotifyUserInfo::id, ComHandleUserInfo, 14};
constexpr com::ReplyWait kPlayerInfoWait{msg::NotifyPlayerInfo::id, ComHandlePlayerInfo, 18};
constexpr com::ReplyWait kCreatePlayerWait{msg::NotifyCreatePlayer::id, ComHandleCreatePlayer, 22};
constexpr com::ReplyWait kDeletePlayerWait{msg::NotifyDeletePlayer::id, ComHandleDeletePlayer, 26};
constexpr com::ReplyWait kReserveWait{msg::NotifyReserveGameServer::id, ComHandleReserveGameServer, 30};

ClientSession& Session() { return *GetClientSession(); }

// The error text the logon scene shows for a refused system login.
std::int32_t LogonErrorFor(std::uint32_t result) {
    // Result 1 does not get here, because the login handler returns on it first. Results 9 and 10
    // share text 12, and a result without a case of its own gets text 6.
    switch (result) {
        case 6:
            return 9;
        case 7:
            return 10;
        case 8:
            return 11;
        case 9:
        case 10:
            return 12;
        case 11:
            return 7;
        case 12:
            return 8;
        case 21:
            return 106;
        default:
            return 6;
    }
}

// Also runs after a player was created or deleted, so the account is fetched again.
void AskUserInfo() {
    CreateRequestUserInfoTcb();
    com::Next(ComWaitUserInfoReply);
}

// The players of the account are fetched one at a time until each has its information.
void AskNextPlayer() {
    // Each player-info reply leads back here, so the loop ends only when the session finds no
    // unnamed player; until then one request is out at a time.
    const std::uint32_t player = Session().FindUnnamedPlayer();
    if (player == kNoUser) {
        com::Idle();
        // Null stands for no error; a refused login passes the address of a text instead.
        LogonPort::Get().ShowLogonError(nullptr);
        WindowsPort::Get().SetBusyCursor(0);
        return;
    }
    CreateRequestPlayerInfoTcb(player);
    com::Next(ComWaitPlayerInfoReply);
}

}  // namespace

void ComWaitLoginServerConnect() {
    if (ComTaskData* data = GetComTaskData()) data->stage = 0;
    // Tested before the connection status, so a connection that is first seen after the limit
    // still ends in box 2.
    if (ComWaitTimedOut(com::kServerWait, nullptr)) {
        com::Fail(2);
        return;
    }
    // The routine stays as it is, so the status is polled again in the next frame.
    if (Session().GetServerStatus(kqc_Freedom::kLoginServer) != kServerConnected) return;
    CreateSystemLogin();
    com::Next(ComWaitSystemLoginReply);
}

// A TCB routine takes no arguments, so every reply wait needs its own function to bind its entry.
void ComWaitSystemLoginReply() { com::WaitLoginReply(kSystemLoginWait); }
void ComWaitUserInfoReply() { com::WaitLoginReply(kUserInfoWait); }
void ComWaitPlayerInfoReply() { com::WaitLoginReply(kPlayerInfoWait); }
void ComWaitCreatePlayerReply() { com::WaitLoginReply(kCreatePlayerWait); }
void ComWaitDeletePlayerReply() { com::WaitLoginReply(kDeletePlayerWait); }
void ComWaitReserveGameServerReply() { com::WaitLoginReply(kReserveWait); }

void ComHandleSystemLogin() {
    LS_SysTicketPacket ticket;
    if (!com::Received(Session().NotifySystemLogin(ticket), kqc_Freedom::kLoginServer)) {
        com::Fail(5);
        return;
    }
    if (ticket._result == 1) {
        AskUserInfo();
        return;
    }
    // A refusal is shown in the logon scene and not through com::Fail, so the cursor and the idle
    // routine have to be set here.
    WindowsPort::Get().SetBusyCursor(0);
    const ErrorMessageEntry* entry =
        Session().Registry().GetErrorMessage(static_cast<std::uint32_t>(LogonErrorFor(ticket._result)));
    // A missing table entry gives an empty text that is still passed by address, so the scene can
    // tell it from the null of a completed login.
    const std::u16string text = entry ? entry->text.str() : std::u16string();
    LogonPort::Get().ShowLogonError(&text);
    com::Idle();
}

void ComHandleUserInfo() {
    KQ_User user;
    if (!com::Received(Session().NotifyUserInfo(user), kqc_Freedom::kLoginServer)) {
        com::Fail(15);
        return;
    }
    if (user.userid == kNoUser) {
        com::Fail(16);
        return;
    }
    AskNextPlayer();
}

void ComHandlePlayerInfo() {
    KQ_LoginPlayerInfo info;
    if (!com::Received(Session().NotifyPlayerInfo(info), kqc_Freedom::kLoginServer)) {
        com::Fail(19);
        return;
    }
    if (info._code != kResultCodeSuccess) {
        com::Fail(20);
        return;
    }
    AskNextPlayer();
}

void ComHandleCreatePlayer() {
    WindowsPort::Get().SetBusyCursor(0);
    KQ_ResultMsg result;
    if (!com::Received(Session().NotifyCreatePlayer(result), kqc_Freedom::kLoginServer)) {
        com::Fail(23);
        return;
    }
    if (result.resultCode != kResultCodeSuccess) {
        com::Fail(24);
        return;
    }
    // The reply's third value is used as the new player's id; it is selected and stored in the
    // session before the account is fetched again.
    const std::uint32_t player = result.resultValue[2];
    LogonPort::Get().SetLogonSelectedPlayer(static_cast<std::int32_t>(player));
    Session().SetPlayer(player, Session().ClusterId());
    AskUserInfo();
}

void ComHandleDeletePlayer() {
    WindowsPort::Get().SetBusyCursor(0);
    KQ_ResultMsg result;
    if (!com::Received(Session().NotifyDeletePlayer(result), kqc_Freedom::kLoginServer)) {
        com::Fail(27);
        return;
    }
    if (result.resultCode != kResultCodeSuccess) {
        com::Fail(28);
        return;
    }
    AskUserInfo();
}

void ComHandleReserveGameServer() {
    ClientSession& session = Session();
    ComTaskData& data = *GetComTaskData();
    LS_ConnectGameFEInfo info;
    if (!com::Received(session.NotifyReserveGameServer(info), kqc_Freedom::kLoginServer)) {
        com::Fail(31);
        return;
    }
    LogonPort& scene = LogonPort::Get();
    if (info._result == kReservationGranted) {
        // Read before it is cleared, because it decides what a grant does. With no queue reply
        // before, it is 0 and the connection starts at once; after a queue reply with _count 3 it
        // is 3 and the player is asked first.
        const std::int32_t queued = data.queueCount;
        data.queueCount = 0;
        session.CloseServer(kqc_Freedom::kLoginServer);
        data.gameServerAddress = info._ip;
        data.gameServerPort = info._port;
        if (queued <= 0) {
            CreateConnectGameServer(data.gameServerAddress, static_cast<std::uint16_t>(data.gameServerPort));
            com::Next(ComWaitGameServerConnect);
            scene.SetLogonRequest(kLogonConnecting);
            scene.TakeLogonRequest();
            scene.OpenConnectingPanel();
        } else {
            com::Idle();
            // Marks a granted reservation that waits for the player. SetComStateConnectGameServer
            // sets the stage back to 0 and goes on with the connection; SetComStateIdleClearFlag
            // also clears it, but stays idle.
            data.stage = 2;
            WindowsPort::Get().SetBusyCursor(1);
            // Only a scene still at the queue request moves on; one that has left it keeps its own
            // request.
            if (scene.IsCurrentLogonRequest(kLogonQueueWait)) scene.SetLogonRequest(kLogonConnecting);
        }
        return;
    }
    if (info._result == kReservationQueued) {
        data.queueCount = info._count;
        scene.SetLogonRequest(kLogonQueueWait);
        if (scene.IsCurrentLogonRequest(kLogonReserving)) {
            scene.SetLogonRequest(kLogonQueueWait);
            scene.TakeLogonRequest();
        }
        WindowsPort::Get().SetBusyCursor(0);
        // Storing the wait again also restarts its timer, so the 90 s limit runs from the latest
        // queue reply and not from the first request.
        com::Next(ComWaitReserveGameServerReply);
        return;
    }
    // A count left over here would make the grant of a later, unqueued reservation wait for the
    // player.
    data.queueCount = 0;
    com::Fail(32);
}
