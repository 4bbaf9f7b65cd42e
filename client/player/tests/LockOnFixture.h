/*
 * Sets up a small battle world for the lock-on tests and records what the lock-on code asks of
 * session, view and windows in vectors that a test can compare. The constructor boards the own
 * player and prepares the camera but loads no weapon; a test calls Arm for that. Target then puts
 * a player in place, PointAt moves the cursor onto it, and Click runs one lock-on update, whose
 * result is read through LockedIds and the recorders. The lock list outlives the fixture, so the
 * destructor empties it.
 */
#pragma once
// The own player aboard an armed machine in battle mode, the game camera, and recording session, view
// and windows services installed for the test and put back after.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/core/WindowsPort.h"
#include "client/core/WorldViewPort.h"
#include "client/model/ModelObject.h"
#include "client/player/LockOnList.h"
#include "client/player/PlayerObject.h"
#include "client/protocol/ItemIdentityRecords.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "tests/support/ArmedPlayerData.h"
#include "tests/support/PlayerWorld.h"
#include "tests/support/ScopedPort.h"

namespace lockontest {

class LockOnSession : public testsupport::PlayerSessionStub {
  public:
    const KQC_PlayerUtility* OwnPlayerData() override { return &data; }
    void RequestLockOnPlayer(std::uint32_t playerId) override { requests.push_back(playerId); }
    void RequestSimplePlayerInfo(std::uint32_t playerId) override { infoRequests.push_back(playerId); }
    KQC_PlayerUtility data;
    std::vector<std::uint32_t> requests;
    std::vector<std::uint32_t> infoRequests;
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
    tagQN_TCB* CreateWaitPlayerSimpleInfoTcb(std::uint32_t ownerId, const KQ_ItemIDPack& item) override {
        waits.push_back({ownerId, item._itemID});
        // The request is only recorded: the caller gets null and no waiting task is made.
        return nullptr;
    }
    std::vector<std::u16string> journal;
    std::vector<std::vector<std::int32_t>> confirms;
    // The owner and the item of each wait for an owner's simple info.
    std::vector<std::pair<std::uint32_t, std::uint64_t>> waits;
};

// The own player at the origin aboard a machine with a gun of 30 degrees each way and a reach of 500,
// looking along +y through the game camera, in battle mode; other players aboard machines ahead.
class LockOnTest : public testsupport::PlayerWorld {
  protected:
    LockOnTest() {
        view.viewport = graphics.CreateViewport(u"camera", 1, {}, 1);
        view.viewport->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
        view.viewport->SetViewRH({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
        view.viewport->UpdateViewFrustum();
        // Bit 0 is battle mode; the release check drops all locks once it is cleared.
        State().flags |= 1;
        own = Own();
        Board(*own);
        own->machineModel = std::make_unique<ModelObject>();
        // The limit on locks held at once; a further lock pushes out the oldest.
        own->machineModel->targetCount = 3;
    }
    // Entries point at links of this test's players, so none may be left in the list for the next
    // test.
    ~LockOnTest() override { GetLockOnList() = {}; }
    // Kept out of the constructor so that a test can click without a weapon. ASSERT_TRUE returns
    // from this function alone: after a failure the machine parameters are not set up, yet the
    // test body goes on.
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
        // The release check takes the distance from this stored square, not from the position, so
        // both are set here: a target at {0, 300, 0} gets 90000, against a reach of 500 * 500 =
        // 250000. Moving a target later leaves the square as it was.
        player->tcbLink->distanceSq = at.Dot(at);
        return player;
    }
    void PointAt(const PlayerObject& player) {
        const tagQN_VIEWPORT::ScreenPoint screen = view.viewport->Convert3DtoScreen(player.pose.translation);
        // The cursor holds whole pixels, so the projected point is rounded rather than cut off.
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
    // The three ports are declared after the recorders, so they are destroyed first and the former
    // ports are back before the recorders go.
    ScopedPort<SessionPort> installedSession{&lockSession};
    ScopedPort<WorldViewPort> installedView{&view};
    ScopedPort<WindowsPort> installedWindows{&windows};
    PlayerObject* own = nullptr;
};

}  // namespace lockontest
