/*
 * Drives players through a change of form frame by frame: a requested form is loaded, settles
 * while a lock shared by all players is held, and is then installed, after which the player's TCB
 * runs its normal frame routine. The tests set requestedForm, advance the world with Frame() and
 * read the stage from the TCB's current routine and from loadedForm, installedForm and the lock.
 * Leaving a machine and dressing for space are checked by direct calls, without a frame in
 * between.
 */
#include "client/player/PlayerFormChange.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/model/ModelObject.h"
#include "client/player/PlayerBodyModels.h"
#include "tests/support/PlayerWorld.h"

namespace {

using testsupport::PlayerWorld;
constexpr std::int32_t kBattleFrame = 410001;
constexpr std::int32_t kVehicle = 420001;
// Left out of the machines the fixture registers, so that looking it up finds no entry.
constexpr std::int32_t kUnknownMachine = 499999;

// A form change moves on by swapping the routine in the player's TCB, so this pointer tells which
// stage the player has reached.
QnTcbRoutine RoutineOf(const PlayerObject* player) { return player->tcbLink->tcb->routine; }

class PlayerFormChangeTest : public PlayerWorld {
  protected:
    PlayerFormChangeTest() {
        AddMachines({{.modelId = kBattleFrame, .category = 1}, {.modelId = kVehicle, .category = 3}});
    }
    // One flag for the whole object manager, not one per player: 1 while some player's form loads
    // and settles, 0 when the next load may start.
    std::int32_t Lock() { return Objects().modelChangeBusy; }
};

TEST_F(PlayerFormChangeTest, WithoutARequestedFormTheOwnPlayerWaitsWithTheCameraSuspendedAndPostsNothing) {
    PlayerObject* own = Own();
    // A suspended task does not run its jobs, so anything posted during the frames would still be
    // listed. The empty lists at the end therefore prove that nothing was posted.
    for (auto slot : {GameState::SlotCollision, GameState::SlotRend3DGs, GameState::Slot2DObjectTask})
        tasks.SuspendTask(Task(slot));
    Frame(5);
    EXPECT_EQ(RoutineOf(own), PlayerPcFormWait);
    EXPECT_TRUE(Task(GameState::SlotCamera)->suspended);
    for (auto slot : {GameState::SlotCollision, GameState::SlotRend3DGs, GameState::Slot2DObjectTask})
        EXPECT_TRUE(Task(slot)->Tcbs().empty());
}

TEST_F(PlayerFormChangeTest, ARequestThatChangesWhileTheOwnPlayerWaitsLoadsAgainBeforeAnythingIsInstalled) {
    PlayerObject* own = Own();
    own->requestedForm = kBattleFrame;
    Frame();
    EXPECT_EQ(own->loadedForm, kBattleFrame);
    EXPECT_EQ(Lock(), 1) << "held while the load settles";
    own->requestedForm = kVehicle;
    // This frame only notices that the loaded form is no longer the requested one: it gives the
    // lock back and returns to the load routine. The vehicle is loaded in the next frame and
    // installed in the one after.
    Frame();
    EXPECT_EQ(own->installedForm, 0);
    EXPECT_EQ(RoutineOf(own), PlayerPcFormLoad);
    EXPECT_EQ(Lock(), 0);
    Frame();
    EXPECT_EQ(own->loadedForm, kVehicle);
    EXPECT_EQ(own->machineRecord->modelId, static_cast<std::uint32_t>(kVehicle));
    Frame();
    EXPECT_EQ(own->installedForm, kVehicle);
    EXPECT_EQ(RoutineOf(own), UpdateOwnPlayerFrame);
}

TEST_F(PlayerFormChangeTest, TheLoadLockLetsOnePlayerLoadAtATimeAndADeletedSettlingPlayerFreesIt) {
    PlayerObject* first = Other(40);
    PlayerObject* second = Other(41);
    first->requestedForm = kBattleFrame;
    second->requestedForm = kVehicle;
    Frame();
    EXPECT_EQ(first->loadedForm, kBattleFrame);
    EXPECT_EQ(second->loadedForm, 0) << "refused while the first one's load holds the lock";
    EXPECT_EQ(second->installedForm, 0);

    // Requesting the loaded form again does nothing: no release, no new settling.
    const std::int32_t settleFrames = first->formSettleFrames;
    PlayerObject::LoadFormModel(first, kBattleFrame);
    EXPECT_EQ(first->formSettleFrames, settleFrames);
    EXPECT_EQ(first->formSettling, 1);

    DeletePlayerTcb(first->tcbLink->tcb);
    EXPECT_EQ(Lock(), 0) << "a player deleted while its form settles frees the lock";
    // Called directly, with no frame in between: the lock was all that kept the second player from
    // loading.
    PlayerObject::LoadFormModel(second, kVehicle);
    EXPECT_EQ(second->loadedForm, kVehicle);
    EXPECT_EQ(Lock(), 1);
}

TEST_F(PlayerFormChangeTest, AMachineWithoutAnIdLinkEntryLoadsNothingAndTakesNoLock) {
    PlayerObject* own = Own();
    own->requestedForm = kUnknownMachine;
    Frame(3);
    EXPECT_EQ(own->loadedForm, 0);
    EXPECT_EQ(own->machineRecord, nullptr);
    EXPECT_EQ(Lock(), 0);
    EXPECT_EQ(own->installedForm, 0);
    EXPECT_EQ(RoutineOf(own), PlayerPcFormLoad) << "it tries again each frame the lock is free";
}

TEST_F(PlayerFormChangeTest, InstallingAMachineRecordsAnEquipmentChangeAndTheHumanFormNothing) {
    PlayerObject* own = Own();
    own->requestedForm = kBattleFrame;
    Frame(2);
    ASSERT_EQ(own->installedForm, kBattleFrame);
    // Status bits and history lines are separate results of one call, so both are checked. A line
    // recorded as internal has a suffix after the name, which the bare ending rules out.
    EXPECT_EQ(own->status, PlayerObject::kEquipChange);
    EXPECT_TRUE(own->statusHistory[0].ends_with(u"KQP_STATUS_EQUIP_CHANGE")) << "not internal";

    PlayerObject* other = Other(40);
    // Clears whatever bits the player already carries, so that a bit found afterwards could only
    // come from the installation.
    other->status = 0;
    InstallOtherPlayerControl(other, PlayerObject::kHumanForm);
    EXPECT_EQ(other->installedForm, PlayerObject::kHumanForm);
    EXPECT_EQ(other->status, 0u);
    EXPECT_EQ(other->statusHistoryCount, 0);
}

TEST_F(PlayerFormChangeTest, LeavingAMachineOfRadiusFiveStepsTheOwnPlayerAsideAndStartsItsTcbAgain) {
    PlayerObject* own = Own();
    own->requestedForm = kBattleFrame;
    Frame(2);
    ASSERT_EQ(own->installedForm, kBattleFrame);
    own->machineModel = std::make_unique<ModelObject>();
    tagQN_3DSPHERE bounds;
    bounds.radius = 5.0f;
    own->machineModel->SetBoundingSphere(bounds);
    own->pose.translation = {10.0f, 20.0f, 3.0f};
    // One entry, and the autopilot flag below, are put in place so that the change has something
    // to clear.
    own->poseHistory.resize(1);
    State().SetFlags(2, 1);
    BeginOwnFormChange(own);
    // The radius is taken off x and y alone: (10, 20, 3) less 5 gives (5, 15, 3), with the height
    // unchanged.
    EXPECT_EQ(own->pose.translation, (tagQN_3DVECTOR{5.0f, 15.0f, 3.0f}));
    EXPECT_EQ(own->serverPose.translation, (tagQN_3DVECTOR{10.0f, 20.0f, 3.0f})) << "taken before the step";
    EXPECT_EQ(own->machineModel, nullptr);
    EXPECT_EQ(own->loadedForm, 0);
    EXPECT_TRUE(own->poseHistory.empty());
    EXPECT_FALSE(State().TestFlags(2)) << "the autopilot stops";
    EXPECT_TRUE(Task(GameState::SlotCamera)->suspended);
    EXPECT_EQ(RoutineOf(own), PlayerPcTcb);

    // From the human form (no machine) the player stays where it is.
    own->installedForm = PlayerObject::kHumanForm;
    BeginOwnFormChange(own);
    EXPECT_EQ(own->pose.translation, (tagQN_3DVECTOR{5.0f, 15.0f, 3.0f}));
}

TEST(SpaceSuitTest, InSpaceOnlyTheFirstTwoCategoriesStayBesideTheFactionsSuit) {
    std::vector<LooksPart> parts{{0, 5001, 2, 7}, {1, 15000, 3, -1}, {2, 25000, 0, -1}, {3, 240100, 6, -1}};
    PutOnSpaceSuitParts(parts, true);
    std::vector<std::pair<std::int32_t, std::int32_t>> worn;
    for (const LooksPart& part : parts) worn.emplace_back(part.templateId, part.partNumber);
    // The body parts 5001 and 15000 keep their place and order, 25000 and 240100 are dropped, and
    // three suit pieces are appended. With false below, an empty list still gets its three pieces,
    // each with an id one higher.
    EXPECT_EQ(worn, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                        {5001, 2}, {15000, 3}, {240298, 0}, {240004, 6}, {240296, 11}}));
    std::vector<LooksPart> other;
    PutOnSpaceSuitParts(other, false);
    ASSERT_EQ(other.size(), 3u);
    EXPECT_EQ(other[0].templateId, 240299);
    EXPECT_EQ(other[1].templateId, 240005);
    EXPECT_EQ(other[2].templateId, 240297);
}

}  // namespace
