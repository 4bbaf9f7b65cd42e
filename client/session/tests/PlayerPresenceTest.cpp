/*
 * Checks how changes in the player cache become player objects: coordinate lists create, move and
 * remove them, while names and looks fill them in. The tests put data straight into the cache or
 * call the presence routines, without going through the message queue. A first coordinate record
 * sets an object's pose, and later ones set only its server pose. The own player is a separate
 * object of the fixture and does not appear in the player list.
 */
#include "client/session/PlayerPresence.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "client/player/GamePlayers.h"
#include "client/player/LockOnList.h"
#include "client/session/tests/HandlerFixture.h"
#include "client/world/coords/WorldCoordinates.h"
#include "tests/peers/SampleMovers.h"

namespace {

// The player cache with the presence routines installed, over a Player task.
class PlayerPresenceTest : public sessiontest::HandlerTest {
  protected:
    // The Player task has to exist before any report, because the TCB of each new player object is
    // attached to it. With the world origin at zero, local metres are simply the server's quarter
    // metres divided by four.
    PlayerPresenceTest() {
        GetGameState()->tasks[GameState::SlotPlayer] =
            tasks.CreateTask(u"Player", 0, 5, 0, 0, nullptr, nullptr);
        GetGameState()->worldOrigin = {0, 0, 0};
        InstallPlayerCacheHooks();
    }

    // Builds a record that differs from the next one only in what a test passes in. The vehicle id
    // is fixed at 9000 and turns up as the object id.
    static KQ_PlayerCoordData Coord(std::uint32_t playerId, std::int32_t x, std::uint8_t rank = 3,
                                    std::uint16_t action = 0) {
        KQ_PlayerCoordData coord;
        coord._player_id = playerId;
        coord.Coord.x = x;
        coord.Rank = rank;
        coord.ActionState = action;
        coord._vehicleID = 9000;
        return coord;
    }
    // A list stands for everyone in range: a player missing from it is removed, so an empty list
    // clears all objects.
    void Report(std::vector<KQ_PlayerCoordData> players) {
        KQ_PlayerCoordDataList list;
        list.code = 2;
        list.List = std::move(players);
        session->PlayerCache().UpdateCoordData(list, {}, 0);
    }
    PlayerObject* Other(std::uint32_t id) {
        return FindPlayer(*GetGameState(), static_cast<std::int32_t>(id), 1);
    }
};

TEST_F(PlayerPresenceTest, PlayersComeMoveAndGoWithTheCache) {
    Report({Coord(kOwnId, 40), Coord(40, 400, 0xFF)});
    ASSERT_EQ(GetGameState()->playerList.size(), 1u) << "the own record makes no object";
    PlayerObject* other = Other(40);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->rank, -1) << "rank 0xFF";
    // The object id comes from the record's vehicle id, not from the player id 40.
    EXPECT_EQ(other->objectId, 9000u);
    EXPECT_EQ(other->pose.translation, (tagQN_3DVECTOR{100.0f, 0.0f, 0.0f}));
    EXPECT_EQ(GetGameState()->tasks[GameState::SlotPlayer]->Tcbs().size(), 1u);

    // A move is the next server pose, which the control set follows; a changed equipment state shows.
    Report({Coord(40, 800, 4, 0x1000)});
    EXPECT_EQ(other->serverPose.translation, (tagQN_3DVECTOR{200.0f, 0.0f, 0.0f}));
    EXPECT_EQ(other->pose.translation, (tagQN_3DVECTOR{100.0f, 0.0f, 0.0f}));
    EXPECT_EQ(other->rank, 4);
    // The action state went from 0 in the first report to 0x1000 here, which raises this status.
    EXPECT_EQ(other->status, PlayerObject::kEquipChange);

    KQ_SimplePlayerInfo info;
    info.PlayerID = 40;
    info.UserID = 7;
    info.Nationality = 2;
    info.Name = u"Ren";
    session->PlayerCache().AddSimplePlayerInfo(info, 0);
    EXPECT_EQ(other->name, u"Ren");
    EXPECT_EQ(other->userId, 7);
    // The nationality is kept in the flags from bit 24 up: 2 shifted left by 24 is 0x2000000.
    EXPECT_EQ(other->TestFlags(PlayerObject::kNationalityMask), 0x2000000u);

    // Out of range: the object, its TCB, its entry and the lock on it go.
    LockOnList& locks = GetLockOnList();
    // Two locks share the number 40 in different senses: one is on the player object, the other on
    // an object whose id happens to be 40. Only the first may go with the player.
    locks = {LockOnEntry::OnPlayer(GetGameState()->playerList.front()), LockOnEntry::OnObject(40, -1)};
    Report({});
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_NE(locks.front().ObjectId(), nullptr);
    // The lock list is shared, so the surviving entry is removed before it can reach another test.
    locks.clear();
    EXPECT_TRUE(GetGameState()->playerList.empty());
    EXPECT_EQ(Other(40), nullptr);
    EXPECT_TRUE(GetGameState()->tasks[GameState::SlotPlayer]->Tcbs().empty());
}

// The loopback game server's movers, reported twice as its coordinate lists give them: each appears where
// its loop starts and then has the place its loop reaches as its next server pose, in metres from the
// sample character's place.
TEST_F(PlayerPresenceTest, TheLoopbackServersMoversFollowTheirCoordinateRecords) {
    using testpeers::kSampleMovers;
    Vect3DB standing;
    standing.x = testpeers::kGroundX;
    standing.y = testpeers::kGroundY;
    standing.z = testpeers::kGroundZ;
    // The origin must be set before the conversion below, since local coordinates are measured
    // from it.
    SetWorldOriginFromServerCoord(standing);
    tagQN_3DVECTOR here;
    ServerCoordToLocal(standing, here);
    // The distance covered divided by the radius gives the angle in radians. At 0 seconds the
    // angle is 0, so the mover stands one radius east of its loop's centre.
    const auto onLoop = [](const testpeers::SampleMover& mover, double seconds) {
        const double angle = mover.speed * seconds / mover.radius;
        return std::pair{-mover.centreWest + mover.radius * std::cos(angle),
                         mover.centreNorth + mover.radius * std::sin(angle)};
    };
    for (const double seconds : {0.0, 12.5}) {
        Report(testpeers::SampleMoversList(std::chrono::milliseconds(std::lround(seconds * 1000))).List);
        ASSERT_EQ(GetGameState()->playerList.size(), std::size(kSampleMovers)) << seconds;
        for (const testpeers::SampleMover& mover : kSampleMovers) {
            const PlayerObject* other = Other(mover.playerId);
            ASSERT_NE(other, nullptr) << mover.playerId;
            const auto [east, north] = onLoop(mover, seconds);
            // The first report creates the objects and fills their pose. The second, at 12.5
            // seconds, changes only the server pose, so each pass reads a different field.
            const tagQN_3DVECTOR& place =
                seconds == 0.0 ? other->pose.translation : other->serverPose.translation;
            // Server coordinates are whole quarter metres, so a place can be off by up to 0.25
            // through rounding. The tolerance of 0.3 leaves room for that.
            EXPECT_NEAR(place.x - here.x, east, 0.3) << mover.playerId << " at " << seconds << " s";
            EXPECT_NEAR(place.y - here.y, north, 0.3) << mover.playerId << " at " << seconds << " s";
            EXPECT_NEAR(place.z - here.z, 0.0, 0.3) << mover.playerId;
        }
    }
    EXPECT_NE(Other(kSampleMovers[1].playerId)->objectId, 0xFFFFFFFFu) << "the machine's rider";
}

TEST_F(PlayerPresenceTest, MachineLooksChangeTheMachineOnceAndThenTheEquipment) {
    Report({Coord(40, 400)});
    PlayerObject* other = Other(40);
    ASSERT_NE(other, nullptr);
    LooksCacheEntry looks;
    looks.kind = LooksCacheEntry::kVehicle;
    looks.playerId = 40;
    looks.vehicle._vehicle_template_id = 410001;
    OnCachedPlayerLooksStored(looks);
    EXPECT_EQ(other->requestedForm, 410001);
    EXPECT_EQ(other->status, PlayerObject::kChangeVehicle);
    // Cleared by hand so that the next check sees only what the second call raises.
    other->status = 0;
    OnCachedPlayerLooksStored(looks);
    EXPECT_EQ(other->status, PlayerObject::kEquipChange) << "the same machine again";

    looks.kind = LooksCacheEntry::kHuman;
    looks.human._sex = 1;
    other->status = 0;
    OnCachedPlayerLooksStored(looks);
    EXPECT_EQ(other->requestedForm, -1);
    // The sex is kept in the flags from bit 16 up: 1 gives 0x10000, and 2 gives 0x20000 in the own
    // player's test.
    EXPECT_EQ(other->TestFlags(PlayerObject::kSexMask), 0x10000u);
    EXPECT_EQ(other->status, PlayerObject::kEquipChange) << "no machine model was loaded";

    // With the own id the looks go to the fixture's own object, which the player list does not
    // hold.
    looks.playerId = kOwnId;
    OnCachedPlayerLooksStored(looks);
    EXPECT_EQ(own.status, PlayerObject::kEquipChange);
}

TEST_F(PlayerPresenceTest, TheOwnPlayerTakesItsRecord) {
    KQ_Player record;
    record.playerID = kOwnId;
    record.name = u"Aki";
    record.nationality = 1;
    record.sex = 2;
    record.RankPoint = 12;
    ApplyOwnPlayerRecord(record);
    EXPECT_EQ(own.name, u"Aki");
    EXPECT_EQ(own.rank, 12);
    EXPECT_EQ(own.TestFlags(PlayerObject::kNationalityMask), 0x1000000u);
    EXPECT_EQ(own.TestFlags(PlayerObject::kSexMask), 0x20000u);
    EXPECT_EQ(own.requestedForm, -1) << "on foot";
    // The id alone decides whether a record applies, so a record that is otherwise the same must
    // leave the own name untouched.
    record.playerID = 99;
    record.name = u"Other";
    ApplyOwnPlayerRecord(record);
    EXPECT_EQ(own.name, u"Aki") << "another player's record";
}

}  // namespace
