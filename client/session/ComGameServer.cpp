/*
 * Runs the states of the game server connection, each a routine of the current TCB that is run
 * again until another routine takes its place. A start state makes a request and hands over to a
 * waiting state, which checks its time limit first and then goes through the queued messages. The
 * first login and a change of server share the registration, server time and item states, and part
 * in ComWaitTradeBoxReturn on whether a server is reserved. Both come together again at the
 * registration with the coordinate manager, after which EnterGame gives the TCB to GameInfoPump.
 */
#include "client/session/ComGameServer.h"

#include <cstdint>

#include "chrComms/chrDNSResolver.h"
#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/core/LogonPort.h"
#include "client/core/ShellPort.h"
#include "client/core/SysErrMsgBoxRequest.h"
#include "client/core/WindowsPort.h"
#include "client/npc/BackNpcService.h"
#include "client/player/AreaTransportPoints.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/render/Radar.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/session/ComWait.h"
#include "client/session/CommerceHandlers.h"
#include "client/session/CommsServerConnection.h"
#include "client/session/CoordinateCycle.h"
#include "client/session/GameInfoPump.h"
#include "client/session/ItemHandlers.h"
#include "client/session/PlayerPresence.h"
#include "client/session/RequestBatches.h"
#include "client/session/RequestTcbs.h"
#include "client/session/SessionItemEvents.h"
#include "client/session/TradeDeclined.h"
#include "client/session/WorldItemPresence.h"
#include "client/session/WorldView.h"
#include "client/world/coords/WorldCoordinates.h"
#include "client/world/terrain/TerrainTask.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/task/QnTask.h"

namespace {

// Result messages and the _code of the player information are both compared with this value; any
// other, 0 and 1 included, counts as a refusal.
constexpr std::int32_t kResultCodeSuccess = 2;
constexpr float kContainerInfoWait = 400000.0f;
constexpr float kCommsLogoutWait = 60.0f;
// Of a bounded logout, the communication server's part: the game server's delayed logout gets the rest.
constexpr float kCommsLogoutShare = 0.5f;
constexpr int kCommsAttempts = 3;
constexpr std::uint32_t kCommsLogoutNotice = 0x8002;
constexpr std::uint32_t kCommsLogoutRefused = 0x8007;
constexpr std::int32_t kPlainLogoutKind = 1;
// Set by OnGameInfoForceLogout and used up by ComSelectLogout, which puts the plain kind back.
constexpr std::int32_t kForcedLogoutKind = 2;
constexpr std::int32_t kForcedSection = 4;
// 1: logged in to a newly reserved game server, waiting for the area transfer to go on.
constexpr std::int32_t kStageChangedServer = 1;
// The scene machine's result that ends the logon scene towards the game scene.
constexpr std::int32_t kSceneForward = 1;
constexpr std::int32_t kLogonEnterGame = 17;

constexpr std::int32_t kNeverPlaced = 0x7FFFFFFF;

ClientSession& Session() { return *GetClientSession(); }
// Stays true through the whole transfer, from the logout to EnterGame, unless the reservation is
// cancelled on the way.
bool ChangeOfServerPending() { return Session().reservedServerPort != 0; }

// The first word of the own player's placed coordinate: kNeverPlaced for a player never in the world.
std::int32_t LocationWord() {
    // A player without an entry in the session counts as never placed too, so callers need no null
    // check of their own.
    const KQ_LoginPlayerInfo* entry = Session().FindPlayerEntry(Session().PlayerId());
    return entry ? entry->_location.Coord.x : kNeverPlaced;
}

// Machines that land are left by getting off; a shuttle only when it cannot be placed at its transport
// point (and not during a change of server); in any other machine the HUD refreshes its warnings.
void LeaveLandingMachine() {
    ClientSession& session = Session();
    SimpleItemInfo vehicle;
    if (!session.GetWornVehicle(vehicle)) return;
    switch (GetMachineKindByTemplateId(vehicle._item_template_id)) {
        case 1:
        case 4:
            CreateRequestGetOffVehicleTcb();
            break;
        case 3: {
            if (ChangeOfServerPending()) break;
            std::int32_t group = 0;
            std::int32_t point = 0;
            I32TripleRecord unused;
            const KQ_ItemIDPack pack(vehicle._item_id, static_cast<std::uint32_t>(vehicle._item_template_id));
            // No get-off request is made when the item has no such values: it takes both values
            // read and a return of 0 from PlaceAtLandingPoint.
            if (session.GetItemAuxiliaryValues(pack, group, point, unused) &&
                PlaceAtLandingPoint(std::uint32_t(group), std::uint32_t(point)) == 0) {
                CreateRequestGetOffVehicleTcb();
            }
            break;
        }
        default:
            HudPort::Get().UpdateBodyDamageWarning();
            HudPort::Get().UpdateAmmunitionWarning();
            HudPort::Get().UpdateWeaponBrokenWarning();
            HudPort::Get().UpdateOverloadWarning();
            break;
    }
}

void EnterGame() {
    ClientSession& session = Session();
    // For a player never placed, ComLoadGameUi has started the view already.
    if (LocationWord() != kNeverPlaced) StartWorldView();
    CreateRequestCoordListTcb();
    LeaveLandingMachine();
    // Must come after LeaveLandingMachine, which still reads the reservation to leave a shuttle
    // alone during a change of server.
    session.ClearReservedServer();
    GameState& state = *GetGameState();
    state.gameLoginFlag = 1;
    CreateRadarTcbs();
    QnCurrentTcb()->routine = GameInfoPump;
    WindowsPort::Get().SetBusyCursor(0);
    SetGameModeInGame();
}

// True means the failure has been passed to com::Fail with the given box, so the calling state
// must return at once without reading its messages.
bool TimedOut(float limit, std::int32_t box, bool clearsBusy) {
    if (!ComWaitTimedOut(limit, nullptr)) return false;
    com::Fail(box, clearsBusy);
    return true;
}

// The handler runs only for the matching id and returns true whatever it finds, so true here also
// means that the connections are closed.
bool ForcedLogout(std::uint32_t id) { return id == msg::NotifyForceLogout::id && OnGameInfoForceLogout(); }

// A reply with a result code, awaited on the game connection.
struct ResultWait {
    std::uint32_t replyId;
    // The decoder for this reply, as a member pointer, so that one routine can serve every wait;
    // false means that the message could not be decoded.
    bool (ClientSession::*receive)(KQ_ResultMsg&);
    std::int32_t timeoutBox, undecodableBox, refusedBox;
    bool clearsBusy;
    // When false, a forced logout gets no handling in this wait and is passed over like any other
    // foreign message.
    bool forcedLogout;
    // Run from inside the message loop; it has to install the next routine, or the same wait would
    // simply go on.
    void (*onSuccess)();
};

// Shared body of the states that wait for a result code. With kLoginWait, no reply in time gives
// box 36, an undecodable one box 37, result code 3 box 38, and result code 2 calls RegisterPlayer.
// While nothing fitting is queued the routine stays as it is and the next run looks again.
void WaitResult(const ResultWait& wait) {
    if (TimedOut(com::kServerWait, wait.timeoutBox, wait.clearsBusy)) return;
    com::ForEachQueuedGameMessage([&](std::uint32_t id) {
        if (wait.forcedLogout && ForcedLogout(id)) return true;
        if (id != wait.replyId) return false;
        KQ_ResultMsg result;
        if (!(Session().*wait.receive)(result)) {
            com::Fail(wait.undecodableBox, wait.clearsBusy);
            return false;
        }
        // A refusal was still read from the queue, so it reports the message as taken just as a
        // success does; only an undecodable one returns false.
        if (result.resultCode != kResultCodeSuccess) {
            com::Fail(wait.refusedBox, wait.clearsBusy);
        } else {
            wait.onSuccess();
        }
        return true;
    });
}

// Waits until the game connection is up, then logs in to the game server.
void WaitConnect(std::int32_t timeoutBox, void (*next)()) {
    // The time limit is looked at before the status, so a connection that comes up just as the
    // limit passes still counts as failed.
    if (TimedOut(com::kServerWait, timeoutBox, true)) return;
    if (Session().GetServerStatus(kqc_Freedom::kGameServer) != kServerConnected) return;
    CreateLoginGameServer();
    com::Next(next);
}

// Both ways in meet here: the first login directly after its reply, a change of server once the
// player information has been applied.
void RegisterPlayer() {
    CreateRegisterPlayer();
    com::Next(ComWaitRegisterPlayerReply);
}

void AskServerTime() {
    CreateRequestServerTimeTcb();
    com::Next(ComWaitServerTime);
}

// Needed only on a change of server, where ComConnectReservedGameServer has reset the session
// before the new login.
void AskGCPlayerInfo() {
    CreateRequestGCPlayerInfo(Session().PlayerId());
    com::Next(ComWaitGCPlayerInfoReply);
}

// Sets the routine directly, as the next state waits for nothing and needs no time limit.
void ConnectReservedGameServer() { QnCurrentTcb()->routine = ComConnectReservedGameServer; }

// The waits are chained through onSuccess: login leads to registration, registration to the server
// time. The box numbers differ from wait to wait, so a box tells which step failed.
constexpr ResultWait kLoginWait{.replyId = msg::NotifyLoginGameFE::id,
                                .receive = &ClientSession::NotifyLoginGameFE,
                                .timeoutBox = 36,
                                .undecodableBox = 37,
                                .refusedBox = 38,
                                .clearsBusy = true,
                                .forcedLogout = false,
                                .onSuccess = RegisterPlayer};
constexpr ResultWait kRegisterWait{.replyId = msg::NotifyRegisterPlayer::id,
                                   .receive = &ClientSession::NotifyRegisterPlayer,
                                   .timeoutBox = 40,
                                   .undecodableBox = 41,
                                   .refusedBox = 42,
                                   .clearsBusy = true,
                                   .forcedLogout = false,
                                   .onSuccess = AskServerTime};
constexpr ResultWait kTransferLogoutWait{.replyId = msg::NotifyLogoutGameFE::id,
                                         .receive = &ClientSession::NotifyLogoutGameFE,
                                         .timeoutBox = 112,
                                         .undecodableBox = 113,
                                         .refusedBox = 114,
                                         .clearsBusy = false,
                                         .forcedLogout = true,
                                         .onSuccess = ConnectReservedGameServer};
// Awaits the same reply with the same decoder as kLoginWait, but has its own boxes and asks for
// the player information before registering.
constexpr ResultWait kTransferLoginWait{.replyId = msg::NotifyLoginGameFE::id,
                                        .receive = &ClientSession::NotifyLoginGameFE,
                                        .timeoutBox = 118,
                                        .undecodableBox = 119,
                                        .refusedBox = 120,
                                        .clearsBusy = true,
                                        .forcedLogout = false,
                                        .onSuccess = AskGCPlayerInfo};
constexpr ResultWait kRegisterCoordMgrWait{.replyId = msg::NotifyRegistCoordMgr::id,
                                           .receive = &ClientSession::NotifyRegistCoordMgr,
                                           .timeoutBox = 69,
                                           .undecodableBox = 70,
                                           .refusedBox = 71,
                                           .clearsBusy = false,
                                           .forcedLogout = true,
                                           .onSuccess = EnterGame};
constexpr com::ReplyWait kGCPlayerInfoWait{msg::NotifyGCPlayerInfo::id, ComHandleGCPlayerInfo, 122};

// Every request of the session is discarded, and the coordinate wait goes.
void DropPendingRequests() {
    if (tagQN_TASK* requests = GetRequestTask()) requests->DeleteAllTcb();
    // The coordinate wait belongs to the communication task, so emptying the request task does not
    // reach it. Its pointer is cleared at once, so that a second call does not delete it again.
    ComTaskData* data = GetComTaskData();
    if (data && data->coordWaitTcb) {
        GetComTask()->DeleteTcb(data->coordWaitTcb);
        data->coordWaitTcb = nullptr;
    }
}

}  // namespace

// The address and port must be in the task data before this state runs; the port is narrowed to 16
// bits here.
void ComStartConnectGameServer() {
    const ComTaskData& data = *GetComTaskData();
    CreateConnectGameServer(data.gameServerAddress, static_cast<std::uint16_t>(data.gameServerPort));
    com::Next(ComWaitGameServerConnect);
}

void ComWaitGameServerConnect() { WaitConnect(34, ComWaitLoginGameServerReply); }
void ComWaitLoginGameServerReply() { WaitResult(kLoginWait); }
void ComWaitRegisterPlayerReply() { WaitResult(kRegisterWait); }

void ComWaitServerTime() {
    if (TimedOut(com::kServerWait, 44, true)) return;
    bool seen = false;
    com::ForEachQueuedGameMessage([&](std::uint32_t id) {
        if (id != msg::NotifyServerTimePacket::id) return false;
        // Set before the handler runs, so a server time packet ends the wait even when the handler
        // returns false.
        seen = true;
        return OnGameInfoServerTimePacket();
    });
    if (!seen) return;
    QnCurrentTcb()->routine = ComWaitContainerInfos;
    // ComWaitContainerInfos goes on as soon as no reply is pending, so the requests have to be
    // made before its first run; the timer is started after them.
    RequestFixedContainerInfos();
    StartComWaitTimer(nullptr);
}

void ComWaitContainerInfos() {
    if (TimedOut(kContainerInfoWait, 48, false)) return;
    com::ForEachQueuedGameMessage([](std::uint32_t id) {
        if (ForcedLogout(id)) return true;
        return id == msg::NotifyItemInfo::id && OnGameInfoItemInfo();
    });
    ClientSession& session = Session();
    // The messages are handled before the count is tested, so the reply that brings it to 0 and
    // the steps below fall into the same run.
    if (session.RepliesPending()) return;
    session.activeWeaponIndex = 0;
    // A change of server passes through here as well, so these installations must bear being
    // repeated within one session.
    InstallPlayerCacheHooks();
    InstallSpaceItemHooks();
    session.SetItemEventRoutine(OnSessionItemEvent);
    session.onCrime = [](const std::int32_t*) { CreateCheckCrimeCountTcb(); };
    SetBackNpcUserRoutine(OnTradeDeclined);
    // The next state ends on the count of pending replies; with none outstanding it passes
    // straight on.
    ReturnTradeBoxContents();
    com::Next(ComWaitTradeBoxReturn);
}

void ComWaitTradeBoxReturn() {
    if (TimedOut(com::kServerWait, 60, false)) return;
    com::ForEachQueuedGameMessage([](std::uint32_t id) {
        if (ForcedLogout(id)) return true;
        if (id == msg::NotifyMoveItem::id) return OnGameInfoMoveItem();
        if (id == msg::NotifyUpdateDeposit::id) return OnGameInfoUpdateDeposit();
        if (id != msg::NotifySpacePlacedItem::id) return false;
        KQ_PlacedSpaceItem placed;
        if (!Session().NotifySpacePlacedItem(placed)) return false;
        // Each decoded placement counts as one reply; the local copy is not used further. With two
        // outstanding, the first brings the count to 1 and the state stays, the second brings it
        // to 0 and the login goes on. An undecodable message leaves the count alone.
        Session().ReleasePendingReply();
        return true;
    });
    if (Session().RepliesPending()) return;
    // On a change of server the state idles with its stage set, and the steps below, which leave
    // the logon scene, connect the communication server and load the UI, are not repeated.
    if (ChangeOfServerPending()) {
        com::Idle();
        GetComTaskData()->stage = kStageChangedServer;
        return;
    }
    GetGameState()->sceneResult = kSceneForward;
    if (GetGameState()->IsGroundArea()) ResumeTerrainTask();
    LogonPort::Get().SetLogonRequest(kLogonEnterGame);
    LogonPort::Get().CloseConnectingPanel();
    QnCurrentTcb()->routine = ComConnectCommsServer;
}

void ComConnectCommsServer() {
    const ConnectionSettings& settings = Session().settings;
    devUZI::chrDNSResolver resolver;
    devUZI::DnsServiceRecord service;
    devUZI::chrMString address;
    // The service record supplies the port and a host name, which the second query turns into an
    // address; it therefore runs only when the first succeeded. A failure of either gives box 64,
    // three failed attempts to open give box 61.
    if (!resolver.QueryService(settings.dnsServerIP.GetText(), settings.cmsServer.GetText(), service) ||
        !resolver.QueryHostAddress(settings.dnsServerIP.GetText(), service.target.GetText(), address)) {
        com::Fail(64, false);
        return;
    }
    CommsServerConnection& comms = GetCommsServerConnection();
    for (int attempt = 0; attempt < kCommsAttempts; ++attempt) {
        if (comms.Open(address.GetText(), service.port, 0, 1)) {
            QnCurrentTcb()->routine = ComLoadGameUi;
            return;
        }
    }
    com::Fail(61, false);
}

void ComLoadGameUi() {
    if (!LogonPort::Get().IsConnectingPanelIdle()) return;
    const KQ_LoginPlayerInfo* entry = Session().FindPlayerEntry(Session().PlayerId());
    // Without a player entry the UI is loaded for nationality 0.
    if (!WindowsPort::Get().LoadGameUi(entry ? entry->_player.nationality : 0)) return;
    CreateRadarTcbs();
    ShellPort::Get().CreateInit3DMapWindowTcb();
    ShellPort::Get().InstallEngineHook();
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics)
        GetComTaskData()->restoreCallback = graphics->CreateRestoreCallback(OnGraphicsRestored, nullptr, 1);
    if (LocationWord() == kNeverPlaced) {
        // A player never placed gets the view and the game mode now, before the registration with
        // the coordinate manager; the others get them in EnterGame.
        WindowsPort::Get().SetBusyCursor(0);
        StartWorldView();
        SetGameModeInGame();
        // The arrival's movie registers the player once it has played; without one the login goes on.
        if (ShellPort::Get().CreateMovieSceneTcbEx(0)) {
            com::Idle();
            return;
        }
    }
    QnCurrentTcb()->routine = ComStartRegisterCoordMgr;
}

void ComStartRegisterCoordMgr() {
    // Takes back the stage that a change of server left behind.
    GetComTaskData()->stage = 0;
    // The world origin is set here only for a new server or a player never placed, by cluster:
    // cluster 2, for example, gets {1000, 1000, 0}. A cluster other than 1 and 2 ends in box 128,
    // and no registration is requested.
    if (ChangeOfServerPending() || LocationWord() == kNeverPlaced) {
        PlayerObject* own = GetGameState()->GetOwnPlayer();
        // Null when there is no own player object.
        tagQN_3DVECTOR* ownPosition = own ? &own->pose.translation : nullptr;
        switch (Session().ClusterId()) {
            case 1:
                SetWorldOrigin({15700, -14000, 0}, {0.0f, 0.0f, 1000.0f}, ownPosition);
                break;
            case 2:
                SetWorldOrigin({1000, 1000, 0}, {0.0f, 0.0f, 0.0f}, ownPosition);
                break;
            default:
                com::Fail(128, false);
                return;
        }
    }
    CreateRequestRegisterCMSvrTcb();
    com::Next(ComWaitRegisterCoordMgrReply);
}

void ComWaitRegisterCoordMgrReply() { WaitResult(kRegisterCoordMgrWait); }

void ComStartLogout() {
    // Comes first so that no request TCB goes on running while the logout is under way.
    DropPendingRequests();
    QnCurrentTcb()->routine = ComStartCommsLogout;
}

void ComStartCommsLogout() {
    GetCommsServerConnection().RequestLogout();
    com::Next(ComWaitCommsLogout);
}

// Running out of time is no failure here and shows no box: the logout goes on with the game
// server, either after this state's own limit or once half of a bounded logout is used up.
void ComWaitCommsLogout() {
    if (ComWaitTimedOut(kCommsLogoutWait, nullptr) || ComLogoutBoundPassed(kCommsLogoutShare)) {
        QnCurrentTcb()->routine = ComSelectLogout;
        return;
    }
    CommsServerConnection& comms = GetCommsServerConnection();
    CommsMessage message;
    if (!comms.Poll(message)) return;
    // Only the logout notice closes the connection; a refusal leaves it open but moves the logout
    // on just the same. Other messages are passed over, one in each run.
    if (message.id == kCommsLogoutNotice) comms.Close();
    if (message.id == kCommsLogoutNotice || message.id == kCommsLogoutRefused)
        QnCurrentTcb()->routine = ComSelectLogout;
}

void ComSelectLogout() {
    ComTaskData& data = *GetComTaskData();
    // After a forced logout the server has already dropped the player, so no delayed logout is
    // asked for.
    if (data.logoutKind == kForcedLogoutKind) {
        QnCurrentTcb()->routine = ComCloseGameServer;
    } else {
        CreateDelayLogout();
        com::Next(ComWaitDelayLogoutReply);
    }
    // Put back only after the test above has read it, so that the next logout starts as a plain
    // one.
    data.logoutKind = kPlainLogoutKind;
}

// Every way out of this wait leads to ComCloseGameServer: time-out, forced logout or reply. The
// reply's result code is not looked at, and an undecodable reply closes the connection too.
void ComWaitDelayLogoutReply() {
    if (ComWaitTimedOut(com::kServerWait, nullptr) || ComLogoutBoundPassed(1.0f)) {
        QnCurrentTcb()->routine = ComCloseGameServer;
        return;
    }
    com::ForEachQueuedGameMessage([](std::uint32_t id) {
        if (id == msg::NotifyForceLogout::id) {
            // Left queued: the teardown closes the connection with it.
            QnCurrentTcb()->routine = ComCloseGameServer;
            return true;
        }
        if (id != msg::NotifyDelayLogout::id) return false;
        KQ_ResultMsg result;
        const bool taken = Session().NotifyDelayLogout(result);
        QnCurrentTcb()->routine = ComCloseGameServer;
        return taken;
    });
}

void ComCloseGameServer() {
    Session().CloseServer(kqc_Freedom::kGameServer);
    SetComStateTeardown();
}

void ComStartLogoutGameServer() {
    // The order matters: dropping empties the request task and would take a logout request made
    // there beforehand with it.
    DropPendingRequests();
    CreateLogoutGameServer();
    com::Next(ComWaitTransferLogoutReply);
}

void ComWaitTransferLogoutReply() { WaitResult(kTransferLogoutWait); }

void ComConnectReservedGameServer() {
    ClientSession& session = Session();
    session.CloseServer(kqc_Freedom::kGameServer);
    // The player id and the reserved server are read after this call, so Reset must leave them
    // standing. The reservation is kept until EnterGame, because later states use it to recognise
    // the change of server.
    session.Reset();
    session.SetPlayer(session.PlayerId(), session.reservedServerCluster);
    CreateConnectGameServer(session.reservedServerAddress, session.reservedServerPort);
    com::Next(ComWaitReservedGameServerConnect);
}

void ComWaitReservedGameServerConnect() { WaitConnect(116, ComWaitTransferLoginReply); }
void ComWaitTransferLoginReply() { WaitResult(kTransferLoginWait); }
void ComWaitGCPlayerInfoReply() { com::WaitLoginReply(kGCPlayerInfoWait, kqc_Freedom::kGameServer); }

// An undecodable answer gives box 123, a refused one box 124. The entry is applied before
// RegisterPlayer, which leads back into the states of the first login.
void ComHandleGCPlayerInfo() {
    ClientSession& session = Session();
    KQ_LoginPlayerInfo info;
    if (!com::Received(session.NotifyGCPlayerInfo(info), kqc_Freedom::kGameServer)) {
        com::Fail(123, false);
        return;
    }
    if (info._code != kResultCodeSuccess) {
        com::Fail(124, false);
        return;
    }
    session.ApplyPlayerEntry(session.PlayerId());
    RegisterPlayer();
}

bool OnGameInfoForceLogout() {
    ClientSession& session = Session();
    KQ_LogoutMsg logout;
    // Decoded before the connections close, since closing empties the queue that holds the
    // message.
    const bool decoded = session.NotifyForceLogout(logout);
    session.AllCloseServer();
    // The section is read only from a decoded message: 132 stands for an undecodable one, 94 for
    // section 4 and 96 for any other section.
    ShowSysErrMsgBox(!decoded ? 132 : logout.section == kForcedSection ? 94 : 96);
    if (ComTaskData* data = GetComTaskData()) data->logoutKind = kForcedLogoutKind;
    // Closing emptied the queue, an undecodable message with it.
    return true;
}

bool OnGameInfoCancelAnotherGameFEReservation() {
    ClientSession& session = Session();
    KQ_ResultMsg result;
    // False only for an undecodable message. A result other than success is taken but leaves the
    // reservation in place, so the change of server stays pending.
    if (!session.NotifyCancelAnotherGameFEReservation(result)) return false;
    if (result.resultCode != kResultCodeSuccess) return true;
    session.ClearReservedServer();
    return true;
}

void OnGraphicsRestored(void* /*data*/) { WindowsPort::Get().RestoreWindowPictures(); }
