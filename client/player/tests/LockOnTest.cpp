#include "client/player/LockOnList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/core/WindowsPort.h"
#include "client/core/WorldViewPort.h"
#include "client/model/ModelObject.h"
#include "client/player/PlayerObject.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "tests/support/ArmedPlayerData.h"
#include "tests/support/PlayerWorld.h"

namespace {

class LockOnSession : public testsupport::PlayerSessionStub {
  public:
    const KQC_PlayerUtility* OwnPlayerData() override { return &data; }
    void RequestLockOnPlayer(std::uint32_t playerId) override { requests.push_back(playerId); }
    KQC_PlayerUtility data;
    std::vector<std::uint32_t> requests;
};

class LockOnView : public WorldViewPort {
  public:
    tagQN_VIEWPORT* GameSceneViewport(GameState&) override { return viewport; }
    void PlaySoundEffect(std::uint32_t category, std::uint32_t entry, std::uint32_t variant,
                         std::uint32_t subIndex) override {
        sounds.push_back({category, entry, variant, subIndex});
    }
    tagQN_VIEWPORT* viewport = nullptr;
    std::vector<std::vector<std::uint32_t>> sounds;
};

class LockOnWindows : public WindowsPort {
  public:
    void PostJournalMessage(const std::u16string& text, std::uint32_t) override { journal.push_back(text); }
    void OpenPlayerActionConfirm(std::int32_t mode, std::int32_t playerId) override {
        confirms.push_back({mode, playerId});
    }
    std::vector<std::u16string> journal;
    std::vector<std::vector<std::int32_t>> confirms;
};

// The own player at the origin aboard a machine with a gun of 30 degrees each way and a reach of 500,
// looking along +y through the game camera, in battle mode; other players aboard machines ahead.
class LockOnTest : public testsupport::PlayerWorld {
  protected:
    LockOnTest() {
        SessionPort::Install(&lockSession);
        WorldViewPort::Install(&view);
        WindowsPort::Install(&windows);
        view.viewport = graphics.CreateViewport(u"camera", 1, {}, 1);
        view.viewport->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
        view.viewport->SetViewRH({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
        view.viewport->UpdateViewFrustum();
        State().flags |= 1;
        own = Own();
        Board(*own);
        own->machineModel = std::make_unique<ModelObject>();
        own->machineModel->targetCount = 3;
    }
    ~LockOnTest() override {
        GetLockOnList() = {};
        WindowsPort::Install(nullptr);
        WorldViewPort::Install(nullptr);
        SessionPort::Install(&session);
    }
    void Arm(std::int32_t rounds = 5) {
        testsupport::ArmedGun gun;
        gun.weapon.range = 500;
        gun.weapon.arcPlusX = gun.weapon.arcMinusX = gun.weapon.arcPlusZ = gun.weapon.arcMinusZ = 30;
        gun.weapon.ammunitionPerUse = 1;
        gun.rounds = rounds;
        ASSERT_TRUE(testsupport::ArmPlayer(lockSession.data, gun));
        Objects().SetupMachineParameters(testsupport::kArmedMachineId);
    }
    void Board(PlayerObject& player) {
        player.installedForm = player.requestedForm = static_cast<std::int32_t>(testsupport::kArmedMachine);
        KQ_VehicleLooksInfo looks;
        looks._player_id = static_cast<std::uint32_t>(player.playerId);
        lockSession.data.PlayerCache().AddVehicleLooks(looks, 0);
    }
    PlayerObject* Target(std::uint32_t id, const tagQN_3DVECTOR& at) {
        PlayerObject* player = Other(id);
        Board(*player);
        player->pose.translation = at;
        player->tcbLink->distanceSq = at.Dot(at);
        return player;
    }
    void PointAt(const PlayerObject& player) {
        const tagQN_VIEWPORT::ScreenPoint screen = view.viewport->Convert3DtoScreen(player.pose.translation);
        State().cursorPoint[0] = static_cast<std::int32_t>(std::lround(screen.x));
        State().cursorPoint[1] = static_cast<std::int32_t>(std::lround(screen.y));
    }
    bool Click() {
        LockOnEntry out;
        return UpdateLockOn(out, 0);
    }
    std::vector<std::int32_t> LockedIds() {
        std::vector<std::int32_t> ids;
        for (const LockOnEntry& lock : GetLockOnList())
            ids.push_back(lock.Player() ? lock.Player()->playerId : -1);
        return ids;
    }
    void ReleaseCheck() {
        Task(GameState::Slot2DObjectTask)
            ->CreateTcb(u"PlayerLockOnReleseCheck", LockOnReleaseCheckTcb, 0, 0, 0, nullptr, nullptr);
        // The players stay where the test put them.
        tasks.SuspendTask(Task(GameState::SlotPlayer));
        tasks.ExecuteAllTask();
        tasks.ResumeTask(Task(GameState::SlotPlayer));
    }

    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};
    LockOnSession lockSession;
    LockOnView view;
    LockOnWindows windows;
    PlayerObject* own = nullptr;
};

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
        PointAt(*Target(id, {(static_cast<float>(id) - 0x22) * 30.0f, 200, 0}));
        ASSERT_TRUE(Click()) << id;
    }
    EXPECT_EQ(LockedIds(), (std::vector<std::int32_t>{0x22, 0x23}));
}

TEST_F(LockOnTest, OnlyTargetsUnderTheCursorInsideTheArcAndReachAreLocked) {
    Arm();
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
        State().cursorPoint[0] += 26;
        EXPECT_EQ(CheckTargetUnderCursor(entry), kNotUnderCursor) << c.what;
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
