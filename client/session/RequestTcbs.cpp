// The request task, and the requests of the login, the characters, the change of server, the own
// player's registration and the skills.
#include "client/session/RequestTcbs.h"

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "client/session/ComTask.h"
#include "client/session/GameInfoPump.h"
#include "client/session/RequestTcb.h"

using request::NoWork;
using request::PlainRow;
using request::Rule;
using request::SendOutcome;
using request::Sent;

namespace {

// Must stay unsigned: 0xFF001000 is 4278194176, above the signed 32-bit maximum, so as an int32 it
// would turn negative. CreateRequestTask hands it to CreateTask as is.
constexpr std::uint32_t kRequestTaskOrder = 0xFF001000;

// Fixes the argument type to a 32-bit id, so a row needs just its name, rule and operation.
// Operation is an auto parameter, so member functions of different classes fit the same template.
template <const char16_t* Name, Rule R, auto Operation>
using PlayerIdRow = request::OneArgumentRow<Name, R, Operation, std::uint32_t>;

// The names are arrays at namespace scope because the row templates take them as const char16_t*
// arguments, and C++ does not accept a string literal there. Rows written out as structs below can
// hold their literal directly.
constexpr char16_t kUserInfo[] = u"RequestUserInfoTcb";
constexpr char16_t kLoginGameServer[] = u"LoginGameServer";
constexpr char16_t kRegisterPlayer[] = u"RegisterPlayer";
constexpr char16_t kServerTime[] = u"RequestServerTimeTcb";
constexpr char16_t kLoginPlayerNumInfo[] = u"LoginPlayerNumInfo";
constexpr char16_t kCancelAnotherGSRsv[] = u"CancelAnotherGSRsv";
constexpr char16_t kReserveGameServer[] = u"ReserveGameServer";
constexpr char16_t kPlayerInfo[] = u"RequestPlayerInfoTcb";
constexpr char16_t kDeletePlayer[] = u"RequestDeletePlayer";
// Its row carries the same errorCode 17 as the row of RequestPlayerInfoTcb, so the code alone does
// not tell which of the two requests it came from.
constexpr char16_t kGCPlayerInfo[] = u"RequestGCPlayerInfo";
constexpr char16_t kChangeSkillManagement[] = u"ChangeSkillManagement";
constexpr char16_t kChangeStatusManagement[] = u"ChangeStatusManagement";
constexpr char16_t kRsvAnotherGS[] = u"RsvAnotherGS";

using UserInfoRow = PlainRow<kUserInfo, Rule{.errorCode = 13}, &kqc_Freedom::RequestUserInfo>;
using LoginGameServerRow =
    PlainRow<kLoginGameServer, Rule{.errorCode = 35}, &kqc_Freedom::RequestLoginGameFE>;
using RegisterPlayerRow =
    PlainRow<kRegisterPlayer, Rule{.errorCode = 39}, &kqc_Freedom::RequestRegisterPlayer>;
using ServerTimeRow = PlainRow<kServerTime, Rule{.errorCode = 43}, &kqc_Freedom::RequestServerTime>;
using LoginPlayerNumInfoRow = PlainRow<kLoginPlayerNumInfo, Rule{}, &kqc_Freedom::RequestLoginPlayerNumInfo>;
using CancelAnotherGSRsvRow =
    PlainRow<kCancelAnotherGSRsv, Rule{}, &kqc_Freedom::RequestCancelAnotherGameFEReservation>;
using ReserveGameServerRow =
    PlainRow<kReserveGameServer, Rule{.errorCode = 29}, &PlayerSession::RequestReserveGameServer>;
using ChangeSkillManagementRow =
    PlainRow<kChangeSkillManagement, Rule{}, &PlayerSession::RequestChangeSkillManagement>;
using ChangeStatusManagementRow =
    PlainRow<kChangeStatusManagement, Rule{}, &PlayerSession::RequestChangeStatusManagement>;
using PlayerInfoRow = PlayerIdRow<kPlayerInfo, Rule{.errorCode = 17}, &kqc_Freedom::RequestPlayerInfo>;
using DeletePlayerRow = PlayerIdRow<kDeletePlayer, Rule{.errorCode = 25}, &kqc_Freedom::RequestDeletePlayer>;
using GCPlayerInfoRow = PlayerIdRow<kGCPlayerInfo, Rule{.errorCode = 17}, &kqc_Freedom::RequestGCPlayerInfo>;

// Waits while the login connection is up, then connects it.
struct ConnectLoginServerRow {
    static constexpr const char16_t* kName = u"ConnectLoginServer";
    static constexpr Rule kRule{.errorCode = 1};
    using Work = NoWork;
    // The status is checked when the task runs the request, not when the TCB is created. A login
    // connection that is still up therefore postpones the connect instead of failing it.
    static SendOutcome Send(ClientSession& session, Work&) {
        if (session.GetServerStatus(kqc_Freedom::kLoginServer) == kServerConnected)
            return SendOutcome::kRetry;
        // ConnectLoginServer answers with a number here; anything but 0 counts as sent.
        return Sent(session.ConnectLoginServer() != 0);
    }
};

// The password is wiped whether the login could be sent or not.
struct SystemLoginRow {
    static constexpr const char16_t* kName = u"SystemLogin";
    static constexpr Rule kRule{.errorCode = 3};
    using Work = NoWork;
    static SendOutcome Send(ClientSession& session, Work&) { return Sent(session.SendSystemLogin()); }
};

struct CreatePlayerRow {
    static constexpr const char16_t* kName = u"CreatePlayer";
    static constexpr Rule kRule{.errorCode = 21};
    // Holds its own copy of the character data. The creator returns before Send runs, so a
    // reference to the caller's object could dangle by then.
    struct Work {
        KQ_CreatePlayerInfo info;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        return Sent(session.RequestCreatePlayer(work.info));
    }
};

struct ConnectGameServerRow {
    static constexpr const char16_t* kName = u"ConnectGameServer";
    static constexpr Rule kRule{.errorCode = 33};
    struct Work {
        // An owned string, since the caller's address may be gone when the request leaves. The
        // pointer from c_str() in Send stays valid for the call because Work still holds the
        // string.
        std::string address;
        std::uint16_t port;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // The cast keeps the 16 bits of the port and changes just their reading: port 40000
        // arrives as -25536, and the receiver has to read it as unsigned again to get 40000.
        return Sent(
            session.ReadyToConnectGameServer(work.address.c_str(), static_cast<std::int16_t>(work.port)));
    }
};

// Registers the own player's position with the coordinate manager.
struct RegisterCMSvrRow {
    static constexpr const char16_t* kName = u"RequestRegisterCMSvrTcb";
    static constexpr Rule kRule{.errorCode = 68};
    using Work = NoWork;
    static SendOutcome Send(ClientSession& session, Work&) {
        // The own player is looked up at sending time, so the registered position is the one held
        // in the frame the request leaves, not the one at creation.
        const PlayerObject* own = GetGameState()->GetOwnPlayer();
        // Without an own player there are no coordinates to register, and the request ends without
        // calling the session.
        if (!own) return SendOutcome::kDropped;
        Vect3DB position;
        Vect3D rotation;
        // Fills both position and rotation, which have no useful value before this call.
        own->GetServerCoord(position, rotation);
        return Sent(session.RequestRegistCoordMgr(position, rotation));
    }
};

// A virtual operation: the session's own override runs, which accepts only the two server kinds.
using RsvAnotherGSRow =
    request::OneArgumentRow<kRsvAnotherGS, Rule{}, &kqc_Freedom::RequestReserveAnotherGameFE, std::uint16_t>;

// A logout that cannot reach the server ends the session here.
template <const char16_t* Name, auto Operation>
struct LogoutRow : PlainRow<Name, Rule{}, Operation> {
    static void Refused(ClientSession&, NoWork&) {
        // The request task is emptied before the state changes, so that no request still waiting
        // there goes out on a session that is being torn down.
        GetRequestTask()->DeleteAllTcb();
        SetComStateTeardown();
    }
};

// The three logouts differ just in name and operation and take their failure handling from
// LogoutRow. A further kind of logout built on it gets the same teardown.
constexpr char16_t kLogoutGameServer[] = u"LogoutGameServer";
constexpr char16_t kSystemLogout[] = u"SystemLogout";
constexpr char16_t kDelayLogout[] = u"DelayLogout";
using LogoutGameServerRow = LogoutRow<kLogoutGameServer, &kqc_Freedom::RequestLogoutGameFE>;
using SystemLogoutRow = LogoutRow<kSystemLogout, &kqc_Freedom::RequestSystemLogout>;
using DelayLogoutRow = LogoutRow<kDelayLogout, &kqc_Freedom::RequestDelayLogout>;

// After the request went out the tracker waits for the growth reply to start again.
struct GrowVehicleOperationSkillRow {
    static constexpr const char16_t* kName = u"GrowVehicleOperationSkill";
    static constexpr Rule kRule{};
    using Work = NoWork;
    static SendOutcome Send(ClientSession& session, Work&) {
        // Filled by GetWornVehicle when the request is sent, so a vehicle changed after creation
        // is the one that counts. With no vehicle worn the request is dropped.
        SimpleItemInfo vehicle;
        if (!session.GetWornVehicle(vehicle)) return SendOutcome::kDropped;
        // The skill is requested for the vehicle's template id, not for the id of the single item.
        if (!session.RequestGrowVehicleOperationSkill(
                static_cast<std::uint32_t>(vehicle._item_template_id))) {
            // Leaves before the tracker is stopped. No growth reply follows a refused request, so
            // a tracker stopped here would have nothing to start it again.
            return SendOutcome::kRefused;
        }
        // Reached just after a successful send, which is what makes a reply to wait for possible.
        session.vehicleOperationTracker.Stop();
        return SendOutcome::kSent;
    }
};

// A decrement that could not be sent gets no answer: the crime TCB must not wait for one.
struct DecrementCriminalCountRow {
    static constexpr const char16_t* kName = u"DecrementCriminalCount";
    static constexpr Rule kRule{};
    using Work = NoWork;
    static SendOutcome Send(ClientSession& session, Work&) {
        return Sent(session.RequestDecrementCriminalCount());
    }
    static void Refused(ClientSession&, Work&) { ResumeCheckCrimeCountTcb(); }
};

}  // namespace

// Only creates the task and does not store it. The caller has to put the result into the game
// state's SlotRequest, because GetRequestTask reads it from there. The task manager behind
// QN::g_pGlobal must exist before this call.
tagQN_TASK* CreateRequestTask() {
    return QN::g_pGlobal->pTask->CreateTask(u"SendMessage", 0, kRequestTaskOrder, 0, 0, nullptr, nullptr);
}

// Reads the slot on each call and never creates the task, so the answer is whatever the slot holds
// at that moment.
tagQN_TASK* GetRequestTask() { return GetGameState()->tasks[GameState::SlotRequest]; }

// The creators from here on choose a request by its row type. The row supplies name, rule and
// Send, and a creator adds at most the values that its Work keeps until the task runs.
tagQN_TCB* CreateConnectLoginServer() { return request::CreateRequest<ConnectLoginServerRow>(); }
tagQN_TCB* CreateSystemLogin() { return request::CreateRequest<SystemLoginRow>(); }
tagQN_TCB* CreateRequestUserInfoTcb() { return request::CreateRequest<UserInfoRow>(); }
tagQN_TCB* CreateRequestPlayerInfoTcb(std::uint32_t playerId) {
    return request::CreateRequest<PlayerInfoRow>(playerId);
}
// The reference is needed only during the call, as the row keeps the data by value.
tagQN_TCB* CreateCreatePlayer(const KQ_CreatePlayerInfo& info) {
    return request::CreateRequest<CreatePlayerRow>(info);
}
tagQN_TCB* CreateRequestDeletePlayer(std::uint32_t playerId) {
    return request::CreateRequest<DeletePlayerRow>(playerId);
}
tagQN_TCB* CreateReserveGameServer() { return request::CreateRequest<ReserveGameServerRow>(); }
// The arguments come in the order of the fields in the row's Work: address, then port.
tagQN_TCB* CreateConnectGameServer(const std::string& address, std::uint16_t port) {
    return request::CreateRequest<ConnectGameServerRow>(address, port);
}
tagQN_TCB* CreateLoginGameServer() { return request::CreateRequest<LoginGameServerRow>(); }
tagQN_TCB* CreateRegisterPlayer() { return request::CreateRequest<RegisterPlayerRow>(); }
tagQN_TCB* CreateRequestServerTimeTcb() { return request::CreateRequest<ServerTimeRow>(); }
tagQN_TCB* CreateRequestRegisterCMSvrTcb() { return request::CreateRequest<RegisterCMSvrRow>(); }
tagQN_TCB* CreateLoginPlayerNumInfo() { return request::CreateRequest<LoginPlayerNumInfoRow>(); }
tagQN_TCB* CreateRequestGCPlayerInfo(std::uint32_t playerId) {
    return request::CreateRequest<GCPlayerInfoRow>(playerId);
}
tagQN_TCB* CreateRsvAnotherGS(std::uint16_t serverNumber) {
    return request::CreateRequest<RsvAnotherGSRow>(serverNumber);
}
tagQN_TCB* CreateCancelAnotherGSRsv() { return request::CreateRequest<CancelAnotherGSRsvRow>(); }
tagQN_TCB* CreateLogoutGameServer() { return request::CreateRequest<LogoutGameServerRow>(); }
tagQN_TCB* CreateSystemLogout() { return request::CreateRequest<SystemLogoutRow>(); }
tagQN_TCB* CreateDelayLogout() { return request::CreateRequest<DelayLogoutRow>(); }

tagQN_TCB* CreateChangeSkillManagement() { return request::CreateRequest<ChangeSkillManagementRow>(); }
tagQN_TCB* CreateChangeStatusManagement() { return request::CreateRequest<ChangeStatusManagementRow>(); }
tagQN_TCB* CreateGrowVehicleOperationSkill() {
    return request::CreateRequest<GrowVehicleOperationSkillRow>();
}
tagQN_TCB* CreateDecrementCriminalCount() { return request::CreateRequest<DecrementCriminalCountRow>(); }
