// The own flying machine's weapon slot.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "client/machine/tests/FlyerFixture.h"
#include "client/player/LockOnList.h"

namespace {

using namespace flyertest;

// Passed to Frame as the inputs held during that frame.
constexpr std::uint32_t kLockOn = ControlInput::Lock_On, kFire = ControlInput::Fire;
constexpr std::uint32_t kBattleMode = 1;
// In seconds. The first shot needs F of aiming, and each later one comes F + G after the shot
// before it, here 0.25 + 0.5 = 0.75.
constexpr float kF = 0.25f, kG = 0.5f;

// The combat answers the weapon slot gets: by the id of the locked player.
std::map<std::int32_t, int> lockAnswers;
// The installed answers are free functions, so their state lives in globals. These outlive a
// single test, which is why the fixture's constructor resets them.
int searches = 0;
int usable = 0;
// An answer of 0 accepts the entry, 1 and 2 refuse it and let the walk go on to the next, and 3
// ends the walk. An id that was given no answer reads as 0, because operator[] inserts it.
int LockAnswer(const LockOnEntry& entry) { return lockAnswers[entry.Player()->playerId]; }
int UnderCursor(const LockOnEntry&) { return 0; }
void Search() { ++searches; }
float First(const PlayerObject&, std::int32_t) { return kF; }
float Second(const PlayerObject&, std::int32_t) { return kG; }
int Usable() { return usable; }

class FlyerWeaponTest : public FlyerTest {
  protected:
    // The answers are installed and battle mode is switched on before the closing Frame, so that
    // frame already runs with them.
    FlyerWeaponTest() : flyer(Flyer()) {
        lockAnswers.clear();
        searches = 0;
        usable = 0;
        FlyerCombatCalls& calls = GetFlyerCombatCalls();
        calls.checkLockOnTarget = LockAnswer;
        calls.checkTargetUnderCursor = UnderCursor;
        calls.updateLockOn = Search;
        calls.weaponValueFirst = First;
        calls.weaponValueSecond = Second;
        calls.checkActiveWeaponUsable = Usable;
        GetGameState()->SetFlags(kBattleMode, 1);
        Frame();
    }
    // Locks on the players of the ids, each answered by the lock check as given.
    void Targets(const std::vector<std::pair<std::int32_t, int>>& targets) {
        links.clear();
        // The lock entries are made from pointers into links. Without the reserve a later
        // push_back could move the vector's elements and leave the earlier pointers dangling.
        links.reserve(targets.size());
        LockOnList& locks = GetLockOnList();
        locks.clear();
        for (const auto& [id, answer] : targets) {
            links.push_back({.playerId = id});
            locks.push_back(LockOnEntry::OnPlayer(&links.back()));
            // Answers are kept by player id, so two entries with the same id would share the last
            // answer given.
            lockAnswers[id] = answer;
        }
    }
    // The frames (counted from the lock) in which an attack request was sent, while Fire was held.
    std::vector<int> ShotFrames(int frames) {
        std::vector<int> shots;
        for (int i = 1; i <= frames; ++i) {
            // A shot is recognised by the session's list growing during the frame, so earlier
            // attacks do not disturb the count.
            const std::size_t before = attackSession.attacks.size();
            Frame(1, {kFire});
            if (attackSession.attacks.size() > before) shots.push_back(i);
        }
        return shots;
    }

    // Puts the slot back to idle, so that a loop over cases can lock again after a case that
    // raised the weapon.
    void InstallWeaponIdle() { flyer.SetActionSlot(PlayerObject::kMachineLayer, 0, FlyerWeaponIdle, 0); }

    PlayerObject& flyer;
    // Owns what the lock-on entries point to, so it may change only together with the list, as
    // Targets does.
    std::vector<PlayerLink> links;
};

TEST_F(FlyerWeaponTest, TheFirstShotComesFSecondsAfterRaisingThenEveryFPlusG) {
    Targets({{0x22, 0}});
    Frame(1, {kLockOn});
    EXPECT_EQ(Weapon(flyer), FlyerWeaponRaise);
    EXPECT_EQ(GetLockOnList().front().aimFlag, 1);
    // The third shot falls due after about 0.25 + 2 * 0.75 = 1.75 seconds and a fourth after 2.5,
    // so the 120 frames have to end between the two.
    const std::vector<int> shots = ShotFrames(120);
    ASSERT_EQ(shots.size(), 3u);
    // The raise, then the first aimed frame after F seconds (one frame more where the float sum of the
    // frame times falls a hair short), then every F + G seconds.
    const int f = int(kF / kFrame + 0.5f), cycle = int((kF + kG) / kFrame + 0.5f);
    // Frame 1 of the count is the raise itself, so it is taken off before comparing with F.
    EXPECT_GE(shots[0] - 1, f);
    EXPECT_LE(shots[0] - 1, f + 1);
    for (const int gap : {shots[1] - shots[0], shots[2] - shots[1]}) {
        EXPECT_GE(gap, cycle);
        EXPECT_LE(gap, cycle + 1);
    }
    EXPECT_EQ(attackSession.attacks, (std::vector<std::uint32_t>(3, 0x22)));
    EXPECT_EQ(flyer.frameFlags & 0xC0, 0x40) << "the weapon phase is raised";
}

TEST_F(FlyerWeaponTest, ReleasedFireKeepsTheWeaponAimedUntilTheTimerFallsToF) {
    Targets({{0x22, 0}});
    Frame(1, {kLockOn});
    // Long enough for the F seconds before the first shot, too short for the 0.75 seconds before a
    // second one.
    ASSERT_EQ(ShotFrames(17).size(), 1u);
    int aimed = 0;
    // The limit of 100 keeps the test from hanging if the weapon never lowers.
    while (Weapon(flyer) == FlyerWeaponAim && aimed < 100) {
        Frame();
        ++aimed;
    }
    EXPECT_NEAR(aimed, kG / kFrame, 2.0) << "the shot's F + G, down to F";
    Frame();
    EXPECT_EQ(Weapon(flyer), FlyerWeaponIdle) << "lowered";
    Frame();
    EXPECT_EQ(flyer.frameFlags & 0xC0, 0);
}

TEST_F(FlyerWeaponTest, ARefusedTargetOrAnUnusableWeaponDropsTheLockWithoutAShot) {
    Targets({{0x22, 0}});
    Frame(1, {kLockOn});
    // Any lock made so far stands, because the weapon turns unusable only after the lock frame.
    // The drop then shows as aimFlag going back to 0.
    usable = 1;
    ShotFrames(30);
    EXPECT_TRUE(attackSession.attacks.empty());
    EXPECT_EQ(GetLockOnList().front().aimFlag, 0);
    EXPECT_EQ(Weapon(flyer), FlyerWeaponIdle);
}

TEST_F(FlyerWeaponTest, ATransportOrRescueArrivalLocksNothing) {
    for (const std::int32_t ride : {1, 2, 0, 3}) {
        Targets({{0x22, 0}});
        // Ride modes 0 and 3 raise the weapon, so each pass has to start again from idle.
        InstallWeaponIdle();
        flyer.rideMode = ride;
        Frame(1, {kLockOn});
        EXPECT_EQ(Weapon(flyer), ride == 1 || ride == 2 ? FlyerWeaponIdle : FlyerWeaponRaise)
            << "ride " << ride;
    }
}

TEST_F(FlyerWeaponTest, TheWalkStopsUnsearchedAtATargetOutOfRangeAndSearchesAfterRefusingEveryEntry) {
    struct Case {
        std::vector<std::pair<std::int32_t, int>> targets;
        int locked, searches;
    };
    // In the first case the 3 ends the walk before the acceptable second entry, and no search
    // follows. In the second the walk passes the refused entry and locks index 1. In the third
    // both are refused, and one search is asked for.
    const Case cases[] = {
        {{{0x22, 3}, {0x23, 0}}, -1, 0},
        {{{0x22, 1}, {0x23, 0}}, 1, 0},
        {{{0x22, 1}, {0x23, 2}}, -1, 1},
    };
    for (const Case& c : cases) {
        Targets(c.targets);
        InstallWeaponIdle();
        searches = 0;
        Frame(1, {kLockOn});
        const LockOnList& locks = GetLockOnList();
        // Stays -1 when no entry carries the aim flag.
        int locked = -1;
        for (std::size_t i = 0; i < locks.size(); ++i)
            if (locks[i].aimFlag == 1) locked = int(i);
        EXPECT_EQ(locked, c.locked);
        EXPECT_EQ(searches, c.searches);
    }
}

TEST_F(FlyerWeaponTest, OutsideBattleModeTheLockOnListIsEmptied) {
    Targets({{0x22, 0}, {0x23, 0}});
    // The fixture switched battle mode on, so it is taken away only after the list has been
    // filled.
    GetGameState()->SetFlags(kBattleMode, 0);
    Frame(1, {kLockOn});
    EXPECT_TRUE(GetLockOnList().empty());
    EXPECT_EQ(Weapon(flyer), FlyerWeaponIdle);
}

}  // namespace
