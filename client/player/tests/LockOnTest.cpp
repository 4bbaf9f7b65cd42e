/*
 * Tests clicking on other players' machines, the later release of such locks, and the choice
 * between candidates. The click tests place targets, point and click, then compare lock order,
 * sounds, requests and confirmations. The release test fills the lock list by hand and runs the
 * check as a task. The choice test needs no fixture because it works on candidate values alone.
 */
#include "client/player/LockOnList.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "client/player/tests/LockOnFixture.h"

namespace {

using lockontest::LockOnTest;

TEST_F(LockOnTest, WithoutAWeaponAClickPostsTheNoticeAndLocksNothing) {
    PointAt(*Target(0x21, {0, 100, 0}));
    EXPECT_FALSE(Click());
    EXPECT_EQ(windows.journal, std::vector<std::u16string>{u"武器を装備してください"});
    EXPECT_TRUE(GetLockOnList().empty());
    EXPECT_TRUE(view.sounds.empty());
}

TEST_F(LockOnTest, ClickingALockedTargetAgainMovesItLastWithoutASecondSound) {
    Arm();
    PlayerObject* a = Target(0x21, {-20, 200, 0});
    PlayerObject* b = Target(0x22, {20, 200, 0});
    PointAt(*a);
    ASSERT_TRUE(Click());
    PointAt(*b);
    ASSERT_TRUE(Click());
    PointAt(*a);
    ASSERT_TRUE(Click());
    // The clicks were a, b, a. The third one moves a behind b; it sends no request and opens no
    // confirmation, since those go with a new lock.
    EXPECT_EQ(LockedIds(), (std::vector<std::int32_t>{0x22, 0x21}));
    ASSERT_EQ(view.sounds.size(), 2u) << "one lock sound a new target";
    EXPECT_EQ(view.sounds.front(), (std::vector<std::uint32_t>{1, 3, 0, 2}));
    EXPECT_EQ(lockSession.requests, (std::vector<std::uint32_t>{0x21, 0x22}));
    EXPECT_EQ(windows.confirms.size(), 2u) << "players of the own nation are offered the action";
}

TEST_F(LockOnTest, TheOldestLockGoesBeyondTheTargetCount) {
    Arm();
    own->machineModel->targetCount = 2;
    for (std::uint32_t id = 0x21; id <= 0x23; ++id) {
        // The id is turned into float before the subtraction, as unsigned 0x21 - 0x22 would wrap.
        // The targets stand at x = -30, 0 and 30.
        PointAt(*Target(id, {(static_cast<float>(id) - 0x22) * 30.0f, 200, 0}));
        ASSERT_TRUE(Click()) << id;
    }
    EXPECT_EQ(LockedIds(), (std::vector<std::int32_t>{0x22, 0x23}));
}

TEST_F(LockOnTest, OnlyTargetsUnderTheCursorInsideTheArcAndReachAreLocked) {
    Arm();
    // {300, 300, 0} is about 424 away and so within the reach of 500, but it lies 45 degrees off
    // ahead, past the arc of 30. {0, 600, 0} is straight ahead and fails on the reach.
    struct Case {
        const char* what;
        tagQN_3DVECTOR at;
        bool locked;
    } const cases[] = {
        {"ahead", {0, 300, 0}, true},
        {"beyond the reach", {0, 600, 0}, false},
        {"outside the arc", {300, 300, 0}, false},
    };
    std::uint32_t id = 0x30;
    for (const Case& c : cases) {
        PlayerObject* target = Target(++id, c.at);
        PointAt(*target);
        EXPECT_EQ(Click(), c.locked) << c.what;
        LockOnEntry entry = LockOnEntry::OnPlayer(target->tcbLink);
        // A shift of 26 pixels to the side is enough to leave the target.
        State().cursorPoint[0] += 26;
        EXPECT_EQ(CheckTargetUnderCursor(entry), kNotUnderCursor) << c.what;
        // The locks go before the players they point to are taken off the player list.
        GetLockOnList() = {};
        State().playerList.clear();
    }
    PlayerObject* walker = Target(0x40, {0, 100, 0});
    walker->installedForm = walker->requestedForm = PlayerObject::kHumanForm;
    EXPECT_EQ(CheckLockOnTarget(LockOnEntry::OnPlayer(walker->tcbLink)), kTargetInHumanForm);
}

TEST_F(LockOnTest, TheReleaseCheckDropsLocksThatLeftTheArcOrReachAndAllWhenBattleModeEnds) {
    Arm();
    PlayerObject* inside = Target(0x21, {0, 300, 0});
    PlayerObject* leaving = Target(0x22, {0, 300, 0});
    PlayerObject* going = Target(0x23, {0, 300, 0});
    GetLockOnList() = {LockOnEntry::OnPlayer(inside->tcbLink), LockOnEntry::OnPlayer(leaving->tcbLink),
                       LockOnEntry::OnPlayer(going->tcbLink)};
    leaving->pose.translation = {300, 300, 0};
    // The player leaving has moved to 45 degrees but keeps its stored distance; the player going
    // stays ahead, but its stored square is 251001, just over 250000. Arc and reach are thus
    // tested apart.
    going->tcbLink->distanceSq = 501.0f * 501.0f;
    ReleaseCheck();
    EXPECT_EQ(LockedIds(), std::vector<std::int32_t>{0x21});
    EXPECT_TRUE(Task(GameState::Slot2DObjectTask)->Tcbs().empty()) << "the check runs once";
    State().flags &= ~1u;
    ReleaseCheck();
    EXPECT_TRUE(GetLockOnList().empty());
}

TEST(LockOnChoice, ThePlayerWinsATieAndANearerObjectWinsOverIt) {
    PlayerLink link{.playerId = 5};
    const LockOnCandidate player{LockOnEntry::OnPlayer(&link), 100.0f};
    const auto object = [](std::uint64_t id, float distanceSq) {
        return LockOnCandidate{LockOnEntry::OnObject(id, -1), distanceSq};
    };
    // An object must be strictly nearer to replace an earlier slot: 99 beats the player's 100,
    // while 100 does not, and two objects at 50 leave the first, id 7. The values are squared
    // distances, and three empty slots give a null pointer.
    struct Case {
        const char* what;
        std::array<std::optional<LockOnCandidate>, 3> slots;
        std::int64_t chosen;  // the object id, 0 the player, -1 none
    } const cases[] = {
        {"a tie", {player, object(7, 100.0f), std::nullopt}, 0},
        {"a nearer object", {player, object(7, 99.0f), std::nullopt}, 7},
        {"the nearer of two objects", {std::nullopt, object(7, 50.0f), object(8, 40.0f)}, 8},
        {"objects tied", {std::nullopt, object(7, 50.0f), object(8, 50.0f)}, 7},
        {"no candidate", {}, -1},
    };
    for (const Case& c : cases) {
        const LockOnCandidate* chosen = ChooseLockOnCandidate(c.slots);
        const std::int64_t id = !chosen ? -1
                                : chosen->entry.ObjectId()
                                    ? static_cast<std::int64_t>(*chosen->entry.ObjectId())
                                    : 0;
        EXPECT_EQ(id, c.chosen) << c.what;
    }
}

}  // namespace
