#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/core/WideStringMap.h"
#include "client/session/ConnectionSettings.h"
#include "client/session/ItemWindowState.h"
#include "client/session/PlayerSession.h"
#include "client/session/ResultWaiter.h"
#include "client/session/SwapItemState.h"
#include "client/session/VehicleOperationTracker.h"
#include "infosvr_client/InfoServerConnection.h"

struct tagQN_TCB;

// The running client's one session object: the player session with what the login sequence, the request
// TCBs, the game-information handlers and the windows share: the connection settings, the password until
// the login is sent, the count of item replies still outstanding with the TCB that waits for them, the
// combat request waiting for its reply, other players' names and the server reserved for a change of
// server. Main thread only; reached through GetClientSession.
class ClientSession : public PlayerSession {
  public:
    static constexpr std::uint32_t kCreationWaitMinutes = 20160;  // 14 days
    static constexpr std::int32_t kNoCombatRequest = -1;
    // The system login's version: with a server group, and without one.
    static constexpr std::int32_t kGroupLoginVersion = 4109;
    static constexpr std::int32_t kPlainLoginVersion = 4233;

    struct PlayerName {
        enum State : std::uint32_t { kKnown = 1, kAskedFor = 2 };
        std::uint32_t state = 0;
        std::u16string name;
    };

    ClientSession();
    ~ClientSession() override;

    // Puts the settings read into the connections: the protocol key and the time-outs. Called once, after
    // settings.Read and before any connection is made.
    bool ApplySettings();
    // The info-server and communication-server connections take the game connections' key, table and
    // time-outs.
    bool SetProtocolKey(std::string_view protocolKey,
                        std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable =
                            devUZI::chrScrambleTable::Default()) override;
    void SetTimeouts(std::uint32_t sendTimeoutMs, std::uint32_t connectTimeoutMs) override;

    InfoServerConnection& InfoServer() { return *infoServer_; }
    // The info connection's answer routine: raises its message flag.
    static void OnInfoServerMessage(std::uint32_t messageId);

    // The account password, kept only until the login is sent.
    void SetPassword(const std::u16string& password);
    bool HasPassword() const { return !password_.empty(); }
    // Sends the system login with the password, then wipes the password whether the send succeeded or not.
    bool SendSystemLogin();

    // Starts connecting to the login server by its service name, else by its address; 0 when neither is
    // configured.
    std::int32_t ConnectLoginServer();

    // Item replies still outstanding. The count never goes below 0; every TCB waiting for the replies is
    // resumed when the count comes down from 1 to 0.
    std::int32_t AddPendingReply() { return ++pendingReplies_; }
    std::int32_t ReleasePendingReply();
    bool RepliesPending() const { return pendingReplies_ > 0; }
    // Suspends the TCB until the outstanding replies are in; the waits are a list, so that two waits begun
    // before the first reply both resume. Null waits for nothing.
    void SuspendUntilReplies(tagQN_TCB* tcb);
    // A waiting TCB that goes before the replies are in is not resumed.
    void StopWaiting(const tagQN_TCB* tcb);
    // What the requests left behind goes when the session is torn down: the trade, the shop context, the
    // production flow, other players' names, the outstanding replies and the combat request.
    void ResetRequestState();

    // The shop context and the purchase replies awaited, the trade in progress and the step of the
    // production windows, each made on first use.
    ResultWaiter* GetResultWaiter();
    SwapItemState* GetSwapItemState();
    ItemWindowState* GetItemWindowState();

    void SetPendingCombatRequest(std::int32_t messageId) { pendingCombatRequest_ = messageId; }
    void ClearPendingCombatRequest() { pendingCombatRequest_ = kNoCombatRequest; }
    std::int32_t PendingCombatRequest() const { return pendingCombatRequest_; }

    // 1 when the player's character was created at least the creation wait ago, 0 otherwise or for a
    // player the account does not list.
    std::int32_t HasCreationWaitPassed(std::uint32_t playerId, std::time_t now = std::time(nullptr)) const;

    ConnectionSettings settings;
    // The login server's state as the info server last answered it; -1 until an answer is in.
    std::int32_t loginServerState = -1;
    // Other players' names for display, by player id.
    std::map<std::uint32_t, PlayerName> playerNames;
    std::uint32_t creationWaitMinutes = kCreationWaitMinutes;
    // No other game server is reserved any more.
    void ClearReservedServer() {
        reservedServerAddress.clear();
        reservedServerPort = 0;
        reservedServerCluster = 0;
    }
    // Another game server reserved for a change of server; the port is not 0 while the change is pending.
    std::string reservedServerAddress;
    std::uint16_t reservedServerPort = 0;
    std::uint16_t reservedServerCluster = 0;
    VehicleOperationTracker vehicleOperationTracker;
    // The session's copy of the own team id (kNoTeam when the player is in no team): the team handlers
    // write it on joining, creating, leaving, disbanding and expulsion.
    static constexpr std::int32_t kNoTeam = -1;
    std::int32_t teamId = kNoTeam;
    // The work the player is doing, by the window that does it: 7 machine manufacture, 5 refining,
    // 2 clothes creation, 8 weapon manufacture, 3 dismantling, 4 improvement, 1 mining; 0 none.
    std::int32_t currentWork = 0;
    // Team names by team id, as the team notices and the team information gave them.
    WideStringMap teamNames;

  private:
    void WipePassword();

    std::int32_t pendingCombatRequest_ = kNoCombatRequest;
    std::u16string password_;
    std::int32_t pendingReplies_ = 0;
    std::vector<tagQN_TCB*> waitingTcbs_;
    std::unique_ptr<InfoServerConnection> infoServer_;
    std::uint32_t sendTimeoutMs_ = 0;
    std::uint32_t connectTimeoutMs_ = 0;
    std::unique_ptr<ResultWaiter> resultWaiter_;
    std::unique_ptr<SwapItemState> swapItemState_;
    std::unique_ptr<ItemWindowState> itemWindowState_;
};

// The session, made on the first call.
ClientSession* GetClientSession();
// Whether a session was made and not yet destroyed.
bool HasClientSession();
// Ends the session when the "Com" task ends: its connect thread stops and the next GetClientSession makes
// a new one.
void DestroyClientSession();
