/*
 * Checks the values read from a player's weapon: firing arc, range, timings, usable attacks and
 * the notice shown when it cannot fire. The arc and the timing scale are tested as plain
 * functions. The rest runs in a player world where a session port supplies the player data and a
 * recorder keeps the journal lines, going from no weapon, through a human form, to an armed
 * machine. A player's form, its cached looks and the installed session's data must agree, which is
 * what Board arranges.
 */
#include "client/player/WeaponValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/core/WindowsPort.h"
#include "client/masterdata/records/WeaponTemplate.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/KQC_PlayerUtility.h"
#include "tests/support/ArmedPlayerData.h"
#include "tests/support/PlayerWorld.h"
#include "tests/support/ScopedPort.h"

namespace {

// The order is up, down, left, right. Limits are whole degrees, so a case just past one has to
// move the direction instead, as 30.5 against 30 does.
WeaponTemplate Arc(std::uint8_t up, std::uint8_t down, std::uint8_t left, std::uint8_t right) {
    WeaponTemplate weapon;
    weapon.arcPlusZ = up;
    weapon.arcMinusZ = down;
    weapon.arcMinusX = left;
    weapon.arcPlusX = right;
    return weapon;
}

// A direction turned by the degrees from ahead toward the axis (0 x, 2 z), computed as the arc test does.
tagQN_3DVECTOR Turned(float degrees, int axis) {
    const float angle = degrees * 0.0174532924f;
    tagQN_3DVECTOR d{0.0f, std::cos(angle), 0.0f};
    (axis == 0 ? d.x : d.z) = std::sin(angle);
    return d;
}

TEST(WeaponValues, TheArcTakesTheLimitOfTheTargetsSideAndHeight) {
    // Both the side limit and the height limit are held against the whole angle from ahead, not
    // against its part on their own axis. A target abeam is 90 degrees off, so it needs 90 in
    // both, even though it is level. A level target takes the up limit, and a target exactly on a
    // limit is inside.
    struct Case {
        const char* what;
        WeaponTemplate weapon;
        tagQN_3DVECTOR direction;
        bool inside;
    } const cases[] = {
        {"ahead, every limit 0", Arc(0, 0, 0, 0), {0, 1, 0}, true},
        {"abeam right, right and up limits 90", Arc(90, 0, 0, 90), {1, 0, 0}, true},
        {"abeam right, right limit 89", Arc(90, 90, 90, 89), {1, 0, 0}, false},
        {"abeam left takes the left limit", Arc(90, 0, 90, 0), {-1, 0, 0}, true},
        {"abeam left, left limit 60", Arc(0, 0, 60, 90), {-1, 0, 0}, false},
        {"on the right limit", Arc(30, 0, 0, 30), Turned(30, 0), true},
        {"just past the right limit", Arc(30, 0, 0, 30), Turned(30.5f, 0), false},
        {"on the up limit", Arc(45, 0, 0, 45), Turned(45, 2), true},
        {"below takes the down limit", Arc(45, 10, 90, 90), Turned(-20, 2), false},
        {"abeam right, the side limit 90 but the height limit 0", Arc(0, 0, 0, 90), {1, 0, 0}, false},
        {"behind", Arc(90, 90, 90, 90), {0, -1, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsInFiringArc(c.weapon, c.direction), c.inside) << c.what;
}

TEST(WeaponValues, TimingsAreSecondsScaledByTheOwnSkill) {
    // The factor is 1.1 at skill 0, 1.0 at 650 and 0.9 at 1300, so 1000 ms at skill 1300 gives 0.9
    // s and 250 ms at 650 gives 0.25 s.
    EXPECT_FLOAT_EQ(WeaponTimingSeconds(1000, true, 1300), 0.9f);
    EXPECT_FLOAT_EQ(WeaponTimingSeconds(1000, true, 0), 1.1f);
    EXPECT_FLOAT_EQ(WeaponTimingSeconds(1000, false, 1300), 1.1f)
        << "another player's are never scaled by skill";
    EXPECT_FLOAT_EQ(WeaponTimingSeconds(250, true, 650), 0.25f);
}

class JournalRecorder : public WindowsPort {
  public:
    void PostJournalMessage(const std::u16string& text, std::uint32_t) override { lines.push_back(text); }
    std::vector<std::u16string> lines;
};

// Player data with nothing but the looks the test caches.
class DataSession : public testsupport::PlayerSessionStub {
  public:
    const KQC_PlayerUtility* OwnPlayerData() override { return &data; }
    KQC_PlayerUtility data;
};

class WeaponValuesWorld : public testsupport::PlayerWorld {
  protected:
    // A machine form for the player, with its looks cached.
    void Board(PlayerObject& player, std::uint32_t form) { Board(player, form, withData.data); }
    // The looks are filed under the player's id in the data passed in, so that must be the data
    // the installed session returns, or the weapon code will not find them. No equipment is listed
    // here.
    void Board(PlayerObject& player, std::uint32_t form, KQC_PlayerUtility& data) {
        player.installedForm = player.requestedForm = static_cast<std::int32_t>(form);
        KQ_VehicleLooksInfo looks;
        looks._player_id = static_cast<std::uint32_t>(player.playerId);
        looks._vehicle_template_id = form;
        data.PlayerCache().AddVehicleLooks(looks, 0);
    }
    JournalRecorder journal;
    DataSession withData;
    // Both ports are declared after the objects they install, so they are destroyed first.
    ScopedPort<WindowsPort> installedJournal{&journal};
    ScopedPort<SessionPort> installedData{&withData};
};

TEST_F(WeaponValuesWorld, WithoutAWeaponNothingReachesAndNothingFires) {
    PlayerObject* own = Own();
    Board(*own, 400001);
    tagQN_3DQST ahead;
    ahead.translation = {0, 10, 0};
    EXPECT_FALSE(IsTargetInFiringArc(own->pose, ahead));
    EXPECT_EQ(GetActiveWeaponRange(), 0.0f);
    // The list starts with a stale entry to show that it is cleared, not just left without
    // additions.
    std::vector<std::int32_t> attacks{5};
    ListUsableAttacks(attacks);
    EXPECT_TRUE(attacks.empty());
    EXPECT_EQ(CheckActiveWeaponUsable(), 1);
    EXPECT_EQ(journal.lines, std::vector<std::u16string>{u"武器を装備してください"});
    // 10 s times the factor 1.1 for no skill.
    EXPECT_FLOAT_EQ(GetWeaponValueFirst(own, 0), 11.0f) << "an unknown timing stands at 10 s, scaled";
}

TEST_F(WeaponValuesWorld, AHumanFormHasNoTimingsAndNoReach) {
    PlayerObject* other = Other(0x21);
    other->installedForm = PlayerObject::kHumanForm;
    EXPECT_EQ(GetWeaponValueFirst(other, 0), 0.0f);
    EXPECT_EQ(GetWeaponValueSecond(other, 1), 0.0f);
    EXPECT_EQ(GetPlayerWeaponRange(other), 0.0f);
    EXPECT_EQ(GetWeaponValueFirst(nullptr, 0), 0.0f);
    other->installedForm = 400001;
    EXPECT_EQ(GetPlayerWeaponRange(other), 0.0f) << "no looks cached";
    EXPECT_FLOAT_EQ(GetWeaponValueSecond(other, 0), 11.0f);
    // Caching the looks changes the case from no looks to looks without a known weapon: the reach
    // stays 0, but the first timing becomes 100 s times 1.1.
    Board(*other, 400001);
    EXPECT_EQ(GetPlayerWeaponRange(other), 0.0f) << "weapons its looks list are not known";
    EXPECT_FLOAT_EQ(GetWeaponValueFirst(other, 0), 110.0f) << "an unknown weapon's attack stands at 100 s";
    PlayerObject* own = Own();
    own->installedForm = own->requestedForm = PlayerObject::kHumanForm;
    // In human form the check has a code of its own, 4, and posts no notice.
    EXPECT_EQ(CheckActiveWeaponUsable(), 4);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(WeaponValuesWorld, AnArmedMachineReachesFiresAndTimesItsAttacksBySkill) {
    struct Case {
        const char* what;
        std::int32_t rounds, durability;
        std::int32_t usable;
        std::vector<std::int32_t> attacks;
        std::u16string notice;
    } const cases[] = {
        {"loaded", 5, 10, 0, {0}, u""},
        {"an empty magazine", 0, 10, 3, {}, u"Empty"},
        {"broken", 5, 0, 2, {0}, u"武器が壊れました"},
    };
    for (const Case& c : cases) {
        testsupport::ArmedGun gun;
        gun.weapon.range = 500;
        gun.weapon.ammunitionPerUse = 1;
        gun.weapon.attackValue1 = 1000;
        gun.weapon.attackValue2 = 2000;
        gun.rounds = c.rounds;
        gun.durability = c.durability;
        DataSession armed;
        // Covers the fixture's session for this round only. It is declared after the session it
        // installs, so it goes before that session does.
        ScopedPort<SessionPort> installedArmed(&armed);
        ASSERT_TRUE(testsupport::ArmPlayer(armed.data, gun)) << c.what;
        // The own player is made in the first round and reused, while the gun and its data are new
        // each time.
        PlayerObject* own = State().GetOwnPlayer() ? State().GetOwnPlayer() : Own();
        Board(*own, testsupport::kArmedMachine, armed.data);
        Objects().SetupMachineParameters(testsupport::kArmedMachineId);
        EXPECT_EQ(GetActiveWeaponRange(), 500.0f) << c.what;
        std::vector<std::int32_t> attacks;
        ListUsableAttacks(attacks);
        EXPECT_EQ(attacks, c.attacks) << c.what;
        // The journal belongs to the fixture and would otherwise still hold the notice of the
        // round before.
        journal.lines.clear();
        EXPECT_EQ(CheckActiveWeaponUsable(), c.usable) << c.what;
        EXPECT_EQ(journal.lines,
                  c.notice.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{c.notice})
            << c.what;
        std::vector<std::int32_t>& statuses = armed.data.Status().statuses.values;
        // Twelve entries make index 11 valid; that is the skill the timings read. At 0 the first
        // attack's 1000 ms gives 1.1 s. At 1300 the factor is 0.9, so 1000 and 2000 ms give 0.9
        // and 1.8 s.
        statuses.assign(12, 0);
        EXPECT_FLOAT_EQ(GetWeaponValueFirst(own, 0), 1.1f) << c.what;
        statuses[11] = 1300;
        EXPECT_FLOAT_EQ(GetWeaponValueFirst(own, 0), 0.9f) << c.what;
        EXPECT_FLOAT_EQ(GetWeaponValueSecond(own, 0), 1.8f) << c.what;
    }
}

}  // namespace
