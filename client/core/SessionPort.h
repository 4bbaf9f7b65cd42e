#pragma once

#include <cstdint>
#include <string>

#include "client/core/ClientHub.h"

class KQC_PlayerUtility;
struct tagQN_TCB;

// The servers the session is set to talk to, as the configuration names them (CP932 text).
struct SessionServerNames {
    std::string serverGroup;
    std::string infoServer;
    std::string loginServer;
    std::string cmsServer;
    // The game server connection's host.
    std::string gameServer;
};

// What the world view asks of the session object: the own player's data it keeps (the player data's
// queries read it through OwnPlayerData), the player and nation the session plays, and the servers it
// talks to. Without a session there is no player data, no player and no server.
class SessionPort : public HubPort<SessionPort> {
  public:
    static constexpr std::uint32_t kNoPlayer = 0xFFFFFFFF;

    virtual const KQC_PlayerUtility* OwnPlayerData() { return nullptr; }
    virtual std::uint32_t OwnPlayerId() { return kNoPlayer; }
    // The account the session plays under; all ones without one.
    virtual std::uint32_t OwnUserId() { return kNoPlayer; }
    virtual std::uint16_t OwnNationality() { return 0; }
    // Requests of the combat routines; nothing is sent without a session: the chain explosion of the
    // destroyed machine's template, the lock-on of a player, a player's simple info.
    virtual void RequestChainExplosion(std::uint32_t /*templateId*/) {}
    virtual void RequestLockOnPlayer(std::uint32_t /*playerId*/) {}
    virtual void RequestSimplePlayerInfo(std::uint32_t /*playerId*/) {}
    // The own player leaves its vehicle (the end of an automatic flight).
    virtual void RequestGetOffVehicle() {}
    virtual SessionServerNames ServerNames() { return {}; }

    // The attack requests (special attack -1 is the weapon's normal attack) on a player or a world item;
    // the request's TCB, null when none is sent.
    virtual tagQN_TCB* RequestAttack(std::uint32_t /*targetPlayerId*/, std::int32_t /*specialAttack*/) {
        return nullptr;
    }
    virtual tagQN_TCB* RequestAttackItem(std::uint64_t /*itemId*/, std::int32_t /*specialAttack*/) {
        return nullptr;
    }
    // Tells the server the own player's action (a gesture's number) for the players within the radius;
    // false when no request was made.
    virtual bool SendActionInfo(std::int32_t /*action*/, float /*radius*/) { return false; }
};
