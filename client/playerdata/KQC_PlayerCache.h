#pragma once

#include <cstdint>
#include <list>
#include <map>

#include "client/playerdata/ActionState.h"
#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/PlayerRecords.h"
#include "client/protocol/UserLooksRecords.h"

// One listed player: its squared distance to the own position, for the nearest-first walk.
struct PlayerDistanceEntry {
    std::uint32_t playerId = 0;
    std::int64_t squaredDistance = 0;
    std::uint8_t nationality = 0;
};

// Another player's simple information as cached: the received record, when the player was last seen
// (seconds since 1970) and whether the server's answer is in (false for the placeholder of a request).
struct CachedSimplePlayerInfo {
    KQ_SimplePlayerInfo info;
    std::uint32_t lastSeen = 0;
    bool received = false;
};

// Another player's (or the own player's) looks: a human figure or a vehicle's equipment.
struct LooksCacheEntry {
    enum Kind : std::uint32_t { kNone = 0, kHuman = 1, kVehicle = 2, kRequested = 3 };

    std::uint32_t kind = kNone;
    KQ_PlayerLooksInfo human;
    KQ_VehicleLooksInfo vehicle;
    // The coordinate record's equipment sum the looks were last requested for.
    std::uint32_t Sum = 0;
    std::uint32_t time = 0;
    std::uint32_t playerId = 0xFFFFFFFF;

    void SetHumanLooks(const KQ_PlayerLooksInfo& looks) {
        human = looks;
        kind = kHuman;
    }
    void SetVehicleLooks(const KQ_VehicleLooksInfo& looks) {
        vehicle = looks;
        kind = kVehicle;
    }
};

// How the cache asks the servers for what it lacks; true when the request was sent.
class PlayerInfoRequester {
  public:
    virtual ~PlayerInfoRequester() = default;
    virtual bool RequestSimplePlayerInfo(std::uint32_t playerId) = 0;
    virtual bool RequestPlayerLooks(std::uint32_t playerId) = 0;
};

// What the client knows of the other players around the own player: their last coordinate records, their
// simple information and their looks, with bounded maps and a bounded number of requests outstanding,
// nearest players served first. It also chooses the radius of the next coordinate-list request. Main
// thread only.
class KQC_PlayerCache {
  public:
    using NewPlayerCallback = void (*)(const KQ_PlayerCoordData& record);
    using UpdatedPlayerCallback = void (*)(const KQ_PlayerCoordData& record,
                                           const KQ_PlayerCoordData& previous);
    using RemovedPlayerCallback = void (*)(std::uint32_t playerId);
    using SimpleInfoCallback = void (*)(const CachedSimplePlayerInfo& entry);
    using LooksCallback = void (*)(const LooksCacheEntry& entry);

    static constexpr std::uint32_t kSimpleInfoRequestLimit = 14;
    static constexpr std::uint32_t kLooksRequestLimit = 4;

    KQC_PlayerCache();

    void Init(std::uint32_t ownNationality, PlayerInfoRequester* requester);
    void Clear();

    void UpdateCoordData(const KQ_PlayerCoordDataList& list, const Vect3DB& own, std::uint32_t now);
    bool UpdateSimpleInfo(std::uint32_t playerId, std::uint32_t now);
    bool UpdateLooksInfo(std::uint32_t playerId, std::uint32_t now);
    void AddSimplePlayerInfo(const KQ_SimplePlayerInfo& record, std::uint32_t now);
    void AddHumanLooks(const KQ_PlayerLooksInfo& record, std::uint32_t now);
    void AddVehicleLooks(const KQ_VehicleLooksInfo& record, std::uint32_t now);

    // Copy into out and answer true; false, out untouched, when the id is absent.
    bool GetCoordData(std::uint32_t playerId, KQ_PlayerCoordData& out) const;
    bool GetSimplePlayerInfo(std::uint32_t playerId, CachedSimplePlayerInfo& out) const;
    bool GetLooks(std::uint32_t playerId, LooksCacheEntry& out) const;
    bool GetActionState(std::uint32_t playerId, ActionState& out) const;

    const KQ_PlayerCoordData* FindCoordData(std::uint32_t playerId) const;
    const CachedSimplePlayerInfo* FindSimpleInfo(std::uint32_t playerId) const;
    const LooksCacheEntry* FindLooks(std::uint32_t playerId) const;

    // The search radius of the next coordinate-list request, and what steers it.
    std::int32_t NextSearchRadius();
    void SetRadiusState(std::uint32_t state);
    void ResetRadiusSteps();
    bool AddRadiusStep(std::uint8_t percentage);
    std::uint32_t StepCount() const { return static_cast<std::uint32_t>(radiusSteps_.size()); }
    double PercentRadius(std::uint8_t percentage) const;
    double StepRadius(std::uint32_t index) const;
    std::uint32_t StepIndexFor(double distance) const;
    // class: 0 the own nationality, 1 another, 2 any.
    double NthDistance(std::uint32_t n, std::uint32_t nationalityClass) const;
    double FarthestDistance(std::uint32_t nationalityClass) const;
    void RecomputeSearchRadius();

    const std::list<PlayerDistanceEntry>& Distances() const { return distances_; }
    std::size_t SimpleInfoCount() const { return simpleInfo_.size(); }
    std::size_t LooksCount() const { return looks_.size(); }
    std::uint32_t OutstandingSimpleInfoRequests() const { return simpleInfoRequests_; }
    std::uint32_t OutstandingLooksRequests() const { return looksRequests_; }
    std::uint32_t SameNationalityCount() const { return sameNationality_; }
    std::uint32_t OtherNationalityCount() const { return otherNationality_; }
    // The number of nearby players the crowding gauges measure against.
    std::uint32_t TargetPlayerCount() const { return targetPlayerCount_; }
    std::int32_t SearchRadius() const { return searchRadius_; }
    std::uint32_t RadiusState() const { return radiusState_; }
    std::uint32_t RadiusStateCounter() const { return radiusCounter_; }

    NewPlayerCallback onNewPlayer = nullptr;
    UpdatedPlayerCallback onUpdatedPlayer = nullptr;
    RemovedPlayerCallback onRemovedPlayer = nullptr;
    SimpleInfoCallback onSimpleInfo = nullptr;
    LooksCallback onLooks = nullptr;
    LooksCallback onRequestedLooks = nullptr;

  private:
    void PurgeSimpleInfo();
    void PurgeLooks();
    void CheckLooksOfNewPlayer(const KQ_PlayerCoordData& record);
    template <class Looks>
    void AddLooks(const Looks& record, std::uint32_t now, const char16_t* ignoreLine);
    bool Matches(const PlayerDistanceEntry& entry, std::uint32_t nationalityClass) const;
    void ChangeRadiusState(std::uint32_t state);
    void StepOutwardOrRecompute(bool countCalls);

    std::list<PlayerDistanceEntry> distances_;
    std::map<std::uint32_t, KQ_PlayerCoordData> coords_;
    std::map<std::uint32_t, CachedSimplePlayerInfo> simpleInfo_;
    std::map<std::uint32_t, LooksCacheEntry> looks_;
    std::uint32_t maxSearchRadius_ = 8000;
    std::uint32_t targetPlayerCount_ = 100;
    std::uint32_t simpleInfoCapacity_ = 3000;
    std::uint32_t looksCapacity_ = 3000;
    std::uint32_t simpleInfoRequests_ = 0;
    std::uint32_t looksRequests_ = 0;
    std::uint32_t sameNationality_ = 0;
    std::uint32_t otherNationality_ = 0;
    std::uint32_t ownNationality_ = 0;
    PlayerInfoRequester* requester_ = nullptr;
    std::int32_t searchRadius_ = 0;
    std::uint32_t radiusState_ = 1;
    std::uint32_t radiusCounter_ = 0;
    std::list<std::uint8_t> radiusSteps_;
    std::uint32_t enemyTargetCount_ = 50;
};
