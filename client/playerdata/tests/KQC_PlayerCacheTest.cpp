/*
 * Drives the player cache with hand-made coordinate lists and answers, and checks what it
 * requests, keeps, evicts and prints. A coordinate update sorts the listed players by distance,
 * asks the requester for missing or outdated information and reports players who left; answers
 * come back through the Add methods. The same lists feed the search radius, which moves through
 * fixed steps according to a state and a call counter. Times are plain numbers passed in by the
 * tests, so nothing depends on a real clock.
 */
#include "client/playerdata/KQC_PlayerCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/OutputCapture.h"

namespace {

constexpr std::uint32_t kOwnNation = 1;
constexpr std::uint32_t kOtherNation = 2;

// Records what the cache asked for and answers as told.
struct RecordingRequester : PlayerInfoRequester {
    // The id is recorded before the answer is given, so refused requests show up in the list too.
    bool RequestSimplePlayerInfo(std::uint32_t id) override {
        simple.push_back(id);
        return answer;
    }
    bool RequestPlayerLooks(std::uint32_t id) override {
        looks.push_back(id);
        return answer;
    }
    std::vector<std::uint32_t> simple;
    std::vector<std::uint32_t> looks;
    bool answer = true;
};

// Only x is set and the origin is a default vector, so a player's distance is the absolute value
// of x. The default vehicle id 0xFFFFFFFF stands for a player on foot.
KQ_PlayerCoordData Player(std::uint32_t id, std::int32_t x, std::uint32_t nation = kOwnNation,
                          std::uint32_t sum = 0, std::uint32_t vehicle = 0xFFFFFFFF) {
    KQ_PlayerCoordData record;
    record._player_id = id;
    record.Coord.x = x;
    record.Nationality = static_cast<std::uint8_t>(nation);
    record.SumCheckOfEquip = sum;
    record._vehicleTmpID = vehicle;
    return record;
}

KQ_PlayerCoordDataList List(std::vector<KQ_PlayerCoordData> players) {
    KQ_PlayerCoordDataList list;
    list.List = std::move(players);
    return list;
}

// The callbacks are free functions and leave their results in globals, which outlive a single
// test. A test therefore resets them right before the calls it wants to observe.
std::vector<std::uint32_t> g_removed;
void RecordRemoved(std::uint32_t id) { g_removed.push_back(id); }
int g_looksCalls = 0;
void CountLooks(const LooksCacheEntry&) { ++g_looksCalls; }

class PlayerCacheTest : public ::testing::Test {
  protected:
    // The cache holds a pointer to the requester. Members are destroyed in reverse order of
    // declaration, so the requester, declared first, outlives the cache.
    void SetUp() override { cache.Init(kOwnNation, &requester); }
    RecordingRequester requester;
    KQC_PlayerCache cache;
    const Vect3DB origin;
};

TEST_F(PlayerCacheTest, DistancesAreSixtyFourBitAndEqualOnesGoByIdThenNearestAreServedFirst) {
    // 3 and 1 at the same distance; 9 so far that a 32-bit square would wrap and sort it first.
    cache.UpdateCoordData(List({Player(5, 300), Player(3, -100), Player(1, 100), Player(9, 2'000'000'000)}),
                          origin, 7);
    std::vector<std::uint32_t> order;
    for (const PlayerDistanceEntry& entry : cache.Distances()) order.push_back(entry.playerId);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 3, 5, 9}));
    // 2,000,000,000 squared is 4 * 10^18, which still fits a signed 64-bit integer.
    EXPECT_EQ(cache.Distances().back().squaredDistance, 4'000'000'000'000'000'000);
    // Requests follow the sorted order, not the order of the list, so when a limit cuts them off
    // it is the farthest players who wait.
    EXPECT_EQ(requester.simple, (std::vector<std::uint32_t>{1, 3, 5, 9}));
    EXPECT_EQ(requester.looks, (std::vector<std::uint32_t>{1, 3, 5, 9}));
}

// Player 7 is both nearer and listed first, so the expected order 2, 7 can only come from sorting
// by id.
TEST_F(PlayerCacheTest, AnEmptyListRemovesEveryPlayerInAscendingOrder) {
    cache.onRemovedPlayer = RecordRemoved;
    cache.UpdateCoordData(List({Player(7, 1), Player(2, 2, kOtherNation)}), origin, 1);
    EXPECT_EQ(cache.OtherNationalityCount(), 1u);
    // Drops whatever earlier calls recorded, leaving just the removals caused by the empty list.
    g_removed.clear();
    cache.UpdateCoordData(List({}), origin, 2);
    EXPECT_EQ(g_removed, (std::vector<std::uint32_t>{2, 7}));
    EXPECT_EQ(cache.SameNationalityCount() + cache.OtherNationalityCount(), 0u);
    // Asking for player 7 already stored an entry, which is why one is found although no answer
    // ever arrived.
    EXPECT_NE(cache.FindSimpleInfo(7), nullptr) << "simple information outlives the coordinates";
}

TEST_F(PlayerCacheTest, RequestsStopAtTheirLimitsAndARefusedRequestStoresNothing) {
    std::vector<KQ_PlayerCoordData> players;
    for (std::uint32_t id = 1; id <= 20; ++id) players.push_back(Player(id, static_cast<std::int32_t>(id)));
    cache.UpdateCoordData(List(players), origin, 1);
    EXPECT_EQ(requester.simple.size(), KQC_PlayerCache::kSimpleInfoRequestLimit);
    EXPECT_EQ(requester.looks.size(), KQC_PlayerCache::kLooksRequestLimit);

    KQC_PlayerCache refused;
    // A refused request must leave no entry and no outstanding count. Otherwise the cache would
    // wait for an answer that never comes and would not ask again.
    requester.answer = false;
    refused.Init(kOwnNation, &requester);
    refused.UpdateCoordData(List({Player(1, 1)}), origin, 1);
    EXPECT_FALSE(refused.UpdateSimpleInfo(1, 2));
    EXPECT_EQ(refused.FindSimpleInfo(1), nullptr);
    EXPECT_EQ(refused.OutstandingSimpleInfoRequests(), 0u);
}

struct SumCase {
    std::uint32_t cached;
    std::uint32_t coordinate;
    bool requests;
};

TEST_F(PlayerCacheTest, LooksAreRequestedOnlyWhenTheCoordinateSumIsNewer) {
    // Sums are compared as a counter that wraps. 0xFFFFFFFF - 69 lies 80 steps before 10, so it is
    // older although it is the larger plain number, and asks for nothing. A plain greater-than
    // would request looks here.
    const SumCase cases[] = {{5, 5, false}, {5, 3, false}, {5, 6, true}, {10, 0xFFFFFFFFu - 69, false}};
    for (const SumCase& c : cases) {
        // A new cache and requester per case keep one case's sums from deciding the next.
        KQC_PlayerCache one;
        RecordingRequester asked;
        one.Init(kOwnNation, &asked);
        // The first listing asks for looks and caches the sum it asked for.
        one.UpdateCoordData(List({Player(4, 1, kOwnNation, c.cached)}), origin, 1);
        LooksCacheEntry entry;
        // The entry exists as soon as the request is made and already carries the coordinate's
        // sum. Without that, the same looks would be requested on every update until the answer
        // came.
        ASSERT_TRUE(one.GetLooks(4, entry));
        ASSERT_EQ(entry.Sum, c.cached);
        // Forgets the request of the first listing, so the check below sees only the second.
        asked.looks.clear();
        one.UpdateCoordData(List({Player(4, 1, kOwnNation, c.coordinate)}), origin, 2);
        EXPECT_EQ(!asked.looks.empty(), c.requests) << c.cached << " / " << c.coordinate;
    }
}

TEST_F(PlayerCacheTest, AStaleLooksCounterIsIgnoredAndAWrappedOneAccepted) {
    testsupport::DumpCapture capture;
    // Adds looks for player 8 twice and returns the counter that survived: the received one if it
    // was accepted, the cached one if it was ignored.
    const auto receive = [&](std::uint16_t cached, std::uint16_t received) {
        KQC_PlayerCache one;
        one.Init(kOwnNation, nullptr);
        KQ_PlayerLooksInfo looks;
        looks._player_id = 8;
        looks._sum_check = cached;
        one.AddHumanLooks(looks, 1);
        looks._sum_check = received;
        one.AddHumanLooks(looks, 2);
        LooksCacheEntry entry;
        one.GetLooks(8, entry);
        return entry.human._sum_check;
    };
    EXPECT_EQ(receive(12, 10), 12);
    EXPECT_NE(capture.Take().find(
                  "[KQC_PlayerCache::AddHumanLooks]PID:8 Ignore this data Current:12 Received:10\n"),
              std::string::npos);
    // The counter has 16 bits: from 65500 to 20 is 56 steps forward across 65536, so the received
    // looks are newer.
    EXPECT_EQ(receive(65500, 20), 20);
    EXPECT_EQ(receive(10, 11), 11);
}

TEST_F(PlayerCacheTest, SameSumButAVehicleNowErasesHumanLooksAndAsksAgain) {
    KQ_PlayerLooksInfo looks;
    looks._player_id = 6;
    // Looks can be stored for a player no coordinate list has named. Their sum stays at its
    // default, 0, the same as in the coordinate record below.
    cache.AddHumanLooks(looks, 1);
    LooksCacheEntry stored;
    ASSERT_TRUE(cache.GetLooks(6, stored));
    ASSERT_EQ(stored.kind, LooksCacheEntry::kHuman);
    testsupport::DumpCapture capture;
    // The sums agree, so only the vehicle id shows that the cached human looks are out of date.
    // The cache drops them and asks again, which leaves an entry of kind kNone until the answer
    // arrives.
    cache.UpdateCoordData(List({Player(6, 1, kOwnNation, 0, 400001)}), origin, 5);
    const std::string lines = capture.Take();
    EXPECT_NE(lines.find("PID:6 Sum:same(0), but Coord:vehicle(400001) & LooksCache:human.\n"),
              std::string::npos);
    EXPECT_NE(lines.find("PID:6 Erase Old LooksCache, CacheSum:0 CoordSum:0\n"), std::string::npos);
    EXPECT_EQ(requester.looks, (std::vector<std::uint32_t>{6}));
    ASSERT_TRUE(cache.GetLooks(6, stored));
    EXPECT_EQ(stored.kind, LooksCacheEntry::kNone);

    g_looksCalls = 0;
    cache.onLooks = CountLooks;
    // The counterpart: on foot with human looks and equal sums, the entry is valid. The callback
    // must run once in total over the add and the listing, not once for each.
    KQC_PlayerCache valid;
    valid.Init(kOwnNation, nullptr);
    valid.onLooks = CountLooks;
    valid.AddHumanLooks(looks, 1);
    valid.UpdateCoordData(List({Player(6, 1)}), origin, 2);
    EXPECT_EQ(g_looksCalls, 1);
}

TEST_F(PlayerCacheTest, TheEntryBeyondCapacityHalvesTheMapKeepingTheMostRecent) {
    const auto fill = [](KQC_PlayerCache& cache) {
        cache.Init(kOwnNation, nullptr);
        KQ_SimplePlayerInfo answer;
        // The id doubles as the time of the answer, so a higher id means seen more recently and
        // 3000 is the newest entry.
        for (std::uint32_t id = 1; id <= 3000; ++id) {
            answer.PlayerID = id;
            cache.AddSimplePlayerInfo(answer, id);
        }
        EXPECT_EQ(cache.SimpleInfoCount(), 3000u);
    };
    // A new player past the capacity: the map is halved to the 1500 seen last, then the request stored.
    KQC_PlayerCache asked;
    fill(asked);
    {
        testsupport::DumpCapture capture;
        // The 1500 most recent, ids 1501 to 3000, are kept and player 4000 comes on top, which
        // makes 1501. The printed list starts with the newest, so index 0 is player 3000.
        ASSERT_TRUE(asked.UpdateSimpleInfo(4000, 9000));
        EXPECT_NE(capture.Take().find("0)PID:3000 NAME: TIME:"), std::string::npos);
    }
    EXPECT_EQ(asked.SimpleInfoCount(), 1501u);
    EXPECT_NE(asked.FindSimpleInfo(1501), nullptr);
    EXPECT_EQ(asked.FindSimpleInfo(1500), nullptr);
    EXPECT_NE(asked.FindSimpleInfo(4000), nullptr);

    // An answer nobody asked for respects the capacity too, and a name of any length prints bounded.
    KQC_PlayerCache unasked;
    fill(unasked);
    KQ_SimplePlayerInfo answer;
    answer.PlayerID = 5000;
    answer.Name = std::u16string(5000, u'n');
    unasked.AddSimplePlayerInfo(answer, 9000);
    EXPECT_EQ(unasked.SimpleInfoCount(), 1501u);
    testsupport::DumpCapture capture;
    answer.Name.clear();
    // The map holds 1501 entries, so ids 6000 to 7498 bring it to 3000 and 7499 triggers the
    // halving. Kept are those 1499 with time 9001 and player 5000 with time 9000, who therefore
    // stands last at index 1499; then 7499 is stored.
    for (std::uint32_t id = 6000; id < 7500; ++id) {
        answer.PlayerID = id;
        unasked.AddSimplePlayerInfo(answer, 9001);
    }
    EXPECT_EQ(unasked.SimpleInfoCount(), 1501u);
    // The 1,499 seen last, then 5000: its line is the last one printed, cut to the dump buffer.
    const std::string lines = capture.Take();
    const std::size_t longLine = lines.find("1499)PID:5000 NAME:nnnn");
    ASSERT_NE(longLine, std::string::npos);
    EXPECT_LE(lines.size() - longLine, 1027u);
}

TEST_F(PlayerCacheTest, ActionStateUnpacksTheRecordsWord) {
    KQ_PlayerCoordData record = Player(3, 1);
    // The top four bits are the weapon index, the next four the action and the low byte the
    // detail: 0x1234 splits into 1, 2 and 0x34.
    record.ActionState = 0x1234;
    cache.UpdateCoordData(List({record}), origin, 1);
    ActionState state;
    ASSERT_TRUE(cache.GetActionState(3, state));
    EXPECT_EQ(state.weaponIndex, 1);
    EXPECT_EQ(state.action, 2);
    EXPECT_EQ(state.detail, 0x34);
    // For a player without coordinates the output must stay as the caller left it, so it is given
    // a value that would reveal a write.
    ActionState untouched;
    untouched.action = 9;
    EXPECT_FALSE(cache.GetActionState(4, untouched));
    EXPECT_EQ(untouched.action, 9);
}

// The radius.

std::vector<KQ_PlayerCoordData> Crowd(std::uint32_t own, std::uint32_t enemies, std::int32_t spacing) {
    // Own players come first and the enemies after them, each one spacing farther out, so every
    // enemy is farther away than every own player.
    std::vector<KQ_PlayerCoordData> players;
    for (std::uint32_t i = 0; i < own + enemies; ++i) {
        players.push_back(
            Player(i + 1, spacing * static_cast<std::int32_t>(i + 1), i < own ? kOwnNation : kOtherNation));
    }
    return players;
}

TEST_F(PlayerCacheTest, RadiusStepsAndTheFirstRequests) {
    EXPECT_EQ(cache.StepCount(), 8u);
    const double expected[] = {400, 800, 1600, 3200, 4800, 6400, 7200, 8000};
    for (std::uint32_t i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(cache.StepRadius(i), expected[i]);
    EXPECT_FALSE(cache.AddRadiusStep(100));
    EXPECT_FALSE(cache.AddRadiusStep(0));
    EXPECT_EQ(cache.StepCount(), 8u);
    // The first call answers the outermost step before any list was seen and moves to state 4; the
    // next call works from the list, which is still empty.
    EXPECT_EQ(cache.NextSearchRadius(), 8000);
    EXPECT_EQ(cache.RadiusState(), 4u);
    // An empty list: no farthest player, step 0.
    EXPECT_DOUBLE_EQ(cache.FarthestDistance(2), -1.0);
    EXPECT_EQ(cache.NextSearchRadius(), 400);
    EXPECT_EQ(cache.RadiusState(), 0u);
}

struct RecomputeCase {
    const char* what;
    std::uint32_t own;
    std::uint32_t enemies;
    std::int32_t spacing;
    std::int32_t radius;
    std::uint32_t state;
};

TEST_F(PlayerCacheTest, RecomputeFitsTheListAndKeepsEnemiesInView) {
    // The radius is the first step that covers the chosen distance. In the third case the 50th
    // nearest enemy is player 110 at 110 * 50 = 5500, so 6400; in the fourth the farthest enemy is
    // player 120 at 120 * 20 = 2400, so 3200.
    const RecomputeCase cases[] = {
        {"12 players, farthest at 1000: one step beyond 1600", 12, 0, 1000 / 12, 3200, 0},
        {"120 players, no enemies: the outermost step", 120, 0, 10, 8000, 0},
        {"120 players, 60 enemies: the 50th nearest enemy", 60, 60, 50, 6400, 2},
        {"120 players, 10 enemies: the farthest enemy", 110, 10, 20, 3200, 2},
    };
    for (const RecomputeCase& c : cases) {
        KQC_PlayerCache one;
        one.Init(kOwnNation, nullptr);
        auto players = Crowd(c.own, c.enemies, c.spacing);
        // 1000 / 12 is cut to 83, which would put the last player at 996; this places them at
        // exactly 1000.
        if (c.own == 12) players.back().Coord.x = 1000;
        one.UpdateCoordData(List(players), origin, 1);
        one.RecomputeSearchRadius();
        EXPECT_EQ(one.SearchRadius(), c.radius) << c.what;
        EXPECT_EQ(one.RadiusState(), c.state) << c.what;
    }
}

TEST_F(PlayerCacheTest, TheCalmRadiusStepsDownInACrowdAndProbesOutwardAfterTenCalls) {
    cache.UpdateCoordData(List(Crowd(150, 0, 1)), origin, 1);
    cache.SetRadiusState(0);
    EXPECT_EQ(cache.NextSearchRadius(), 0) << "R = 0 is step 0 already";
    cache.SetRadiusState(1);
    EXPECT_EQ(cache.NextSearchRadius(), 8000);
    EXPECT_EQ(cache.NextSearchRadius(), 8000);  // recompute: 150 listed, no enemies
    EXPECT_EQ(cache.NextSearchRadius(), 7200);  // calm and crowded: one step in
    // Seven more calls go through 6400, 4800, 3200, 1600, 800 and 400 and then stay at 400, the
    // innermost step. With the call that gave 7200 they make the eight the counter shows.
    for (int i = 0; i < 7; ++i) cache.NextSearchRadius();
    EXPECT_EQ(cache.SearchRadius(), 400);
    EXPECT_EQ(cache.RadiusStateCounter(), 8u);
    cache.NextSearchRadius();
    cache.NextSearchRadius();
    EXPECT_EQ(cache.RadiusStateCounter(), 10u);
    EXPECT_EQ(cache.NextSearchRadius(), 800) << "after ten calm calls the state probes one step out";
    EXPECT_EQ(cache.RadiusState(), 5u);
    EXPECT_EQ(cache.NextSearchRadius(), 1600);
    cache.NextSearchRadius();
    EXPECT_EQ(cache.RadiusState(), 0u) << "two probing calls, then calm again";
}

}  // namespace
