/*
 * Caches what is known of other players by player id (coordinates, simple info and looks) and
 * picks the radius in which to search for them. UpdateCoordData drives it: it takes over a
 * received list, reports new, changed and gone players through the callbacks, sorts by distance
 * and asks the requester for missing data, nearest first. The answers return through
 * AddSimplePlayerInfo, AddHumanLooks and AddVehicleLooks, which fill the waiting entries and lower
 * the request counters. NextSearchRadius works from the counts and sorted distances that the
 * latest UpdateCoordData left behind.
 */
#include "client/playerdata/KQC_PlayerCache.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iterator>
#include <limits>
#include <set>
#include <vector>

#include "serial/DumpPrint.h"

namespace {

constexpr std::uint32_t kNoVehicle = 0xFFFFFFFF;
// A coordinate sum this far below the cached one (modulo 2^32) counts as older, not as a wrap.
constexpr std::uint32_t kSumWrapDistance = 0xFFFFFF9B;
// A received looks counter this far below the cached one counts as newer: the counter wrapped.
constexpr std::uint32_t kLooksCounterWrap = 65435;
// Counted calls spent in state 0 before it gives way to the outward probe of state 5; kProbeCalls
// is the same for the way back.
constexpr std::uint32_t kCalmProbeAfter = 10;
constexpr std::uint32_t kProbeCalls = 2;
// Players that may be missing from a target count before the radius grows, so that one player
// coming or going does not move it.
constexpr std::uint32_t kTargetSlack = 5;
// Percentages of the maximum search radius. The outermost step, 100, comes from ResetRadiusSteps.
constexpr std::uint8_t kInitialRadiusSteps[] = {5, 10, 20, 40, 60, 80, 90};

// The squared distance between two positions. Far apart the sum of squares outgrows 64 bits, so it is
// worked out in 128 and held at the largest 64-bit value: far players never sort as near ones.
std::int64_t SquaredDistance(const Vect3DB& a, const Vect3DB& b) {
    // Widened before subtracting, so the difference itself cannot overflow either.
    const __int128 dx = __int128(a.x) - b.x;
    const __int128 dy = __int128(a.y) - b.y;
    const __int128 dz = __int128(a.z) - b.z;
    const __int128 sum = dx * dx + dy * dy + dz * dz;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    return sum > kMax ? kMax : static_cast<std::int64_t>(sum);
}

// The stored seconds as local time, "Wed Jan 02 02:03:55 1980\n".
std::u16string TimeText(std::uint32_t seconds) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    // The text ends in its own newline, which is why the purge lines that print it last have none.
    const std::size_t n = std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y\n", &local);
    return std::u16string(text, text + n);
}

// Entries by time, most recent first (times compared as signed 32-bit values), ties by ascending id.
template <class Entry>
std::vector<std::pair<std::uint32_t, Entry>> MostRecentFirst(std::map<std::uint32_t, Entry>& map,
                                                             std::uint32_t Entry::*time) {
    std::vector<std::pair<std::uint32_t, Entry>> entries(std::make_move_iterator(map.begin()),
                                                         std::make_move_iterator(map.end()));
    // The entries were moved out and the map is now empty, so the caller has to insert again
    // whatever it wants to keep.
    map.clear();
    std::stable_sort(entries.begin(), entries.end(), [time](const auto& a, const auto& b) {
        return static_cast<std::int32_t>(a.second.*time) > static_cast<std::int32_t>(b.second.*time);
    });
    return entries;
}

}  // namespace

KQC_PlayerCache::KQC_PlayerCache() = default;

void KQC_PlayerCache::Init(std::uint32_t ownNationality, PlayerInfoRequester* requester) {
    Clear();
    ownNationality_ = ownNationality;
    requester_ = requester;
    searchRadius_ = 0;
    // State 1 makes the first NextSearchRadius take the full radius, before any distances are
    // known to choose a step by.
    radiusState_ = 1;
    radiusCounter_ = 0;
    // Must come before the loop: AddRadiusStep keeps duplicates, so a second Init would otherwise
    // list each step twice.
    ResetRadiusSteps();
    for (std::uint8_t step : kInitialRadiusSteps) AddRadiusStep(step);
}

// The players dropped here are not reported through onRemovedPlayer.
void KQC_PlayerCache::Clear() {
    distances_.clear();
    coords_.clear();
    simpleInfo_.clear();
    looks_.clear();
}

void KQC_PlayerCache::UpdateCoordData(const KQ_PlayerCoordDataList& list, const Vect3DB& own,
                                      std::uint32_t now) {
    // Starts with every cached id and loses each one met in the list; what remains has left the
    // area.
    std::set<std::uint32_t> previous;
    for (const auto& [id, record] : coords_) previous.insert(id);
    distances_.clear();
    std::uint32_t same = 0;
    std::uint32_t other = 0;
    for (const KQ_PlayerCoordData& record : list.List) {
        (record.Nationality == ownNationality_ ? same : other) += 1;
        distances_.push_back({record._player_id, SquaredDistance(record.Coord, own), record.Nationality});
        const auto stored = coords_.find(record._player_id);
        if (stored == coords_.end()) {
            coords_.emplace(record._player_id, record);
            if (onNewPlayer) onNewPlayer(record);
            // Simple info outlives the coordinates, so a player who comes back is reported at once
            // from the cache. The received test holds back placeholders that still wait for their
            // answer.
            const CachedSimplePlayerInfo* info = FindSimpleInfo(record._player_id);
            if (info && info->received && onSimpleInfo) onSimpleInfo(*info);
            CheckLooksOfNewPlayer(record);
        } else {
            // Copied before the overwrite, because the callback gets both the new and the former
            // record.
            const KQ_PlayerCoordData old = stored->second;
            stored->second = record;
            if (onUpdatedPlayer) onUpdatedPlayer(record, old);
        }
        previous.erase(record._player_id);
    }
    sameNationality_ = same;
    otherNationality_ = other;
    for (std::uint32_t id : previous) {
        // Erased before the callback, so a look-up of this id from inside it finds nothing.
        coords_.erase(id);
        if (onRemovedPlayer) onRemovedPlayer(id);
    }
    // NthDistance and FarthestDistance depend on this ascending order. The id breaks ties, so
    // equal distances sort the same way each time.
    distances_.sort([](const PlayerDistanceEntry& a, const PlayerDistanceEntry& b) {
        return a.squaredDistance != b.squaredDistance ? a.squaredDistance < b.squaredDistance
                                                      : a.playerId < b.playerId;
    });
    // Runs after the sort so that the nearest players get the limited request slots first. The
    // results are not needed: a refused first request stores no entry, so the next list that names
    // the player tries again.
    for (const PlayerDistanceEntry& entry : distances_) {
        UpdateSimpleInfo(entry.playerId, now);
        UpdateLooksInfo(entry.playerId, now);
    }
}

// Decides whether looks kept from an earlier meeting still fit a player who has just appeared. The
// sums must be equal and the record must agree on human or vehicle; fitting looks are reported at
// once, others are erased, and UpdateLooksInfo then asks for new ones later in the same update.
void KQC_PlayerCache::CheckLooksOfNewPlayer(const KQ_PlayerCoordData& record) {
    const auto found = looks_.find(record._player_id);
    if (found == looks_.end()) return;
    const LooksCacheEntry& entry = found->second;
    // The other kinds hold no finished looks to compare, so the entry stays and goes on waiting
    // for its answer.
    if (entry.kind != LooksCacheEntry::kHuman && entry.kind != LooksCacheEntry::kVehicle) return;
    const std::uint32_t id = record._player_id;
    bool valid = entry.Sum == record.SumCheckOfEquip;
    // An equal sum is not enough: human looks do not fit a record that names a vehicle. Both 0 and
    // kNoVehicle mean that there is none.
    if (valid && entry.kind == LooksCacheEntry::kHuman && record._vehicleTmpID != 0 &&
        record._vehicleTmpID != kNoVehicle) {
        DumpPrintW(
            u"[KQC_PlayerCache::UpdateCoordData]PID:%u Sum:same(%u), but Coord:vehicle(%u) & "
            u"LooksCache:human.\n",
            id, entry.Sum, record._vehicleTmpID);
        valid = false;
    }
    if (valid && entry.kind == LooksCacheEntry::kVehicle &&
        record._vehicleTmpID != entry.vehicle._vehicle_template_id) {
        DumpPrintW(
            u"[KQC_PlayerCache::UpdateCoordData]PID:%u Sum:same(%u), but Coord:vehicle?(%u) & "
            u"LooksCache:vehicle(%u)\n",
            id, entry.Sum, record._vehicleTmpID, entry.vehicle._vehicle_template_id);
        valid = false;
    }
    if (valid) {
        if (onLooks) onLooks(entry);
        return;
    }
    DumpPrintW(u"[KQC_PlayerCache::UpdateCoordData]PID:%u Erase Old LooksCache, CacheSum:%u CoordSum:%u\n",
               id, entry.Sum, record.SumCheckOfEquip);
    // The entry is a reference into the map and ends with this erase, so the log line has to come
    // first.
    looks_.erase(found);
}

// False only when the requester refuses. At the request limit it answers true without sending or
// storing anything, and the player is tried again with a later list.
bool KQC_PlayerCache::UpdateSimpleInfo(std::uint32_t playerId, std::uint32_t now) {
    if (const auto found = simpleInfo_.find(playerId); found != simpleInfo_.end()) {
        found->second.lastSeen = now;
        return true;
    }
    if (simpleInfo_.size() >= simpleInfoCapacity_) PurgeSimpleInfo();
    if (simpleInfoRequests_ >= kSimpleInfoRequestLimit) return true;
    if (requester_ && !requester_->RequestSimplePlayerInfo(playerId)) return false;
    // The placeholder marks the request as under way: the next list finds it and only refreshes
    // lastSeen instead of asking twice.
    CachedSimplePlayerInfo placeholder;
    placeholder.info.PlayerID = playerId;
    placeholder.lastSeen = now;
    simpleInfo_.emplace(playerId, placeholder);
    ++simpleInfoRequests_;
    return true;
}

bool KQC_PlayerCache::UpdateLooksInfo(std::uint32_t playerId, std::uint32_t now) {
    const KQ_PlayerCoordData* coord = FindCoordData(playerId);
    const std::uint32_t sum = coord ? coord->SumCheckOfEquip : 0;
    if (const auto found = looks_.find(playerId); found != looks_.end()) {
        LooksCacheEntry& entry = found->second;
        entry.time = now;
        // Asks again only when the coordinate sum has moved ahead. Cached 5 and received 8 sends a
        // request; 8 and 5 does not. Cached 2 and received 4294967294 looks larger but is 4 behind
        // across the wrap, so it counts as old too. Without a coordinate record sum is 0 and
        // nothing is sent.
        if (sum <= entry.Sum || sum - entry.Sum >= kSumWrapDistance) return true;
        if (entry.kind == LooksCacheEntry::kNone || entry.kind == LooksCacheEntry::kRequested)
            DumpPrintW(u"[KQC_PlayerCache::UpdateLooksInfo]PID:%u Repeat Request CacheSum:%u CoordSum:%u\n",
                       playerId, entry.Sum, sum);
        if (requester_ && !requester_->RequestPlayerLooks(playerId)) return false;
        // The former looks stay readable until the answer comes. Taking over the new sum stops the
        // next list from repeating the request, and the kind makes AddLooks report the answer
        // through onRequestedLooks.
        entry.kind = LooksCacheEntry::kRequested;
        entry.Sum = sum;
        ++looksRequests_;
        return true;
    }
    if (looks_.size() >= looksCapacity_) PurgeLooks();
    if (looksRequests_ >= kLooksRequestLimit) return true;
    if (requester_ && !requester_->RequestPlayerLooks(playerId)) return false;
    LooksCacheEntry entry;
    entry.playerId = playerId;
    entry.time = now;
    entry.Sum = sum;
    looks_.emplace(playerId, entry);
    ++looksRequests_;
    return true;
}

void KQC_PlayerCache::AddSimplePlayerInfo(const KQ_SimplePlayerInfo& record, std::uint32_t now) {
    CachedSimplePlayerInfo entry;
    entry.info = record;
    entry.lastSeen = now;
    entry.received = true;
    if (const auto found = simpleInfo_.find(record.PlayerID); found != simpleInfo_.end()) {
        found->second = entry;
        if (onSimpleInfo) onSimpleInfo(found->second);
        // The counter is lowered only for a player who already had an entry, and the test keeps it
        // from falling below 0.
        if (simpleInfoRequests_ > 0) --simpleInfoRequests_;
        return;
    }
    // An answer nobody asked for must not grow the map past its capacity either.
    if (simpleInfo_.size() >= simpleInfoCapacity_) PurgeSimpleInfo();
    simpleInfo_.emplace(record.PlayerID, entry);
}

// Shared path for both kinds of looks. A player without an entry is stored without a callback; for
// a known one, outdated data is dropped, the rest replaces the entry, and the kind it had before
// picks the callback.
template <class Looks>
void KQC_PlayerCache::AddLooks(const Looks& record, std::uint32_t now, const char16_t* ignoreLine) {
    constexpr bool human = std::is_same_v<Looks, KQ_PlayerLooksInfo>;
    const auto found = looks_.find(record._player_id);
    if (found == looks_.end()) {
        if (looks_.size() >= looksCapacity_) PurgeLooks();
        LooksCacheEntry entry;
        if constexpr (human) {
            entry.SetHumanLooks(record);
        } else {
            entry.SetVehicleLooks(record);
        }
        entry.time = now;
        entry.playerId = record._player_id;
        looks_.emplace(record._player_id, entry);
        return;
    }
    LooksCacheEntry& entry = found->second;
    // Lowered before the age test, because an answer that is then ignored has still used up its
    // request.
    if (looksRequests_ > 0) --looksRequests_;
    if (entry.playerId != 0xFFFFFFFF) {
        const std::uint32_t current = human ? entry.human._sum_check : entry.vehicle._sum_check;
        const std::uint32_t received = record._sum_check;
        // Current 10 and received 7 is 3 behind and ignored. Current 65530 and received 3 is 65527
        // behind, which counts as wrapped and is accepted. An equal counter is accepted as well.
        if (received < current && current - received < kLooksCounterWrap) {
            DumpPrintW(ignoreLine, record._player_id, current, received);
            return;
        }
    }
    const LooksCacheEntry old = entry;
    if constexpr (human) {
        // Only one kind of looks is held at a time. Blanking the other also keeps its former
        // counter from being compared with a later answer of that kind.
        entry.vehicle = KQ_VehicleLooksInfo();
        entry.SetHumanLooks(record);
    } else {
        entry.human = KQ_PlayerLooksInfo();
        entry.SetVehicleLooks(record);
    }
    entry.time = now;
    if (old.kind == LooksCacheEntry::kRequested) {
        if (onRequestedLooks) onRequestedLooks(entry);
    } else if (onLooks) {
        onLooks(entry);
    }
}

void KQC_PlayerCache::AddHumanLooks(const KQ_PlayerLooksInfo& record, std::uint32_t now) {
    AddLooks(record, now,
             u"[KQC_PlayerCache::AddHumanLooks]PID:%u Ignore this data Current:%u Received:%u\n");
}

void KQC_PlayerCache::AddVehicleLooks(const KQ_VehicleLooksInfo& record, std::uint32_t now) {
    AddLooks(record, now,
             u"[KQC_PlayerCache::AddVehicleLooks]PID:%u Ignore this data Current:%u Received:%u\n");
}

// Keeps the most recently seen entries, up to half the capacity: of 101 entries at capacity 101,
// 50 stay. Dropping half at once means that the sort is not repeated for each further player.
void KQC_PlayerCache::PurgeSimpleInfo() {
    auto entries = MostRecentFirst(simpleInfo_, &CachedSimplePlayerInfo::lastSeen);
    entries.resize(std::min<std::size_t>(entries.size(), simpleInfoCapacity_ / 2));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CachedSimplePlayerInfo& entry = entries[i].second;
        DumpPrintW(u"%d)PID:%d NAME:%s TIME:%s", static_cast<int>(i), static_cast<int>(entries[i].first),
                   entry.info.Name.c_str(), TimeText(entry.lastSeen).c_str());
        // Moved last, since the line above still reads the name through a reference to this
        // element.
        simpleInfo_.insert(std::move(entries[i]));
    }
}

void KQC_PlayerCache::PurgeLooks() {
    auto entries = MostRecentFirst(looks_, &LooksCacheEntry::time);
    entries.resize(std::min<std::size_t>(entries.size(), looksCapacity_ / 2));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        DumpPrintW(u"%d)PID:%d TIME:%s", static_cast<int>(i), static_cast<int>(entries[i].second.playerId),
                   TimeText(entries[i].second.time).c_str());
        looks_.insert(std::move(entries[i]));
    }
}

// The pointer leads into the map and holds until the player leaves the list or Clear runs; an
// update overwrites the record behind it in place.
const KQ_PlayerCoordData* KQC_PlayerCache::FindCoordData(std::uint32_t playerId) const {
    const auto found = coords_.find(playerId);
    return found != coords_.end() ? &found->second : nullptr;
}

// A purge takes all entries out and inserts the kept ones again, so a pointer from here or from
// FindLooks must not be held across a call that may purge.
const CachedSimplePlayerInfo* KQC_PlayerCache::FindSimpleInfo(std::uint32_t playerId) const {
    const auto found = simpleInfo_.find(playerId);
    return found != simpleInfo_.end() ? &found->second : nullptr;
}

const LooksCacheEntry* KQC_PlayerCache::FindLooks(std::uint32_t playerId) const {
    const auto found = looks_.find(playerId);
    return found != looks_.end() ? &found->second : nullptr;
}

// Hands out a copy that stays valid through later updates; out is left alone when the player is
// not cached.
bool KQC_PlayerCache::GetCoordData(std::uint32_t playerId, KQ_PlayerCoordData& out) const {
    const KQ_PlayerCoordData* found = FindCoordData(playerId);
    if (found) out = *found;
    return found != nullptr;
}

bool KQC_PlayerCache::GetSimplePlayerInfo(std::uint32_t playerId, CachedSimplePlayerInfo& out) const {
    const CachedSimplePlayerInfo* found = FindSimpleInfo(playerId);
    if (found) out = *found;
    return found != nullptr;
}

bool KQC_PlayerCache::GetLooks(std::uint32_t playerId, LooksCacheEntry& out) const {
    const LooksCacheEntry* found = FindLooks(playerId);
    if (found) out = *found;
    return found != nullptr;
}

bool KQC_PlayerCache::GetActionState(std::uint32_t playerId, ActionState& out) const {
    const KQ_PlayerCoordData* found = FindCoordData(playerId);
    if (found) out.Unpack(found->ActionState);
    return found != nullptr;
}

// The search radius.

void KQC_PlayerCache::SetRadiusState(std::uint32_t state) { ChangeRadiusState(state); }

void KQC_PlayerCache::ChangeRadiusState(std::uint32_t state) {
    radiusState_ = state;
    // Restarts even when the state stays the same, so a caller that wants another count must set
    // it afterwards.
    radiusCounter_ = 0;
}

void KQC_PlayerCache::ResetRadiusSteps() { radiusSteps_ = {100}; }

bool KQC_PlayerCache::AddRadiusStep(std::uint8_t percentage) {
    // Refusing 0 and anything from 100 up keeps the 100 of ResetRadiusSteps as the last step after
    // sorting.
    if (percentage == 0 || percentage >= 100) return false;
    radiusSteps_.push_back(percentage);
    radiusSteps_.sort();
    return true;
}

double KQC_PlayerCache::PercentRadius(std::uint8_t percentage) const {
    return percentage * static_cast<double>(maxSearchRadius_) * 0.01;
}

double KQC_PlayerCache::StepRadius(std::uint32_t index) const {
    if (index >= radiusSteps_.size()) return 0.0;
    return PercentRadius(*std::next(radiusSteps_.begin(), index));
}

// The innermost step that covers the distance. With a maximum radius of 1000 the initial steps
// give 50, 100, 200, 400 and so on, so 250 yields index 3. A distance beyond the outermost step
// yields the last index, a negative one yields 0.
std::uint32_t KQC_PlayerCache::StepIndexFor(double distance) const {
    std::uint32_t index = 0;
    for (std::uint8_t step : radiusSteps_) {
        if (PercentRadius(step) >= distance) return index;
        ++index;
    }
    return index == 0 ? 0 : index - 1;
}

// Class 0 matches the own nationality, 2 everybody, and any other value the other nationalities.
bool KQC_PlayerCache::Matches(const PlayerDistanceEntry& entry, std::uint32_t nationalityClass) const {
    if (nationalityClass == 2) return true;
    const bool same = entry.nationality == ownNationality_;
    return nationalityClass == 0 ? same : !same;
}

double KQC_PlayerCache::NthDistance(std::uint32_t n, std::uint32_t nationalityClass) const {
    std::uint32_t seen = 0;
    for (const PlayerDistanceEntry& entry : distances_) {
        if (!Matches(entry, nationalityClass)) continue;
        // Counts from 1, and the list is sorted, so the first hit is the nth nearest. With n of 0
        // or too few matches the result is -1.
        if (++seen == n) return std::sqrt(static_cast<double>(entry.squaredDistance));
    }
    return -1.0;
}

double KQC_PlayerCache::FarthestDistance(std::uint32_t nationalityClass) const {
    for (auto entry = distances_.rbegin(); entry != distances_.rend(); ++entry) {
        if (Matches(*entry, nationalityClass)) return std::sqrt(static_cast<double>(entry->squaredDistance));
    }
    return -1.0;
}

void KQC_PlayerCache::RecomputeSearchRadius() {
    const std::uint32_t listed = sameNationality_ + otherNationality_;
    const std::uint32_t last = StepCount() - 1;
    std::uint32_t step;
    // Too few players: take the step that covers the farthest one and go one further to find more.
    // At a maximum of 1000 a farthest player at 250 gives 400, then 600. With nobody listed it
    // starts from the innermost step.
    if (listed < targetPlayerCount_) {
        const double farthest = FarthestDistance(2);
        step = farthest < 0.0 ? 0 : StepIndexFor(farthest);
        if (farthest >= 0.0 && step < last) ++step;
    } else if (otherNationality_ == 0) {
        step = last;
    } else if (otherNationality_ > enemyTargetCount_) {
        // More players of other nationalities than wanted: the radius shrinks to the step that
        // still holds the nearest enemyTargetCount_ of them.
        step = StepIndexFor(NthDistance(enemyTargetCount_, 1));
    } else {
        step = StepIndexFor(FarthestDistance(1));
    }
    // The cast drops the fraction, so the stored radius never exceeds its step and StepIndexFor
    // does not take it for a wider one later.
    searchRadius_ = static_cast<std::int32_t>(StepRadius(step));
    ChangeRadiusState(otherNationality_ > 0 ? 2 : 0);
}

// One step outward from the current radius, or a recompute from the outermost; counted calls then start
// from 1 after a recompute.
void KQC_PlayerCache::StepOutwardOrRecompute(bool countCalls) {
    const std::uint32_t index = StepIndexFor(searchRadius_);
    if (index < StepCount() - 1) {
        searchRadius_ = static_cast<std::int32_t>(StepRadius(index + 1));
        if (countCalls) ++radiusCounter_;
        return;
    }
    RecomputeSearchRadius();
    // Set after the recompute, whose state change has just put the counter back to 0.
    if (countCalls) radiusCounter_ = 1;
}

std::int32_t KQC_PlayerCache::NextSearchRadius() {
    const std::uint32_t listed = sameNationality_ + otherNationality_;
    const std::uint32_t enemies = otherNationality_;
    // State changes come before the switch, so the new state already acts in this call. Players of
    // another nationality end both the calm state 0 and the probe 5 at once.
    if (radiusState_ == 0) {
        if (enemies > 0) {
            ChangeRadiusState(2);
        } else if (radiusCounter_ >= kCalmProbeAfter) {
            ChangeRadiusState(5);
        }
    } else if (radiusState_ == 5) {
        if (enemies > 0) {
            ChangeRadiusState(2);
        } else if (radiusCounter_ >= kProbeCalls) {
            ChangeRadiusState(0);
        }
    }
    switch (radiusState_) {
        case 1:
            searchRadius_ = static_cast<std::int32_t>(maxSearchRadius_);
            // The next call then recomputes from the distances at hand, and RecomputeSearchRadius
            // moves on to state 2 or 0.
            ChangeRadiusState(4);
            break;
        case 4:
            RecomputeSearchRadius();
            break;
        case 0:
            // With a target of 50, 50 or more listed players pull the radius in by one step, 45 to
            // 49 leave it, and fewer push it out.
            if (listed >= targetPlayerCount_) {
                const std::uint32_t index = StepIndexFor(searchRadius_);
                if (index > 0) searchRadius_ = static_cast<std::int32_t>(StepRadius(index - 1));
                ++radiusCounter_;
            } else if (listed >= targetPlayerCount_ - kTargetSlack) {
                ++radiusCounter_;
            } else {
                StepOutwardOrRecompute(true);
            }
            break;
        case 2:
            // Nothing in this method leads from state 2 back to 0. When the others are gone the
            // radius steps outward, and the recompute at the outermost step changes the state.
            if (listed < targetPlayerCount_ || enemies < enemyTargetCount_ - kTargetSlack)
                StepOutwardOrRecompute(false);
            break;
        case 5:
            StepOutwardOrRecompute(true);
            break;
        // SetRadiusState takes any number; an unknown state leaves the radius as it is.
        default:
            break;
    }
    return searchRadius_;
}
