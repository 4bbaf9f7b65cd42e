/*
 * Answers the client hub's questions from the session object and turns its requests into TCBs
 * through the Create functions. It keeps no state of its own: GetClientSession is called anew for
 * each question, so one asked after the session was destroyed makes a new session.
 */
#include "client/session/ClientSessionPort.h"

#include <mutex>

#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"

// The session is itself the player data, by way of its base classes, so the pointer is good only
// until DestroyClientSession and is not the caller's to delete.
const KQC_PlayerUtility* ClientSessionPort::OwnPlayerData() { return GetClientSession(); }

std::uint32_t ClientSessionPort::OwnPlayerId() { return GetClientSession()->PlayerId(); }

std::uint32_t ClientSessionPort::OwnUserId() { return GetClientSession()->UserId(); }

std::uint16_t ClientSessionPort::OwnNationality() { return GetClientSession()->Nationality(); }

void ClientSessionPort::RequestChainExplosion(std::uint32_t templateId) { CreateChainExplosion(templateId); }

void ClientSessionPort::RequestLockOnPlayer(std::uint32_t playerId) {
    CreateRequestLockOnPlayerTcb(playerId);
}

void ClientSessionPort::RequestSimplePlayerInfo(std::uint32_t playerId) {
    CreateRequestSimplePlayerInfoTcb(playerId);
}

void ClientSessionPort::RequestGetOffVehicle() { CreateRequestGetOffVehicleTcb(); }

SessionServerNames ClientSessionPort::ServerNames() {
    ClientSession& session = *GetClientSession();
    const ConnectionSettings& settings = session.settings;
    SessionServerNames names{settings.serverGroup.GetText(),
                             settings.infoServer.GetText(),
                             settings.loginServer.GetText(),
                             settings.cmsServer.GetText(),
                             {}};
    GameServerConnection& connection = session.Connection(ClientSession::kGameServer);
    // The guard lives until the function returns, so the host name is read and put into the result
    // under the connection's lock.
    std::lock_guard guard(connection.Lock());
    names.gameServer = connection.Host();
    return names;
}

tagQN_TCB* ClientSessionPort::RequestAttack(std::uint32_t targetPlayerId, std::int32_t specialAttack) {
    return CreateRequestAttackTcb(targetPlayerId, specialAttack);
}

tagQN_TCB* ClientSessionPort::RequestAttackItem(std::uint64_t itemId, std::int32_t specialAttack) {
    return CreateRequestAttackItemTcb(itemId, specialAttack);
}

// True says that the TCB was made, not that the server has received or answered anything.
bool ClientSessionPort::SendActionInfo(std::int32_t action, float radius) {
    return CreateSendActionInfoTcb(action, radius) != nullptr;
}
