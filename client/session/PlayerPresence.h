#pragma once
// The other players of the world kept in step with the player cache: a player who comes into range gets
// an object, moves are applied, one who leaves is removed, and names, markers, ranks and the machine a
// player shows follow what the cache stores. The login chain installs these as the cache's callbacks.
#include <cstdint>

struct KQ_PlayerCoordData;
struct CachedSimplePlayerInfo;
struct LooksCacheEntry;
struct KQ_Player;
struct PlayerLink;

void OnCachedPlayerAppeared(const KQ_PlayerCoordData& coord);
void OnCachedPlayerMoved(const KQ_PlayerCoordData& coord, const KQ_PlayerCoordData& previous);
void OnCachedPlayerRemoved(std::uint32_t playerId);
void OnCachedPlayerInfo(const CachedSimplePlayerInfo& info);
void OnCachedPlayerLooksFromCoord(const LooksCacheEntry& looks);
void OnCachedPlayerLooksStored(const LooksCacheEntry& looks);

// Installs the six routines above into the session's player cache.
void InstallPlayerCacheHooks();

// The player-list entry of the id; null when the player is not in the list.
PlayerLink* FindPlayerListEntry(std::uint32_t playerId);
// The own player object takes the own player's record: user id, name, markers, rank and worn machine.
void ApplyOwnPlayerRecord(const KQ_Player& record);
